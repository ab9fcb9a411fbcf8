// The texts of the dialog word table: every language row in index order.
#include "imaging/model/ie_word_table_data.h"

namespace vantrel {

const TIEWordRow kEnglishWords = {
    "Preview", "Original", "Result", "OK", "Cancel", "Lock preview", "Copy Result to Original", "Contrast",
    "Brightness", "Hue", "Saturation", "Value", "Base color", "New color", "Luminosity", "Red", "Green", "Blue",
    "Filter values", "Presets", "Divisor", "Load", "Save", "Equalization", "Threshold", "Equalize", "Histogram",
    "Gray", "Light", "Left", "Top", "Width", "Height", "Color", "Original image quantity", "Lens", "Refraction",
    "Parameters Preview", "Quality", "DCT method", "Smoothing factor", "Gray scale", "Optimal Huffman",
    "Original size", "Compressed size", "Advanced", "Progressive", "Compression", "Image index", "Photometric",
    "Scanned document info", "Name", "Description", "Page name", "Page number", "of", "Horiz. Position (inch)",
    "Vert. Position (inch)", "Colors", "Transparent", "Transparent color", "Interlaced", "Background",
    "Horiz. Position", "Vert. Position", "Delay time", "Filter", "Wave", "Amplitude", "Wave length", "Phase",
    "Reflective", "User filter", "Morphing filters", "Window size", "Maximum", "Minimum", "Opening", "Closing",
    "Rotate", "Flip", "Horizontal", "Vertical", "Frequency domain image", "Select the region to clean", "Clear",
    "Reset", "Animate", "Load filter", "Save filter", "Bump map", "Print", "Margins", "inches", "Right", "Bottom",
    "Position", "Size", "Normal", "Fit to page", "Stretch to page", "Specified size", "Gamma correction", "Value",
    "Print Setup", "Left Margin", "Top Margin", "Right Margin", "Bottom Margin", "Location/size", "Top Left",
    "Top Center", "Top Right", "Center Left", "Center", "Center Right", "Bottom Left", "Bottom Center",
    "Bottom Right", "Close", "Apply", "Measure Units", "Units", "Rate", "All graphics", "Video for Windows", "File",
    "Mem", "Automatically updates your preview with the changes you have selected", "Print All", "Print Selected",
    "Common Graphic Files", "All Files", "HSV", "HSL", "RGB", "FFT", "Sharpen",
};

namespace {

// Entries a row keeps in English: 125 (a product name) and 133 to 137 everywhere but Farsi, 132 in
// several rows. Polish has no word for 123 "Rate": its entry is empty and falls back to English.
constexpr TIEWordRow kItalian = {
    /* 0 */ "Anteprima", "Originale", "Risultato", "OK", "Annulla", "Blocca anteprima",
    /* 6 */ "Copia risultato nell'originale", "Contrasto", "Luminosità", "Tinta", "Saturazione", "Valore",
    /* 12 */ "Colore base", "Nuovo colore", "Luminanza", "Rosso", "Verde", "Blu", "Valori del filtro",
    /* 19 */ "Predefiniti", "Divisore", "Carica", "Salva", "Equalizzazione", "Soglia", "Equalizza",
    /* 26 */ "Istogramma", "Grigio", "Luce", "Sinistra", "Alto", "Larghezza", "Altezza", "Colore",
    /* 34 */ "Quantità immagine originale", "Lente", "Rifrazione", "Anteprima parametri", "Qualità",
    /* 39 */ "Metodo DCT", "Fattore di smussatura", "Scala di grigi", "Huffman ottimale",
    /* 43 */ "Dimensione originale", "Dimensione compressa", "Avanzate", "Progressivo", "Compressione",
    /* 48 */ "Indice immagine", "Fotometria", "Informazioni documento acquisito", "Nome", "Descrizione",
    /* 53 */ "Nome pagina", "Numero pagina", "di", "Posizione orizz. (pollici)", "Posizione vert. (pollici)",
    /* 58 */ "Colori", "Trasparente", "Colore trasparente", "Interlacciato", "Sfondo", "Posizione orizz.",
    /* 64 */ "Posizione vert.", "Tempo di ritardo", "Filtro", "Onda", "Ampiezza", "Lunghezza d'onda", "Fase",
    /* 71 */ "Riflettente", "Filtro utente", "Filtri morfologici", "Dimensione finestra", "Massimo", "Minimo",
    /* 77 */ "Apertura", "Chiusura", "Ruota", "Rifletti", "Orizzontale", "Verticale",
    /* 83 */ "Immagine nel dominio della frequenza", "Seleziona la regione da pulire", "Cancella", "Reimposta",
    /* 87 */ "Anima", "Carica filtro", "Salva filtro", "Mappa di rilievo", "Stampa", "Margini", "pollici",
    /* 94 */ "Destra", "Basso", "Posizione", "Dimensione", "Normale", "Adatta alla pagina",
    /* 100 */ "Estendi alla pagina", "Dimensione specificata", "Correzione gamma", "Valore", "Imposta stampa",
    /* 105 */ "Margine sinistro", "Margine superiore", "Margine destro", "Margine inferiore",
    /* 109 */ "Posizione/dimensione", "In alto a sinistra", "In alto al centro", "In alto a destra",
    /* 113 */ "Al centro a sinistra", "Centro", "Al centro a destra", "In basso a sinistra",
    /* 117 */ "In basso al centro", "In basso a destra", "Chiudi", "Applica", "Unità di misura", "Unità",
    /* 123 */ "Frequenza", "Tutti i formati grafici", "Video for Windows", "File", "Mem",
    /* 128 */ "Aggiorna automaticamente l'anteprima con le modifiche selezionate", "Stampa tutto",
    /* 130 */ "Stampa selezionati", "File grafici comuni", "Tutti", "HSV", "HSL", "RGB", "FFT", "Sharpen",
};
// The index markers at the start of each source line are plain comments that the compiler never
// checks. Adding or dropping one word shifts every later word by one position, and no assert in
// this file notices unless the change leaves an empty entry behind. German entries that read the
// same as English, such as "Original" at 1 and "Name" at 51, are real entries and are not gaps.
constexpr TIEWordRow kGerman = {
    /* 0 */ "Vorschau", "Original", "Ergebnis", "OK", "Abbrechen", "Vorschau sperren",
    /* 6 */ "Ergebnis ins Original kopieren", "Kontrast", "Helligkeit", "Farbton", "Sättigung", "Wert",
    /* 12 */ "Grundfarbe", "Neue Farbe", "Luminanz", "Rot", "Grün", "Blau", "Filterwerte", "Vorgaben", "Teiler",
    /* 21 */ "Laden", "Speichern", "Tonwertangleichung", "Schwellenwert", "Angleichen", "Histogramm", "Grau",
    /* 28 */ "Licht", "Links", "Oben", "Breite", "Höhe", "Farbe", "Originalbildmenge", "Linse", "Brechung",
    /* 37 */ "Parametervorschau", "Qualität", "DCT-Methode", "Glättungsfaktor", "Graustufen",
    /* 42 */ "Optimaler Huffman", "Originalgröße", "Komprimierte Größe", "Erweitert", "Progressiv",
    /* 47 */ "Kompression", "Bildindex", "Photometrie", "Info zum gescannten Dokument", "Name", "Beschreibung",
    /* 53 */ "Seitenname", "Seitennummer", "von", "Horiz. Position (Zoll)", "Vert. Position (Zoll)", "Farben",
    /* 59 */ "Transparent", "Transparente Farbe", "Zeilensprung", "Hintergrund", "Horiz. Position",
    /* 64 */ "Vert. Position", "Verzögerung", "Filter", "Welle", "Amplitude", "Wellenlänge", "Phase",
    /* 71 */ "Spiegelnd", "Benutzerfilter", "Morphologische Filter", "Fenstergröße", "Maximum", "Minimum",
    /* 77 */ "Öffnung", "Schließung", "Drehen", "Spiegeln", "Horizontal", "Vertikal", "Bild im Frequenzbereich",
    /* 84 */ "Den zu bereinigenden Bereich wählen", "Löschen", "Zurücksetzen", "Animieren", "Filter laden",
    /* 89 */ "Filter speichern", "Reliefkarte", "Drucken", "Ränder", "Zoll", "Rechts", "Unten", "Position",
    /* 97 */ "Größe", "Normal", "An Seite anpassen", "Auf Seite strecken", "Angegebene Größe", "Gammakorrektur",
    /* 103 */ "Wert", "Druckeinrichtung", "Linker Rand", "Oberer Rand", "Rechter Rand", "Unterer Rand",
    /* 109 */ "Lage/Größe", "Oben links", "Oben Mitte", "Oben rechts", "Mitte links", "Mitte", "Mitte rechts",
    /* 116 */ "Unten links", "Unten Mitte", "Unten rechts", "Schließen", "Anwenden", "Maßeinheiten",
    /* 122 */ "Einheiten", "Bildrate", "Alle Grafiken", "Video for Windows", "Datei", "Speicher",
    /* 128 */ "Aktualisiert die Vorschau automatisch mit den gewählten Änderungen", "Alle drucken",
    /* 130 */ "Auswahl drucken", "Gängige Grafikdateien", "Alle Dateien", "HSV", "HSL", "RGB", "FFT", "Sharpen",
};
// Spanish puts "Aceptar" at 3 instead of repeating "OK", so a row may differ from English at any
// index. Only an empty string brings in the English word. This row keeps "All Files" at 132. Its
// marker 137 stands on a line of its own, so the closing entry "Sharpen" can be matched to index
// 137 at a glance.
constexpr TIEWordRow kSpanish = {
    /* 0 */ "Vista Previa", "Original", "Resultado", "Aceptar", "Cancelar", "Bloquear vista previa",
    /* 6 */ "Copiar resultado al original", "Contraste", "Brillo", "Tono", "Saturación", "Valor", "Color base",
    /* 13 */ "Color nuevo", "Luminosidad", "Rojo", "Verde", "Azul", "Valores del filtro", "Preajustes",
    /* 20 */ "Divisor", "Cargar", "Guardar", "Ecualización", "Umbral", "Ecualizar", "Histograma", "Gris", "Luz",
    /* 29 */ "Izquierda", "Arriba", "Ancho", "Alto", "Color", "Cantidad de imagen original", "Lente",
    /* 36 */ "Refracción", "Vista previa de parámetros", "Calidad", "Método DCT", "Factor de suavizado",
    /* 41 */ "Escala de grises", "Huffman óptimo", "Tamaño original", "Tamaño comprimido", "Avanzado",
    /* 46 */ "Progresivo", "Compresión", "Índice de imagen", "Fotometría",
    /* 50 */ "Información del documento escaneado", "Nombre", "Descripción", "Nombre de página",
    /* 54 */ "Número de página", "de", "Posición horiz. (pulgadas)", "Posición vert. (pulgadas)", "Colores",
    /* 59 */ "Transparente", "Color transparente", "Entrelazado", "Fondo", "Posición horiz.", "Posición vert.",
    /* 65 */ "Tiempo de retardo", "Filtro", "Onda", "Amplitud", "Longitud de onda", "Fase", "Reflectante",
    /* 72 */ "Filtro de usuario", "Filtros morfológicos", "Tamaño de ventana", "Máximo", "Mínimo", "Apertura",
    /* 78 */ "Cierre", "Girar", "Voltear", "Horizontal", "Vertical", "Imagen en el dominio de la frecuencia",
    /* 84 */ "Seleccione la región a limpiar", "Borrar", "Restablecer", "Animar", "Cargar filtro",
    /* 89 */ "Guardar filtro", "Mapa de relieve", "Imprimir", "Márgenes", "pulgadas", "Derecha", "Abajo",
    /* 96 */ "Posición", "Tamaño", "Normal", "Ajustar a la página", "Estirar a la página",
    /* 101 */ "Tamaño especificado", "Corrección gamma", "Valor", "Configurar impresión", "Margen izquierdo",
    /* 106 */ "Margen superior", "Margen derecho", "Margen inferior", "Ubicación/tamaño",
    /* 110 */ "Arriba a la izquierda", "Arriba al centro", "Arriba a la derecha", "Centro a la izquierda",
    /* 114 */ "Centro", "Centro a la derecha", "Abajo a la izquierda", "Abajo al centro", "Abajo a la derecha",
    /* 119 */ "Cerrar", "Aplicar", "Unidades de medida", "Unidades", "Velocidad", "Todos los gráficos",
    /* 125 */ "Video for Windows", "Archivo", "Mem",
    /* 128 */ "Actualiza automáticamente la vista previa con los cambios seleccionados", "Imprimir todo",
    /* 130 */ "Imprimir selección", "Archivos gráficos comunes", "All Files", "HSV", "HSL", "RGB", "FFT",
    /* 137 */ "Sharpen",
};
// Index 55 holds English "of", and each row puts its own word there; French uses "sur". At 127
// this row abbreviates with "Mém.", while other rows use full words such as "Speicher". Any length
// of text is accepted in a slot.
constexpr TIEWordRow kFrench = {
    /* 0 */ "Prévisualisation", "Original", "Résultat", "OK", "Annuler", "Verrouiller l'aperçu",
    /* 6 */ "Copier le résultat dans l'original", "Contraste", "Luminosité", "Teinte", "Saturation", "Valeur",
    /* 12 */ "Couleur de base", "Nouvelle couleur", "Luminance", "Rouge", "Vert", "Bleu", "Valeurs du filtre",
    /* 19 */ "Préréglages", "Diviseur", "Charger", "Enregistrer", "Égalisation", "Seuil", "Égaliser",
    /* 26 */ "Histogramme", "Gris", "Lumière", "Gauche", "Haut", "Largeur", "Hauteur", "Couleur",
    /* 34 */ "Quantité d'image originale", "Lentille", "Réfraction", "Aperçu des paramètres", "Qualité",
    /* 39 */ "Méthode DCT", "Facteur de lissage", "Niveaux de gris", "Huffman optimal", "Taille originale",
    /* 44 */ "Taille compressée", "Avancé", "Progressif", "Compression", "Index de l'image", "Photométrie",
    /* 50 */ "Informations du document numérisé", "Nom", "Description", "Nom de la page", "Numéro de page",
    /* 55 */ "sur", "Position horiz. (pouces)", "Position vert. (pouces)", "Couleurs", "Transparent",
    /* 60 */ "Couleur transparente", "Entrelacé", "Arrière-plan", "Position horiz.", "Position vert.", "Délai",
    /* 66 */ "Filtre", "Onde", "Amplitude", "Longueur d'onde", "Phase", "Réfléchissant", "Filtre utilisateur",
    /* 73 */ "Filtres morphologiques", "Taille de la fenêtre", "Maximum", "Minimum", "Ouverture", "Fermeture",
    /* 79 */ "Rotation", "Miroir", "Horizontal", "Vertical", "Image du domaine fréquentiel",
    /* 84 */ "Sélectionnez la zone à nettoyer", "Effacer", "Réinitialiser", "Animer", "Charger un filtre",
    /* 89 */ "Enregistrer le filtre", "Carte de relief", "Imprimer", "Marges", "pouces", "Droite", "Bas",
    /* 96 */ "Position", "Taille", "Normal", "Ajuster à la page", "Étirer sur la page", "Taille indiquée",
    /* 102 */ "Correction gamma", "Valeur", "Configuration de l'impression", "Marge gauche", "Marge haute",
    /* 107 */ "Marge droite", "Marge basse", "Emplacement/taille", "En haut à gauche", "En haut au centre",
    /* 112 */ "En haut à droite", "Au centre à gauche", "Centre", "Au centre à droite", "En bas à gauche",
    /* 117 */ "En bas au centre", "En bas à droite", "Fermer", "Appliquer", "Unités de mesure", "Unités",
    /* 123 */ "Cadence", "Tous les graphiques", "Video for Windows", "Fichier", "Mém.",
    /* 128 */ "Met à jour automatiquement l'aperçu avec les modifications choisies", "Tout imprimer",
    /* 130 */ "Imprimer la sélection", "Fichiers graphiques courants", "All Files", "HSV", "HSL", "RGB", "FFT",
    /* 137 */ "Sharpen",
};
// Words are UTF-8, as the header requires, so accented letters take two bytes each. For example,
// "Saturação" at 10 is 9 letters but 11 bytes, because "ç" and "ã" are 2 bytes each. Any code that
// sizes or truncates these words must count bytes and characters separately.
constexpr TIEWordRow kPortuguese = {
    /* 0 */ "Visualizar", "Original", "Resultado", "OK", "Cancelar", "Bloquear visualização",
    /* 6 */ "Copiar resultado para o original", "Contraste", "Brilho", "Matiz", "Saturação", "Valor",
    /* 12 */ "Cor base", "Nova cor", "Luminosidade", "Vermelho", "Verde", "Azul", "Valores do filtro",
    /* 19 */ "Predefinições", "Divisor", "Carregar", "Salvar", "Equalização", "Limiar", "Equalizar",
    /* 26 */ "Histograma", "Cinza", "Luz", "Esquerda", "Topo", "Largura", "Altura", "Cor",
    /* 34 */ "Quantidade da imagem original", "Lente", "Refração", "Visualização dos parâmetros", "Qualidade",
    /* 39 */ "Método DCT", "Fator de suavização", "Escala de cinza", "Huffman ideal", "Tamanho original",
    /* 44 */ "Tamanho comprimido", "Avançado", "Progressivo", "Compressão", "Índice da imagem", "Fotometria",
    /* 50 */ "Informações do documento digitalizado", "Nome", "Descrição", "Nome da página", "Número da página",
    /* 55 */ "de", "Posição horiz. (polegadas)", "Posição vert. (polegadas)", "Cores", "Transparente",
    /* 60 */ "Cor transparente", "Entrelaçado", "Fundo", "Posição horiz.", "Posição vert.", "Tempo de espera",
    /* 66 */ "Filtro", "Onda", "Amplitude", "Comprimento de onda", "Fase", "Refletivo", "Filtro do usuário",
    /* 73 */ "Filtros morfológicos", "Tamanho da janela", "Máximo", "Mínimo", "Abertura", "Fechamento", "Girar",
    /* 80 */ "Espelhar", "Horizontal", "Vertical", "Imagem no domínio da frequência",
    /* 84 */ "Selecione a região a limpar", "Limpar", "Redefinir", "Animar", "Carregar filtro", "Salvar filtro",
    /* 90 */ "Mapa de relevo", "Imprimir", "Margens", "polegadas", "Direita", "Base", "Posição", "Tamanho",
    /* 98 */ "Normal", "Ajustar à página", "Esticar na página", "Tamanho especificado", "Correção gama",
    /* 103 */ "Valor", "Configurar impressão", "Margem esquerda", "Margem superior", "Margem direita",
    /* 108 */ "Margem inferior", "Local/tamanho", "Superior esquerdo", "Superior central", "Superior direito",
    /* 113 */ "Centro esquerdo", "Centro", "Centro direito", "Inferior esquerdo", "Inferior central",
    /* 118 */ "Inferior direito", "Fechar", "Aplicar", "Unidades de medida", "Unidades", "Taxa",
    /* 124 */ "Todos os gráficos", "Video for Windows", "Arquivo", "Mem",
    /* 128 */ "Atualiza automaticamente a visualização com as alterações selecionadas", "Imprimir tudo",
    /* 130 */ "Imprimir seleção", "Arquivos gráficos comuns", "All Files", "HSV", "HSL", "RGB", "FFT",
    /* 137 */ "Sharpen",
};
// Apart from "OK" at 3, the Latin "DCT" in 39 and "Huffman" in 42, and the English entries at 125
// and 132 to 137, every word here is in Greek script. Each Greek letter takes two bytes in UTF-8:
// "Φως" at 28 is 3 letters and 6 bytes.
constexpr TIEWordRow kGreek = {
    /* 0 */ "Προεπισκόπηση", "Αρχικό", "Αποτέλεσμα", "OK", "Άκυρο", "Κλείδωμα προεπισκόπησης",
    /* 6 */ "Αντιγραφή αποτελέσματος στο αρχικό", "Αντίθεση", "Φωτεινότητα", "Απόχρωση", "Κορεσμός", "Τιμή",
    /* 12 */ "Βασικό χρώμα", "Νέο χρώμα", "Λαμπρότητα", "Κόκκινο", "Πράσινο", "Μπλε", "Τιμές φίλτρου",
    /* 19 */ "Προρρυθμίσεις", "Διαιρέτης", "Φόρτωση", "Αποθήκευση", "Εξισορρόπηση", "Κατώφλι", "Εξισορρόπησε",
    /* 26 */ "Ιστόγραμμα", "Γκρι", "Φως", "Αριστερά", "Πάνω", "Πλάτος", "Ύψος", "Χρώμα",
    /* 34 */ "Ποσότητα αρχικής εικόνας", "Φακός", "Διάθλαση", "Προεπισκόπηση παραμέτρων", "Ποιότητα",
    /* 39 */ "Μέθοδος DCT", "Συντελεστής εξομάλυνσης", "Κλίμακα του γκρι", "Βέλτιστο Huffman", "Αρχικό μέγεθος",
    /* 44 */ "Συμπιεσμένο μέγεθος", "Για προχωρημένους", "Προοδευτική", "Συμπίεση", "Δείκτης εικόνας",
    /* 49 */ "Φωτομετρία", "Πληροφορίες σαρωμένου εγγράφου", "Όνομα", "Περιγραφή", "Όνομα σελίδας",
    /* 54 */ "Αριθμός σελίδας", "από", "Οριζ. θέση (ίντσες)", "Κατακ. θέση (ίντσες)", "Χρώματα", "Διαφανές",
    /* 60 */ "Διαφανές χρώμα", "Πεπλεγμένο", "Φόντο", "Οριζ. θέση", "Κατακ. θέση", "Χρόνος καθυστέρησης",
    /* 66 */ "Φίλτρο", "Κύμα", "Εύρος", "Μήκος κύματος", "Φάση", "Ανακλαστικό", "Φίλτρο χρήστη",
    /* 73 */ "Μορφολογικά φίλτρα", "Μέγεθος παραθύρου", "Μέγιστο", "Ελάχιστο", "Άνοιγμα", "Σύγκλειση",
    /* 79 */ "Περιστροφή", "Αναστροφή", "Οριζόντια", "Κατακόρυφα", "Εικόνα πεδίου συχνοτήτων",
    /* 84 */ "Επιλέξτε την περιοχή για καθαρισμό", "Καθαρισμός", "Επαναφορά", "Κίνηση", "Φόρτωση φίλτρου",
    /* 89 */ "Αποθήκευση φίλτρου", "Χάρτης ανάγλυφου", "Τυπόστε", "Περιθώρια", "ίντσες", "Δεξιά", "Κάτω",
    /* 96 */ "Θέση", "Μέγεθος", "Κανονικό", "Προσαρμογή στη σελίδα", "Επέκταση στη σελίδα",
    /* 101 */ "Καθορισμένο μέγεθος", "Διόρθωση γάμμα", "Τιμή", "Ρύθμιση εκτύπωσης", "Αριστερό περιθώριο",
    /* 106 */ "Επάνω περιθώριο", "Δεξί περιθώριο", "Κάτω περιθώριο", "Θέση/μέγεθος", "Πάνω αριστερά",
    /* 111 */ "Πάνω στο κέντρο", "Πάνω δεξιά", "Κέντρο αριστερά", "Κέντρο", "Κέντρο δεξιά", "Κάτω αριστερά",
    /* 117 */ "Κάτω στο κέντρο", "Κάτω δεξιά", "Κλείσιμο", "Εφαρμογή", "Μονάδες μέτρησης", "Μονάδες", "Ρυθμός",
    /* 124 */ "Όλα τα γραφικά", "Video for Windows", "Αρχείο", "Μνήμη",
    /* 128 */ "Ενημερώνει αυτόματα την προεπισκόπηση με τις αλλαγές που επιλέξατε", "Εκτύπωση όλων",
    /* 130 */ "Εκτύπωση επιλεγμένων", "Κοινά αρχεία γραφικών", "All Files", "HSV", "HSL", "RGB", "FFT",
    /* 137 */ "Sharpen",
};
// Russian repeats "Значение" at both 11 and 103, as English repeats "Value". The two slots are
// looked up by index independently, so neither copy can be removed without shifting every later
// word.
constexpr TIEWordRow kRussian = {
    /* 0 */ "Просмотр", "Оригинал", "Результат", "OK", "Отмена", "Заблокировать просмотр",
    /* 6 */ "Копировать результат в оригинал", "Контраст", "Яркость", "Оттенок", "Насыщенность", "Значение",
    /* 12 */ "Базовый цвет", "Новый цвет", "Светимость", "Красный", "Зелёный", "Синий", "Значения фильтра",
    /* 19 */ "Предустановки", "Делитель", "Загрузить", "Сохранить", "Выравнивание", "Порог", "Выровнять",
    /* 26 */ "Гистограмма", "Серый", "Свет", "Слева", "Сверху", "Ширина", "Высота", "Цвет",
    /* 34 */ "Количество исходного изображения", "Линза", "Преломление", "Просмотр параметров", "Качество",
    /* 39 */ "Метод DCT", "Коэффициент сглаживания", "Оттенки серого", "Оптимальный Хаффман", "Исходный размер",
    /* 44 */ "Сжатый размер", "Дополнительно", "Прогрессивный", "Сжатие", "Номер изображения", "Фотометрия",
    /* 50 */ "Сведения о сканированном документе", "Имя", "Описание", "Имя страницы", "Номер страницы", "из",
    /* 56 */ "Гориз. положение (дюймы)", "Верт. положение (дюймы)", "Цвета", "Прозрачный", "Прозрачный цвет",
    /* 61 */ "Чересстрочный", "Фон", "Гориз. положение", "Верт. положение", "Задержка", "Фильтр", "Волна",
    /* 68 */ "Амплитуда", "Длина волны", "Фаза", "Отражающий", "Пользовательский фильтр",
    /* 73 */ "Морфологические фильтры", "Размер окна", "Максимум", "Минимум", "Размыкание", "Замыкание",
    /* 79 */ "Повернуть", "Отразить", "По горизонтали", "По вертикали", "Изображение в частотной области",
    /* 84 */ "Выберите область для очистки", "Очистить", "Сбросить", "Анимировать", "Загрузить фильтр",
    /* 89 */ "Сохранить фильтр", "Карта рельефа", "Печать", "Поля", "дюймы", "Справа", "Снизу", "Положение",
    /* 97 */ "Размер", "Обычный", "По размеру страницы", "Растянуть на страницу", "Заданный размер",
    /* 102 */ "Гамма-коррекция", "Значение", "Настройка печати", "Левое поле", "Верхнее поле", "Правое поле",
    /* 108 */ "Нижнее поле", "Положение/размер", "Слева сверху", "По центру сверху", "Справа сверху",
    /* 113 */ "Слева по центру", "По центру", "Справа по центру", "Слева снизу", "По центру снизу",
    /* 118 */ "Справа снизу", "Закрыть", "Применить", "Единицы измерения", "Единицы", "Частота",
    /* 124 */ "Все изображения", "Video for Windows", "Файл", "Память",
    /* 128 */ "Автоматически обновляет просмотр с выбранными изменениями", "Печатать все", "Печатать выбранные",
    /* 131 */ "Обычные графические файлы", "All Files", "HSV", "HSL", "RGB", "FFT", "Sharpen",
};
// Markers number whichever word happens to start a source line, so they do not fall at fixed
// steps. Here the line marked 127 starts with "Geheugen", and 128 is the second word on that line.
// Count from the nearest marker before editing.
constexpr TIEWordRow kDutch = {
    /* 0 */ "Voorbeeld", "Origineel", "Resultaat", "OK", "Annuleren", "Voorbeeld vergrendelen",
    /* 6 */ "Resultaat naar origineel kopiëren", "Contrast", "Helderheid", "Tint", "Verzadiging", "Waarde",
    /* 12 */ "Basiskleur", "Nieuwe kleur", "Lichtsterkte", "Rood", "Groen", "Blauw", "Filterwaarden",
    /* 19 */ "Voorinstellingen", "Deler", "Laden", "Opslaan", "Egalisatie", "Drempel", "Egaliseren",
    /* 26 */ "Histogram", "Grijs", "Licht", "Links", "Boven", "Breedte", "Hoogte", "Kleur",
    /* 34 */ "Hoeveelheid origineel beeld", "Lens", "Breking", "Voorbeeld parameters", "Kwaliteit",
    /* 39 */ "DCT-methode", "Afvlakfactor", "Grijstinten", "Optimale Huffman", "Oorspronkelijke grootte",
    /* 44 */ "Gecomprimeerde grootte", "Geavanceerd", "Progressief", "Compressie", "Beeldindex", "Fotometrie",
    /* 50 */ "Gegevens gescand document", "Naam", "Beschrijving", "Paginanaam", "Paginanummer", "van",
    /* 56 */ "Horiz. positie (inch)", "Vert. positie (inch)", "Kleuren", "Transparant", "Transparante kleur",
    /* 61 */ "Geïnterlinieerd", "Achtergrond", "Horiz. positie", "Vert. positie", "Vertraging", "Filter",
    /* 67 */ "Golf", "Amplitude", "Golflengte", "Fase", "Reflecterend", "Gebruikersfilter",
    /* 73 */ "Morfologische filters", "Venstergrootte", "Maximum", "Minimum", "Opening", "Sluiting", "Draaien",
    /* 80 */ "Spiegelen", "Horizontaal", "Verticaal", "Beeld in frequentiedomein",
    /* 84 */ "Selecteer het gebied om op te schonen", "Wissen", "Herstellen", "Animeren", "Filter laden",
    /* 89 */ "Filter opslaan", "Reliëfkaart", "Afdrukken", "Marges", "inch", "Rechts", "Onder", "Positie",
    /* 97 */ "Grootte", "Normaal", "Aan pagina aanpassen", "Uitrekken tot pagina", "Opgegeven grootte",
    /* 102 */ "Gammacorrectie", "Waarde", "Afdrukinstellingen", "Linkermarge", "Bovenmarge", "Rechtermarge",
    /* 108 */ "Ondermarge", "Plaats/grootte", "Linksboven", "Midden boven", "Rechtsboven", "Midden links",
    /* 114 */ "Midden", "Midden rechts", "Linksonder", "Midden onder", "Rechtsonder", "Sluiten", "Toepassen",
    /* 121 */ "Maateenheden", "Eenheden", "Snelheid", "Alle afbeeldingen", "Video for Windows", "Bestand",
    /* 127 */ "Geheugen", "Werkt het voorbeeld automatisch bij met de gekozen wijzigingen", "Alles afdrukken",
    /* 130 */ "Selectie afdrukken", "Gangbare afbeeldingsbestanden", "All Files", "HSV", "HSL", "RGB", "FFT",
    /* 137 */ "Sharpen",
};
// The assert for Swedish below expects no empty entries. Leaving a word as "" while a translation
// is pending therefore fails the build, unless that assert's expected count is raised the way the
// Polish one is. "Grå" at 27 shows the byte cost of "å": 3 letters, 4 bytes.
constexpr TIEWordRow kSwedish = {
    /* 0 */ "Granska", "Original", "Resultat", "OK", "Avbryt", "Lås förhandsvisning",
    /* 6 */ "Kopiera resultat till original", "Kontrast", "Ljusstyrka", "Nyans", "Mättnad", "Värde",
    /* 12 */ "Grundfärg", "Ny färg", "Luminans", "Röd", "Grön", "Blå", "Filtervärden", "Förinställningar",
    /* 20 */ "Delare", "Öppna", "Spara", "Utjämning", "Tröskel", "Utjämna", "Histogram", "Grå", "Ljus",
    /* 29 */ "Vänster", "Överkant", "Bredd", "Höjd", "Färg", "Originalbildens mängd", "Lins", "Brytning",
    /* 37 */ "Förhandsvisning av parametrar", "Kvalitet", "DCT-metod", "Utjämningsfaktor", "Gråskala",
    /* 42 */ "Optimal Huffman", "Originalstorlek", "Komprimerad storlek", "Avancerat", "Progressiv",
    /* 47 */ "Komprimering", "Bildindex", "Fotometri", "Information om skannat dokument", "Namn", "Beskrivning",
    /* 53 */ "Sidnamn", "Sidnummer", "av", "Vågr. position (tum)", "Lodr. position (tum)", "Färger",
    /* 59 */ "Genomskinlig", "Genomskinlig färg", "Sammanflätad", "Bakgrund", "Vågr. position",
    /* 64 */ "Lodr. position", "Fördröjning", "Filter", "Våg", "Amplitud", "Våglängd", "Fas", "Reflekterande",
    /* 72 */ "Användarfilter", "Morfologiska filter", "Fönsterstorlek", "Maximum", "Minimum", "Öppning",
    /* 78 */ "Stängning", "Rotera", "Vänd", "Horisontell", "Vertikal", "Bild i frekvensdomänen",
    /* 84 */ "Markera området som ska rensas", "Rensa", "Återställ", "Animera", "Öppna filter", "Spara filter",
    /* 90 */ "Reliefkarta", "Skriv ut", "Marginaler", "tum", "Höger", "Nederkant", "Position", "Storlek",
    /* 98 */ "Normal", "Anpassa till sidan", "Sträck ut till sidan", "Angiven storlek", "Gammakorrigering",
    /* 103 */ "Värde", "Utskriftsformat", "Vänstermarginal", "Övre marginal", "Högermarginal", "Nedre marginal",
    /* 109 */ "Placering/storlek", "Övre vänster", "Övre mitten", "Övre höger", "Mitten vänster", "Mitten",
    /* 115 */ "Mitten höger", "Nedre vänster", "Nedre mitten", "Nedre höger", "Stäng", "Verkställ",
    /* 121 */ "Måttenheter", "Enheter", "Hastighet", "All grafik", "Video for Windows", "Arkiv", "Minne",
    /* 128 */ "Uppdaterar förhandsvisningen automatiskt med de ändringar du har valt", "Skriv ut alla",
    /* 130 */ "Skriv ut markerade", "Vanliga grafikfiler", "All Files", "HSV", "HSL", "RGB", "FFT", "Sharpen",
};
// The empty string at 123 is the single gap in this row. MissingWords counts it, and the Polish
// assert below expects exactly 1. Translating it means changing that assert to 0, and emptying any
// other Polish entry makes the count 2, which stops the build. Per the header, a lookup of word
// 123 in Polish yields English "Rate".
constexpr TIEWordRow kPolish = {
    /* 0 */ "Podgląd", "Oryginał", "Wynik", "OK", "Anuluj", "Zablokuj podgląd", "Kopiuj wynik do oryginału",
    /* 7 */ "Kontrast", "Jasność", "Odcień", "Nasycenie", "Wartość", "Kolor bazowy", "Nowy kolor", "Luminancja",
    /* 15 */ "Czerwony", "Zielony", "Niebieski", "Wartości filtra", "Ustawienia wstępne", "Dzielnik", "Wczytaj",
    /* 22 */ "Zapisz", "Wyrównanie", "Próg", "Wyrównaj", "Histogram", "Szary", "Światło", "Lewo", "Góra",
    /* 31 */ "Szerokość", "Wysokość", "Kolor", "Ilość obrazu oryginalnego", "Soczewka", "Załamanie",
    /* 37 */ "Podgląd parametrów", "Jakość", "Metoda DCT", "Współczynnik wygładzania", "Skala szarości",
    /* 42 */ "Optymalny Huffman", "Rozmiar oryginalny", "Rozmiar po kompresji", "Zaawansowane", "Progresywny",
    /* 47 */ "Kompresja", "Indeks obrazu", "Fotometria", "Informacje o zeskanowanym dokumencie", "Nazwa",
    /* 52 */ "Opis", "Nazwa strony", "Numer strony", "z", "Poz. pozioma (cale)", "Poz. pionowa (cale)",
    /* 58 */ "Kolory", "Przezroczysty", "Kolor przezroczysty", "Z przeplotem", "Tło", "Poz. pozioma",
    /* 64 */ "Poz. pionowa", "Opóźnienie", "Filtr", "Fala", "Amplituda", "Długość fali", "Faza", "Odblaskowy",
    /* 72 */ "Filtr użytkownika", "Filtry morfologiczne", "Rozmiar okna", "Maksimum", "Minimum", "Otwarcie",
    /* 78 */ "Zamknięcie", "Obróć", "Odbij", "Poziomo", "Pionowo", "Obraz w dziedzinie częstotliwości",
    /* 84 */ "Zaznacz obszar do oczyszczenia", "Wyczyść", "Resetuj", "Animuj", "Wczytaj filtr", "Zapisz filtr",
    /* 90 */ "Mapa wypukłości", "Drukuj", "Marginesy", "cale", "Prawo", "Dół", "Pozycja", "Rozmiar", "Normalny",
    /* 99 */ "Dopasuj do strony", "Rozciągnij na stronę", "Podany rozmiar", "Korekcja gamma", "Wartość",
    /* 104 */ "Ustawienia wydruku", "Lewy margines", "Górny margines", "Prawy margines", "Dolny margines",
    /* 109 */ "Położenie/rozmiar", "Lewy górny", "Środkowy górny", "Prawy górny", "Lewy środkowy", "Środek",
    /* 115 */ "Prawy środkowy", "Lewy dolny", "Środkowy dolny", "Prawy dolny", "Zamknij", "Zastosuj",
    /* 121 */ "Jednostki miary", "Jednostki", "", "Wszystkie grafiki", "Video for Windows", "Plik", "Pamięć",
    /* 128 */ "Automatycznie aktualizuje podgląd o wybrane zmiany", "Drukuj wszystkie", "Drukuj zaznaczone",
    /* 131 */ "Popularne pliki graficzne", "All Files", "HSV", "HSL", "RGB", "FFT", "Sharpen",
};
// Japanese uses "/" rather than a word at 55, and translates 132 as "すべてのファイル". Spaces inside
// entries such as "DCT 方式" and "ユーザー フィルタ" are part of the text. Most kana and kanji take three
// bytes in UTF-8, so "結果" at 2 is 2 characters and 6 bytes.
constexpr TIEWordRow kJapanese = {
    /* 0 */ "プレビュー", "オリジナル", "結果", "OK", "キャンセル", "プレビューをロック",
    /* 6 */ "結果をオリジナルにコピー", "コントラスト", "明るさ", "色相", "彩度", "値", "基本色", "新しい色",
    /* 14 */ "輝度", "赤", "緑", "青", "フィルタ値", "プリセット", "除数", "読み込み", "保存", "均等化",
    /* 24 */ "しきい値", "均等化する", "ヒストグラム", "グレー", "光", "左", "上", "幅", "高さ", "色",
    /* 34 */ "元画像の量", "レンズ", "屈折", "パラメータのプレビュー", "品質", "DCT 方式", "スムージング係数",
    /* 41 */ "グレースケール", "最適ハフマン", "元のサイズ", "圧縮後のサイズ", "詳細設定", "プログレッシブ",
    /* 47 */ "圧縮", "画像インデックス", "フォトメトリック", "スキャン文書の情報", "名前", "説明", "ページ名",
    /* 54 */ "ページ番号", "/", "水平位置 (インチ)", "垂直位置 (インチ)", "色数", "透明", "透明色",
    /* 61 */ "インターレース", "背景", "水平位置", "垂直位置", "遅延時間", "フィルタ", "波", "振幅", "波長",
    /* 70 */ "位相", "反射", "ユーザー フィルタ", "モルフォロジー フィルタ", "ウィンドウ サイズ", "最大",
    /* 76 */ "最小", "オープニング", "クロージング", "回転", "反転", "水平", "垂直", "周波数領域画像",
    /* 84 */ "消去する領域を選択", "クリア", "リセット", "アニメーション", "フィルタの読み込み",
    /* 89 */ "フィルタの保存", "バンプ マップ", "印刷", "余白", "インチ", "右", "下", "位置", "サイズ", "標準",
    /* 99 */ "ページに合わせる", "ページに引き伸ばす", "指定サイズ", "ガンマ補正", "値", "印刷設定", "左余白",
    /* 106 */ "上余白", "右余白", "下余白", "位置/サイズ", "左上", "中央上", "右上", "左中央", "中央", "右中央",
    /* 116 */ "左下", "中央下", "右下", "閉じる", "適用", "測定単位", "単位", "レート", "すべてのグラフィック",
    /* 125 */ "Video for Windows", "ファイル", "メモリ", "選択した変更でプレビューを自動的に更新します",
    /* 129 */ "すべて印刷", "選択したものを印刷", "一般的なグラフィック ファイル", "すべてのファイル", "HSV",
    /* 134 */ "HSL", "RGB", "FFT", "Sharpen",
};
// Czech translates 132, so the words it copies from English are 125 and 133 to 137. It also has
// entries that simply coincide with English, such as "OK" at 3 and "Histogram" at 26; these count
// as present words.
constexpr TIEWordRow kCzech = {
    /* 0 */ "Náhled", "Originál", "Výsledek", "OK", "Storno", "Zamknout náhled",
    /* 6 */ "Kopírovat výsledek do originálu", "Kontrast", "Jas", "Odstín", "Sytost", "Hodnota",
    /* 12 */ "Základní barva", "Nová barva", "Světlost", "Červená", "Zelená", "Modrá", "Hodnoty filtru",
    /* 19 */ "Předvolby", "Dělitel", "Načíst", "Uložit", "Vyrovnání", "Práh", "Vyrovnat", "Histogram", "Šedá",
    /* 28 */ "Světlo", "Vlevo", "Nahoře", "Šířka", "Výška", "Barva", "Množství původního obrázku", "Čočka",
    /* 36 */ "Lom", "Náhled parametrů", "Kvalita", "Metoda DCT", "Faktor vyhlazení", "Stupně šedi",
    /* 42 */ "Optimální Huffman", "Původní velikost", "Komprimovaná velikost", "Upřesnit", "Progresivní",
    /* 47 */ "Komprese", "Index obrázku", "Fotometrie", "Informace o naskenovaném dokumentu", "Název", "Popis",
    /* 53 */ "Název stránky", "Číslo stránky", "z", "Vodor. pozice (palce)", "Svislá pozice (palce)", "Barvy",
    /* 59 */ "Průhledný", "Průhledná barva", "Prokládaný", "Pozadí", "Vodor. pozice", "Svislá pozice",
    /* 65 */ "Prodleva", "Filtr", "Vlna", "Amplituda", "Vlnová délka", "Fáze", "Odrazivý", "Uživatelský filtr",
    /* 73 */ "Morfologické filtry", "Velikost okna", "Maximum", "Minimum", "Otevření", "Uzavření", "Otočit",
    /* 80 */ "Překlopit", "Vodorovně", "Svisle", "Obraz ve frekvenční oblasti", "Vyberte oblast k vyčištění",
    /* 85 */ "Vymazat", "Obnovit", "Animovat", "Načíst filtr", "Uložit filtr", "Reliéfní mapa", "Tisk",
    /* 92 */ "Okraje", "palce", "Vpravo", "Dole", "Pozice", "Velikost", "Normální", "Přizpůsobit stránce",
    /* 100 */ "Roztáhnout na stránku", "Zadaná velikost", "Korekce gama", "Hodnota", "Nastavení tisku",
    /* 105 */ "Levý okraj", "Horní okraj", "Pravý okraj", "Dolní okraj", "Umístění/velikost", "Vlevo nahoře",
    /* 111 */ "Uprostřed nahoře", "Vpravo nahoře", "Vlevo uprostřed", "Uprostřed", "Vpravo uprostřed",
    /* 116 */ "Vlevo dole", "Uprostřed dole", "Vpravo dole", "Zavřít", "Použít", "Měrné jednotky", "Jednotky",
    /* 123 */ "Frekvence", "Všechna grafika", "Video for Windows", "Soubor", "Paměť",
    /* 128 */ "Automaticky aktualizuje náhled podle zvolených změn", "Tisknout vše", "Tisknout vybrané",
    /* 131 */ "Běžné grafické soubory", "Všechny soubory", "HSV", "HSL", "RGB", "FFT", "Sharpen",
};
// Finnish, like Japanese, puts "/" at 55, a one-character entry that is still non-empty and passes
// MissingWords. It translates 132 as "Kaikki tiedostot".
constexpr TIEWordRow kFinnish = {
    /* 0 */ "Esikatselu", "Alkuperäinen", "Tulos", "OK", "Peruuta", "Lukitse esikatselu",
    /* 6 */ "Kopioi tulos alkuperäiseen", "Kontrasti", "Kirkkaus", "Sävy", "Kylläisyys", "Arvo", "Perusväri",
    /* 13 */ "Uusi väri", "Luminanssi", "Punainen", "Vihreä", "Sininen", "Suodattimen arvot", "Esiasetukset",
    /* 20 */ "Jakaja", "Lataa", "Tallenna", "Tasoitus", "Kynnys", "Tasoita", "Histogrammi", "Harmaa", "Valo",
    /* 29 */ "Vasen", "Ylä", "Leveys", "Korkeus", "Väri", "Alkuperäisen kuvan määrä", "Linssi", "Taittuminen",
    /* 37 */ "Parametrien esikatselu", "Laatu", "DCT-menetelmä", "Pehmennyskerroin", "Harmaasävy",
    /* 42 */ "Optimaalinen Huffman", "Alkuperäinen koko", "Pakattu koko", "Lisäasetukset", "Progressiivinen",
    /* 47 */ "Pakkaus", "Kuvan indeksi", "Fotometria", "Skannatun asiakirjan tiedot", "Nimi", "Kuvaus",
    /* 53 */ "Sivun nimi", "Sivunumero", "/", "Vaakasijainti (tuumaa)", "Pystysijainti (tuumaa)", "Värit",
    /* 59 */ "Läpinäkyvä", "Läpinäkyvä väri", "Lomitettu", "Tausta", "Vaakasijainti", "Pystysijainti", "Viive",
    /* 66 */ "Suodin", "Aalto", "Amplitudi", "Aallonpituus", "Vaihe", "Heijastava", "Käyttäjän suodin",
    /* 73 */ "Morfologiset suotimet", "Ikkunan koko", "Suurin", "Pienin", "Avaus", "Sulkeminen", "Kierrä",
    /* 80 */ "Käännä", "Vaakasuora", "Pystysuora", "Taajuustason kuva", "Valitse puhdistettava alue",
    /* 85 */ "Tyhjennä", "Palauta", "Animoi", "Lataa suodin", "Tallenna suodin", "Kohokartta", "Tulosta",
    /* 92 */ "Reunukset", "tuumaa", "Oikea", "Ala", "Sijainti", "Koko", "Normaali", "Sovita sivulle",
    /* 100 */ "Venytä sivulle", "Määritetty koko", "Gammakorjaus", "Arvo", "Tulostusasetukset", "Vasen reunus",
    /* 106 */ "Yläreunus", "Oikea reunus", "Alareunus", "Sijainti/koko", "Vasen ylä", "Keskellä ylhäällä",
    /* 112 */ "Oikea ylä", "Vasen keski", "Keskellä", "Oikea keski", "Vasen ala", "Keskellä alhaalla",
    /* 118 */ "Oikea ala", "Sulje", "Käytä", "Mittayksiköt", "Yksiköt", "Nopeus", "Kaikki grafiikka",
    /* 125 */ "Video for Windows", "Tiedosto", "Muisti",
    /* 128 */ "Päivittää esikatselun automaattisesti valitsemillasi muutoksilla", "Tulosta kaikki",
    /* 130 */ "Tulosta valitut", "Yleiset grafiikkatiedostot", "Kaikki tiedostot", "HSV", "HSL", "RGB", "FFT",
    /* 137 */ "Sharpen",
};
// Farsi is the one row that translates 137 "Sharpen". Its entries mix right-to-left Persian with
// left-to-right Latin text, as in "روش DCT" at 39 and "Video for Windows" at 125. The strings keep
// the characters in the order written, and how they are drawn is left to the code that displays
// them.
constexpr TIEWordRow kFarsi = {
    /* 0 */ "پيش نمايش", "اصلی", "نتيجه", "تاييد", "صرف نظر", "قفل پیش‌نمایش", "کپی نتیجه در اصلی", "کنتراست",
    /* 8 */ "روشنايی", "فام", "اشباع", "مقدار", "رنگ پایه", "رنگ جدید", "درخشندگی", "قرمز", "سبز", "آبی",
    /* 18 */ "مقادیر فیلتر", "پیش‌تنظیم‌ها", "مقسوم‌علیه", "بارگذاری", "ذخيره", "یکسان‌سازی", "آستانه",
    /* 25 */ "یکنواخت کردن", "هیستوگرام", "خاکستری", "نور", "چپ", "بالا", "عرض", "ارتفاع", "رنگ",
    /* 34 */ "مقدار تصویر اصلی", "عدسی", "شکست نور", "پیش‌نمایش پارامترها", "کیفیت", "روش DCT",
    /* 40 */ "ضریب هموارسازی", "مقیاس خاکستری", "هافمن بهینه", "اندازه اصلی", "اندازه فشرده", "پیشرفته",
    /* 46 */ "تدریجی", "فشرده‌سازی", "شماره تصویر", "نورسنجی", "اطلاعات سند اسکن‌شده", "نام", "توضیحات",
    /* 53 */ "نام صفحه", "شماره صفحه", "از", "موقعیت افقی (اینچ)", "موقعیت عمودی (اینچ)", "رنگ‌ها", "شفاف",
    /* 60 */ "رنگ شفاف", "یک‌درمیان", "پس‌زمینه", "موقعیت افقی", "موقعیت عمودی", "زمان تأخیر", "فیلتر", "موج",
    /* 68 */ "دامنه", "طول موج", "فاز", "بازتابی", "فیلتر کاربر", "فیلترهای ریخت‌شناسی", "اندازه پنجره",
    /* 75 */ "بیشینه", "کمینه", "گشایش", "بستار", "چرخش", "وارونه‌سازی", "افقی", "عمودی", "تصویر حوزه فرکانس",
    /* 84 */ "ناحیه پاک‌سازی را انتخاب کنید", "پاک کردن", "بازنشانی", "پویانمایی", "بارگذاری فیلتر",
    /* 89 */ "ذخیره فیلتر", "نگاشت برجستگی", "چاپ", "حاشیه‌ها", "اینچ", "راست", "پايين", "موقعیت", "اندازه",
    /* 98 */ "عادی", "متناسب با صفحه", "کشیدن تا اندازه صفحه", "اندازه مشخص‌شده", "تصحیح گاما", "مقدار",
    /* 104 */ "تنظیم چاپ", "حاشیه چپ", "حاشیه بالا", "حاشیه راست", "حاشیه پایین", "مکان/اندازه", "بالا چپ",
    /* 111 */ "بالا وسط", "بالا راست", "وسط چپ", "وسط", "وسط راست", "پایین چپ", "پایین وسط", "پایین راست",
    /* 119 */ "بستن", "اعمال", "واحدهای اندازه‌گیری", "واحدها", "نرخ", "همه تصاویر", "Video for Windows",
    /* 126 */ "فايل", "حافظه", "پیش‌نمایش را با تغییراتی که انتخاب کرده‌اید به‌طور خودکار به‌روز می‌کند",
    /* 129 */ "چاپ همه", "چاپ انتخاب‌شده‌ها", "فایل‌های گرافیکی رایج", "همه فايلها", "HSV", "HSL", "RGB", "FFT",
    /* 137 */ "تیز کردن",
};
// Each Han character here takes three bytes in UTF-8: "预览" at 0 is 2 characters and 6 bytes. Index
// 55 holds "共".
constexpr TIEWordRow kChinese = {
    /* 0 */ "预览", "原始", "结果", "确定", "取消", "锁定预览", "将结果复制到原始", "对比度", "亮度", "色调",
    /* 10 */ "饱和度", "值", "基本色", "新颜色", "明度", "红", "绿", "蓝", "滤镜值", "预设", "除数", "载入",
    /* 22 */ "保存", "均衡化", "阈值", "均衡", "直方图", "灰色", "光线", "左", "上", "宽度", "高度", "颜色",
    /* 34 */ "原始图像数量", "透镜", "折射", "参数预览", "质量", "DCT 方法", "平滑系数", "灰度", "最佳霍夫曼",
    /* 43 */ "原始大小", "压缩后大小", "高级", "渐进", "压缩", "图像索引", "光度", "扫描文档信息", "名称",
    /* 52 */ "描述", "页面名称", "页码", "共", "水平位置 (英寸)", "垂直位置 (英寸)", "颜色数", "透明", "透明色",
    /* 61 */ "隔行扫描", "背景", "水平位置", "垂直位置", "延迟时间", "滤镜", "波浪", "振幅", "波长", "相位",
    /* 71 */ "反射", "用户滤镜", "形态学滤镜", "窗口大小", "最大值", "最小值", "开运算", "闭运算", "旋转",
    /* 80 */ "翻转", "水平", "垂直", "频域图像", "选择要清理的区域", "清除", "重置", "动画", "载入滤镜",
    /* 89 */ "保存滤镜", "凹凸贴图", "打印", "页边距", "英寸", "右", "下", "位置", "大小", "正常", "适合页面",
    /* 100 */ "拉伸至页面", "指定大小", "伽玛校正", "值", "打印设置", "左边距", "上边距", "右边距", "下边距",
    /* 109 */ "位置/大小", "左上", "中上", "右上", "左中", "居中", "右中", "左下", "中下", "右下", "关闭",
    /* 120 */ "应用", "度量单位", "单位", "速率", "所有图形", "Video for Windows", "文件", "内存",
    /* 128 */ "根据您选择的更改自动更新预览", "全部打印", "打印所选", "常用图形文件", "所有文件", "HSV", "HSL",
    /* 135 */ "RGB", "FFT", "Sharpen",
};
// This row matches kChinese index for index, and many entries are equal, such as "原始" at 1 and
// "取消" at 4. The two rows are still separate data, so editing one leaves the other unchanged.
constexpr TIEWordRow kChineseTraditional = {
    /* 0 */ "預覽", "原始", "結果", "確定", "取消", "鎖定預覽", "將結果複製到原始", "對比度", "亮度", "色調",
    /* 10 */ "飽和度", "值", "基本色", "新顏色", "明度", "紅", "綠", "藍", "濾鏡值", "預設", "除數", "載入",
    /* 22 */ "儲存", "均衡化", "臨界值", "均衡", "直方圖", "灰色", "光線", "左", "上", "寬度", "高度", "顏色",
    /* 34 */ "原始影像數量", "透鏡", "折射", "參數預覽", "品質", "DCT 方法", "平滑係數", "灰階", "最佳霍夫曼",
    /* 43 */ "原始大小", "壓縮後大小", "進階", "漸進", "壓縮", "影像索引", "光度", "掃描文件資訊", "名稱",
    /* 52 */ "描述", "頁面名稱", "頁碼", "共", "水平位置 (英吋)", "垂直位置 (英吋)", "顏色數", "透明", "透明色",
    /* 61 */ "交錯", "背景", "水平位置", "垂直位置", "延遲時間", "濾鏡", "波浪", "振幅", "波長", "相位", "反射",
    /* 72 */ "使用者濾鏡", "形態學濾鏡", "視窗大小", "最大值", "最小值", "開運算", "閉運算", "旋轉", "翻轉",
    /* 81 */ "水平", "垂直", "頻域影像", "選擇要清理的區域", "清除", "重設", "動畫", "載入濾鏡", "儲存濾鏡",
    /* 90 */ "凹凸貼圖", "打印", "邊界", "英吋", "右", "下", "位置", "大小", "正常", "符合頁面", "延展至頁面",
    /* 101 */ "指定大小", "伽瑪校正", "值", "列印設定", "左邊界", "上邊界", "右邊界", "下邊界", "位置/大小",
    /* 110 */ "左上", "中上", "右上", "左中", "置中", "右中", "左下", "中下", "右下", "關閉", "套用",
    /* 121 */ "度量單位", "單位", "速率", "所有圖形", "Video for Windows", "檔案", "記憶體",
    /* 128 */ "依您選擇的變更自動更新預覽", "全部列印", "列印所選", "常用圖形檔案", "所有文件", "HSV", "HSL",
    /* 135 */ "RGB", "FFT", "Sharpen",
};

// Every word is there, but for the one Polish gap.
constexpr int MissingWords(const TIEWordRow& row) {
    // The count starts at zero, so a row with no empty entries yields 0, the value most of the
    // asserts below expect.
    int missing = 0;
    // Each entry is read as a std::string_view, and only a zero-length entry counts as missing. A
    // "/" as at 55 in the Japanese and Finnish rows, or a copy of the English text, counts as
    // present. For kPolish the loop visits every entry once and adds 1 only at index 123, giving
    // 1.
    for (const std::string_view word : row) missing += word.empty() ? 1 : 0;
    // Because MissingWords is constexpr and is called inside static_assert, the compiler computes
    // the count, and no row is scanned at run time.
    return missing;
}
// These asserts run at compile time against the constexpr rows. A row that gains an empty entry,
// or loses the ones it is expected to have, stops the build instead of showing English words in
// that language at run time.
static_assert(MissingWords(kItalian) == 0);
static_assert(MissingWords(kGerman) == 0);
static_assert(MissingWords(kSpanish) == 0);
static_assert(MissingWords(kFrench) == 0);
static_assert(MissingWords(kPortuguese) == 0);
static_assert(MissingWords(kGreek) == 0);
static_assert(MissingWords(kRussian) == 0);
static_assert(MissingWords(kDutch) == 0);
static_assert(MissingWords(kSwedish) == 0);
// This assert expects exactly one gap in Polish, the entry at 123. Set it to 0 if that word is
// translated.
static_assert(MissingWords(kPolish) == 1);
static_assert(MissingWords(kJapanese) == 0);
static_assert(MissingWords(kCzech) == 0);
static_assert(MissingWords(kFinnish) == 0);
// Farsi is held to zero gaps like the other complete rows, even though its entry at 137 is
// translated where the other rows keep the English word.
static_assert(MissingWords(kFarsi) == 0);
static_assert(MissingWords(kChinese) == 0);
// This is the last of the 16 asserts, one per row in this namespace. A new language row needs its
// own line here, because a row that is not listed is never checked.
static_assert(MissingWords(kChineseTraditional) == 0);

}  // namespace

// Maps a language to its built-in word row. The pointer refers to a namespace-scope constant, so
// it stays valid for the whole program, must not be freed, and cannot be written through. The
// result can be nullptr, so callers must test it before indexing.
const TIEWordRow* IEWordsOf(TMsgLanguage language) {
    // The switch has 17 cases against the enum's 19 values. msSystem and msUser have no case, and
    // they fall to default together with any integer cast to TMsgLanguage from outside the enum.
    switch (language) {
        // msEnglish gets the row that the header names as the fallback for empty entries. An
        // English lookup therefore has nowhere further to fall back to, which is why every English
        // entry must stay filled.
        case msEnglish: return &kEnglishWords;
        case msItalian: return &kItalian;
        case msGerman: return &kGerman;
        case msSpanish: return &kSpanish;
        case msFrench: return &kFrench;
        case msPortuguese: return &kPortuguese;
        case msGreek: return &kGreek;
        case msRussian: return &kRussian;
        case msDutch: return &kDutch;
        case msSwedish: return &kSwedish;
        // msPolish returns its row as it is, gap included. The entry at 123 comes back empty, and
        // replacing it with English is left to the caller, as the header describes for
        // IELookupWord.
        case msPolish: return &kPolish;
        case msJapanese: return &kJapanese;
        case msCzech: return &kCzech;
        case msFinnish: return &kFinnish;
        case msFarsi: return &kFarsi;
        case msChinese: return &kChinese;
        // The cases follow the enum's declaration order. Order does not change any result, but
        // each new enumerator needs both a row and a case here, or it quietly returns nullptr.
        case msChineseTraditional: return &kChineseTraditional;
        // msSystem is not resolved here: the header maps it to a concrete language through
        // IELanguageOfLocale. That mapping must happen before this call, or the caller gets
        // nullptr. The same null is returned for msUser and for out-of-range values.
        default: return nullptr;
    }
}

}  // namespace vantrel
