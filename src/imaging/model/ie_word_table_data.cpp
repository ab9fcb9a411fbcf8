// The texts of the dialog word table.
#include "imaging/model/ie_word_table_data.h"

namespace vantrel {

const std::array<std::string_view, kWordCount> kEnglishWords = {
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

// Indices: 0 Preview, 1 Original, 2 Result, 3 OK, 4 Cancel, 7 Contrast, 8 Brightness, 9 Hue, 10 Saturation,
// 15 Red, 16 Green, 17 Blue, 21 Load, 22 Save, 29 Left, 30 Top, 31 Width, 32 Height, 33 Color, 91 Print,
// 94 Right, 95 Bottom, 119 Close, 120 Apply, 126 File, 132 All Files; then 11 Value, 38 Quality,
// 47 Compression, 51 Name, 52 Description, 62 Background, 79 Rotate, 80 Flip, 81 Horizontal, 82 Vertical,
// 85 Clear, 86 Reset, 96 Position, 97 Size, 98 Normal.
constexpr TIETranslatedWord kItalian[] = {
    {0, "Anteprima"}, {1, "Originale"}, {2, "Risultato"}, {3, "OK"}, {4, "Annulla"}, {7, "Contrasto"},
    {8, "Luminosità"}, {9, "Tinta"}, {10, "Saturazione"}, {15, "Rosso"}, {16, "Verde"}, {17, "Blu"},
    {21, "Carica"}, {22, "Salva"}, {29, "Sinistra"}, {30, "Alto"}, {31, "Larghezza"}, {32, "Altezza"},
    {33, "Colore"}, {91, "Stampa"}, {94, "Destra"}, {95, "Basso"}, {119, "Chiudi"}, {120, "Applica"},
    {126, "File"}, {132, "Tutti"},
    {11, "Valore"}, {38, "Qualità"}, {47, "Compressione"}, {51, "Nome"}, {52, "Descrizione"}, {62, "Sfondo"},
    {79, "Ruota"}, {80, "Rifletti"}, {81, "Orizzontale"}, {82, "Verticale"}, {85, "Cancella"},
    {86, "Reimposta"}, {96, "Posizione"}, {97, "Dimensione"}, {98, "Normale"},
};
constexpr TIETranslatedWord kGerman[] = {
    {0, "Vorschau"}, {1, "Original"}, {2, "Ergebnis"}, {3, "OK"}, {4, "Abbrechen"}, {7, "Kontrast"},
    {8, "Helligkeit"}, {9, "Farbton"}, {10, "Sättigung"}, {15, "Rot"}, {16, "Grün"}, {17, "Blau"},
    {21, "Laden"}, {22, "Speichern"}, {29, "Links"}, {30, "Oben"}, {31, "Breite"}, {32, "Höhe"},
    {33, "Farbe"}, {91, "Drucken"}, {94, "Rechts"}, {95, "Unten"}, {119, "Schließen"}, {120, "Anwenden"},
    {126, "Datei"}, {132, "Alle Dateien"},
    {11, "Wert"}, {38, "Qualität"}, {47, "Kompression"}, {51, "Name"}, {52, "Beschreibung"},
    {62, "Hintergrund"}, {79, "Drehen"}, {80, "Spiegeln"}, {81, "Horizontal"}, {82, "Vertikal"},
    {85, "Löschen"}, {86, "Zurücksetzen"}, {96, "Position"}, {97, "Größe"}, {98, "Normal"},
};
constexpr TIETranslatedWord kSpanish[] = {
    {0, "Vista Previa"}, {1, "Original"}, {2, "Resultado"}, {3, "Aceptar"}, {4, "Cancelar"}, {7, "Contraste"},
    {8, "Brillo"}, {9, "Tono"}, {10, "Saturación"}, {15, "Rojo"}, {16, "Verde"}, {17, "Azul"},
    {21, "Cargar"}, {22, "Guardar"}, {29, "Izquierda"}, {30, "Arriba"}, {31, "Ancho"}, {32, "Alto"},
    {33, "Color"}, {91, "Imprimir"}, {94, "Derecha"}, {95, "Abajo"}, {119, "Cerrar"}, {120, "Aplicar"},
    {126, "Archivo"},
    {11, "Valor"}, {38, "Calidad"}, {47, "Compresión"}, {51, "Nombre"}, {52, "Descripción"}, {62, "Fondo"},
    {79, "Girar"}, {80, "Voltear"}, {81, "Horizontal"}, {82, "Vertical"}, {85, "Borrar"}, {86, "Restablecer"},
    {96, "Posición"}, {97, "Tamaño"}, {98, "Normal"},
};
constexpr TIETranslatedWord kFrench[] = {
    {0, "Prévisualisation"}, {1, "Original"}, {2, "Résultat"}, {3, "OK"}, {4, "Annuler"}, {7, "Contraste"},
    {8, "Luminosité"}, {9, "Teinte"}, {10, "Saturation"}, {15, "Rouge"}, {16, "Vert"}, {17, "Bleu"},
    {21, "Charger"}, {22, "Enregistrer"}, {29, "Gauche"}, {30, "Haut"}, {31, "Largeur"}, {32, "Hauteur"},
    {33, "Couleur"}, {91, "Imprimer"}, {94, "Droite"}, {95, "Bas"}, {119, "Fermer"}, {120, "Appliquer"},
    {126, "Fichier"},
    {11, "Valeur"}, {38, "Qualité"}, {47, "Compression"}, {51, "Nom"}, {52, "Description"},
    {62, "Arrière-plan"}, {79, "Rotation"}, {80, "Miroir"}, {81, "Horizontal"}, {82, "Vertical"},
    {85, "Effacer"}, {86, "Réinitialiser"}, {96, "Position"}, {97, "Taille"}, {98, "Normal"},
};
constexpr TIETranslatedWord kPortuguese[] = {
    {0, "Visualizar"}, {1, "Original"}, {2, "Resultado"}, {3, "OK"}, {4, "Cancelar"}, {7, "Contraste"},
    {8, "Brilho"}, {9, "Matiz"}, {10, "Saturação"}, {15, "Vermelho"}, {16, "Verde"}, {17, "Azul"},
    {21, "Carregar"}, {22, "Salvar"}, {29, "Esquerda"}, {30, "Topo"}, {31, "Largura"}, {32, "Altura"},
    {33, "Cor"}, {91, "Imprimir"}, {94, "Direita"}, {95, "Base"}, {119, "Fechar"}, {120, "Aplicar"},
    {126, "Arquivo"},
    {11, "Valor"}, {38, "Qualidade"}, {47, "Compressão"}, {51, "Nome"}, {52, "Descrição"}, {62, "Fundo"},
    {79, "Girar"}, {80, "Espelhar"}, {81, "Horizontal"}, {82, "Vertical"}, {85, "Limpar"}, {86, "Redefinir"},
    {96, "Posição"}, {97, "Tamanho"}, {98, "Normal"},
};
constexpr TIETranslatedWord kGreek[] = {
    {0, "Προεπισκόπηση"}, {1, "Αρχικό"}, {2, "Αποτέλεσμα"}, {3, "OK"}, {4, "Άκυρο"}, {7, "Αντίθεση"},
    {8, "Φωτεινότητα"}, {9, "Απόχρωση"}, {10, "Κορεσμός"}, {15, "Κόκκινο"}, {16, "Πράσινο"}, {17, "Μπλε"},
    {21, "Φόρτωση"}, {22, "Αποθήκευση"}, {29, "Αριστερά"}, {30, "Πάνω"}, {31, "Πλάτος"}, {32, "Ύψος"},
    {33, "Χρώμα"}, {91, "Τυπόστε"}, {94, "Δεξιά"}, {95, "Κάτω"}, {119, "Κλείσιμο"}, {120, "Εφαρμογή"},
    {126, "Αρχείο"},
    {11, "Τιμή"}, {38, "Ποιότητα"}, {47, "Συμπίεση"}, {51, "Όνομα"}, {52, "Περιγραφή"}, {62, "Φόντο"},
    {79, "Περιστροφή"}, {80, "Αναστροφή"}, {81, "Οριζόντια"}, {82, "Κατακόρυφα"}, {85, "Καθαρισμός"},
    {86, "Επαναφορά"}, {96, "Θέση"}, {97, "Μέγεθος"}, {98, "Κανονικό"},
};
constexpr TIETranslatedWord kRussian[] = {
    {0, "Просмотр"}, {1, "Оригинал"}, {2, "Результат"}, {3, "OK"}, {4, "Отмена"}, {7, "Контраст"},
    {8, "Яркость"}, {9, "Оттенок"}, {10, "Насыщенность"}, {15, "Красный"}, {16, "Зелёный"}, {17, "Синий"},
    {21, "Загрузить"}, {22, "Сохранить"}, {29, "Слева"}, {30, "Сверху"}, {31, "Ширина"}, {32, "Высота"},
    {33, "Цвет"}, {91, "Печать"}, {94, "Справа"}, {95, "Снизу"}, {119, "Закрыть"}, {120, "Применить"},
    {126, "Файл"},
    {11, "Значение"}, {38, "Качество"}, {47, "Сжатие"}, {51, "Имя"}, {52, "Описание"}, {62, "Фон"},
    {79, "Повернуть"}, {80, "Отразить"}, {81, "По горизонтали"}, {82, "По вертикали"}, {85, "Очистить"},
    {86, "Сбросить"}, {96, "Положение"}, {97, "Размер"}, {98, "Обычный"},
};
constexpr TIETranslatedWord kDutch[] = {
    {0, "Voorbeeld"}, {1, "Origineel"}, {2, "Resultaat"}, {3, "OK"}, {4, "Annuleren"}, {7, "Contrast"},
    {8, "Helderheid"}, {9, "Tint"}, {10, "Verzadiging"}, {15, "Rood"}, {16, "Groen"}, {17, "Blauw"},
    {21, "Laden"}, {22, "Opslaan"}, {29, "Links"}, {30, "Boven"}, {31, "Breedte"}, {32, "Hoogte"},
    {33, "Kleur"}, {91, "Afdrukken"}, {94, "Rechts"}, {95, "Onder"}, {119, "Sluiten"}, {120, "Toepassen"},
    {126, "Bestand"},
    {11, "Waarde"}, {38, "Kwaliteit"}, {47, "Compressie"}, {51, "Naam"}, {52, "Beschrijving"},
    {62, "Achtergrond"}, {79, "Draaien"}, {80, "Spiegelen"}, {81, "Horizontaal"}, {82, "Verticaal"},
    {85, "Wissen"}, {86, "Herstellen"}, {96, "Positie"}, {97, "Grootte"}, {98, "Normaal"},
};
constexpr TIETranslatedWord kSwedish[] = {
    {0, "Granska"}, {1, "Original"}, {2, "Resultat"}, {3, "OK"}, {4, "Avbryt"}, {7, "Kontrast"},
    {8, "Ljusstyrka"}, {9, "Nyans"}, {10, "Mättnad"}, {15, "Röd"}, {16, "Grön"}, {17, "Blå"},
    {21, "Öppna"}, {22, "Spara"}, {29, "Vänster"}, {30, "Överkant"}, {31, "Bredd"}, {32, "Höjd"},
    {33, "Färg"}, {91, "Skriv ut"}, {94, "Höger"}, {95, "Nederkant"}, {119, "Stäng"}, {120, "Verkställ"},
    {126, "Arkiv"},
    {11, "Värde"}, {38, "Kvalitet"}, {47, "Komprimering"}, {51, "Namn"}, {52, "Beskrivning"},
    {62, "Bakgrund"}, {79, "Rotera"}, {80, "Vänd"}, {81, "Horisontell"}, {82, "Vertikal"}, {85, "Rensa"},
    {86, "Återställ"}, {96, "Position"}, {97, "Storlek"}, {98, "Normal"},
};
constexpr TIETranslatedWord kPolish[] = {
    {0, "Podgląd"}, {1, "Oryginał"}, {2, "Wynik"}, {3, "OK"}, {4, "Anuluj"}, {7, "Kontrast"},
    {8, "Jasność"}, {9, "Odcień"}, {10, "Nasycenie"}, {15, "Czerwony"}, {16, "Zielony"}, {17, "Niebieski"},
    {21, "Wczytaj"}, {22, "Zapisz"}, {29, "Lewo"}, {30, "Góra"}, {31, "Szerokość"}, {32, "Wysokość"},
    {33, "Kolor"}, {91, "Drukuj"}, {94, "Prawo"}, {95, "Dół"}, {119, "Zamknij"}, {120, "Zastosuj"},
    {126, "Plik"},
    {11, "Wartość"}, {38, "Jakość"}, {47, "Kompresja"}, {51, "Nazwa"}, {52, "Opis"}, {62, "Tło"},
    {79, "Obróć"}, {80, "Odbij"}, {81, "Poziomo"}, {82, "Pionowo"}, {85, "Wyczyść"}, {86, "Resetuj"},
    {96, "Pozycja"}, {97, "Rozmiar"}, {98, "Normalny"},
};
constexpr TIETranslatedWord kJapanese[] = {
    {0, "プレビュー"}, {1, "オリジナル"}, {2, "結果"}, {3, "OK"}, {4, "キャンセル"}, {7, "コントラスト"},
    {8, "明るさ"}, {9, "色相"}, {10, "彩度"}, {15, "赤"}, {16, "緑"}, {17, "青"},
    {21, "読み込み"}, {22, "保存"}, {29, "左"}, {30, "上"}, {31, "幅"}, {32, "高さ"},
    {33, "色"}, {91, "印刷"}, {94, "右"}, {95, "下"}, {119, "閉じる"}, {120, "適用"},
    {126, "ファイル"}, {132, "すべてのファイル"},
    {11, "値"}, {38, "品質"}, {47, "圧縮"}, {51, "名前"}, {52, "説明"}, {62, "背景"}, {79, "回転"}, {80, "反転"}, {81, "水平"},
    {82, "垂直"}, {85, "クリア"}, {86, "リセット"}, {96, "位置"}, {97, "サイズ"}, {98, "標準"},
};
constexpr TIETranslatedWord kCzech[] = {
    {0, "Náhled"}, {1, "Originál"}, {2, "Výsledek"}, {3, "OK"}, {4, "Storno"}, {7, "Kontrast"},
    {8, "Jas"}, {9, "Odstín"}, {10, "Sytost"}, {15, "Červená"}, {16, "Zelená"}, {17, "Modrá"},
    {21, "Načíst"}, {22, "Uložit"}, {29, "Vlevo"}, {30, "Nahoře"}, {31, "Šířka"}, {32, "Výška"},
    {33, "Barva"}, {91, "Tisk"}, {94, "Vpravo"}, {95, "Dole"}, {119, "Zavřít"}, {120, "Použít"},
    {126, "Soubor"}, {132, "Všechny soubory"},
    {11, "Hodnota"}, {38, "Kvalita"}, {47, "Komprese"}, {51, "Název"}, {52, "Popis"}, {62, "Pozadí"},
    {79, "Otočit"}, {80, "Překlopit"}, {81, "Vodorovně"}, {82, "Svisle"}, {85, "Vymazat"}, {86, "Obnovit"},
    {96, "Pozice"}, {97, "Velikost"}, {98, "Normální"},
};
constexpr TIETranslatedWord kFinnish[] = {
    {0, "Esikatselu"}, {1, "Alkuperäinen"}, {2, "Tulos"}, {3, "OK"}, {4, "Peruuta"}, {7, "Kontrasti"},
    {8, "Kirkkaus"}, {9, "Sävy"}, {10, "Kylläisyys"}, {15, "Punainen"}, {16, "Vihreä"}, {17, "Sininen"},
    {21, "Lataa"}, {22, "Tallenna"}, {29, "Vasen"}, {30, "Ylä"}, {31, "Leveys"}, {32, "Korkeus"},
    {33, "Väri"}, {91, "Tulosta"}, {94, "Oikea"}, {95, "Ala"}, {119, "Sulje"}, {120, "Käytä"},
    {126, "Tiedosto"}, {132, "Kaikki tiedostot"},
    {11, "Arvo"}, {38, "Laatu"}, {47, "Pakkaus"}, {51, "Nimi"}, {52, "Kuvaus"}, {62, "Tausta"},
    {79, "Kierrä"}, {80, "Käännä"}, {81, "Vaakasuora"}, {82, "Pystysuora"}, {85, "Tyhjennä"}, {86, "Palauta"},
    {96, "Sijainti"}, {97, "Koko"}, {98, "Normaali"},
};
constexpr TIETranslatedWord kFarsi[] = {
    {0, "پيش نمايش"}, {1, "اصلی"}, {2, "نتيجه"}, {3, "تاييد"}, {4, "صرف نظر"}, {7, "کنتراست"},
    {8, "روشنايی"}, {15, "قرمز"}, {16, "سبز"}, {17, "آبی"}, {21, "بارگذاری"}, {22, "ذخيره"},
    {29, "چپ"}, {30, "بالا"}, {31, "عرض"}, {32, "ارتفاع"}, {33, "رنگ"}, {91, "چاپ"}, {94, "راست"},
    {95, "پايين"}, {119, "بستن"}, {120, "اعمال"}, {126, "فايل"}, {132, "همه فايلها"},
};
constexpr TIETranslatedWord kChinese[] = {
    {0, "预览"}, {1, "原始"}, {2, "结果"}, {3, "确定"}, {4, "取消"}, {7, "对比度"},
    {8, "亮度"}, {9, "色调"}, {10, "饱和度"}, {15, "红"}, {16, "绿"}, {17, "蓝"},
    {21, "载入"}, {22, "保存"}, {29, "左"}, {30, "上"}, {31, "宽度"}, {32, "高度"},
    {33, "颜色"}, {91, "打印"}, {94, "右"}, {95, "下"}, {119, "关闭"}, {120, "应用"},
    {126, "文件"}, {132, "所有文件"},
    {11, "值"}, {38, "质量"}, {47, "压缩"}, {51, "名称"}, {52, "描述"}, {62, "背景"}, {79, "旋转"}, {80, "翻转"}, {81, "水平"},
    {82, "垂直"}, {85, "清除"}, {86, "重置"}, {96, "位置"}, {97, "大小"}, {98, "正常"},
};
constexpr TIETranslatedWord kChineseTraditional[] = {
    {0, "預覽"}, {1, "原始"}, {2, "結果"}, {3, "確定"}, {4, "取消"}, {7, "對比度"},
    {8, "亮度"}, {9, "色調"}, {10, "飽和度"}, {15, "紅"}, {16, "綠"}, {17, "藍"},
    {21, "載入"}, {22, "儲存"}, {29, "左"}, {30, "上"}, {31, "寬度"}, {32, "高度"},
    {33, "顏色"}, {91, "打印"}, {94, "右"}, {95, "下"}, {119, "關閉"}, {120, "套用"},
    {126, "檔案"}, {132, "所有文件"},
    {11, "值"}, {38, "品質"}, {47, "壓縮"}, {51, "名稱"}, {52, "描述"}, {62, "背景"}, {79, "旋轉"}, {80, "翻轉"}, {81, "水平"},
    {82, "垂直"}, {85, "清除"}, {86, "重設"}, {96, "位置"}, {97, "大小"}, {98, "正常"},
};

}  // namespace

std::span<const TIETranslatedWord> IETranslatedWords(TMsgLanguage language) {
    switch (language) {
        case msItalian: return kItalian;
        case msGerman: return kGerman;
        case msSpanish: return kSpanish;
        case msFrench: return kFrench;
        case msPortuguese: return kPortuguese;
        case msGreek: return kGreek;
        case msRussian: return kRussian;
        case msDutch: return kDutch;
        case msSwedish: return kSwedish;
        case msPolish: return kPolish;
        case msJapanese: return kJapanese;
        case msCzech: return kCzech;
        case msFinnish: return kFinnish;
        case msFarsi: return kFarsi;
        case msChinese: return kChinese;
        case msChineseTraditional: return kChineseTraditional;
        default: return {};
    }
}

}  // namespace vantrel
