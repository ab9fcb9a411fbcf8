#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "platform/natural_text.h"
#include "platform/text_decoding.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

// The C library's reading of a Chinese code page's bytes, none when it finds a fault.
std::optional<std::string> IconvReading(const std::string& bytes, const char* codePage) {
    const iconv_t handle = iconv_open("UTF-8", codePage);
    if (handle == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::array<char, 64> buffer{};
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* out = buffer.data();
    size_t outLeft = buffer.size();
    const size_t result = iconv(handle, &in, &inLeft, &out, &outLeft);
    iconv_close(handle);
    if (result == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
    return std::string(buffer.data(), out);
}

// A character of a Chinese code page: its bytes and their reading as UTF-8.
struct CodePageCharacter {
    std::string bytes;
    std::string utf8;
};

// The characters of the pair range [first, last] of the code page whose two bytes are also a
// well-formed UTF-8 sequence (a lead C2-DF and a trail 80-BF; the code pages' trails of these
// ranges start at A1), as the C library reads them.
std::vector<CodePageCharacter> CharactersThatAreUtf8(const char* codePage, unsigned first, unsigned last) {
    std::vector<CodePageCharacter> characters;
    for (unsigned lead = 0xC2; lead <= 0xDF; ++lead) {
        for (unsigned trail = 0xA1; trail <= 0xBF; ++trail) {
            const unsigned pair = lead << 8 | trail;
            if (pair < first || pair > last) continue;
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const std::optional<std::string> reading = IconvReading(bytes, codePage);
            if (reading) characters.push_back({bytes, *reading});
        }
    }
    return characters;
}

using Word = std::vector<size_t>;  // indexes into a character table

std::vector<Word> AllWords(size_t characters, size_t length) {
    std::vector<Word> words{{}};
    for (size_t i = 0; i < length; ++i) {
        std::vector<Word> longer;
        for (const Word& word : words) {
            for (size_t c = 0; c < characters; ++c) {
                longer.push_back(word);
                longer.back().push_back(c);
            }
        }
        words = std::move(longer);
    }
    return words;
}

std::vector<Word> SampledWords(size_t characters, size_t length, size_t count) {
    std::mt19937 random(20261214);
    std::uniform_int_distribution<size_t> pick(0, characters - 1);
    std::vector<Word> words(count);
    for (Word& word : words) {
        for (size_t i = 0; i < length; ++i) word.push_back(pick(random));
    }
    return words;
}

// The share of the words that read as the code page's text, alone and as the folder of a
// list line naming a picture.
double ShareReadInTheCodePage(const std::vector<CodePageCharacter>& characters, const std::vector<Word>& words,
                              TLegacyCodePage codePage) {
    size_t right = 0;
    for (const Word& word : words) {
        std::string bytes, utf8;
        for (const size_t c : word) {
            bytes += characters[c].bytes;
            utf8 += characters[c].utf8;
        }
        right += FileTextToUtf8(bytes, codePage) == utf8 &&
                 FileLinesToUtf8("/pictures/" + bytes + "/a.ppm\r\n", codePage) == "/pictures/" + utf8 + "/a.ppm\r\n";
    }
    return static_cast<double>(right) / static_cast<double>(words.size());
}

TEST(ChineseWords, WordsOfCommonCharactersWhoseBytesAreUtf8ReadInTheirCodePage) {
    // GB2312 level 1 in GBK; Big5's frequent characters.
    const std::vector<CodePageCharacter> gb = CharactersThatAreUtf8("GBK", 0xB0A1, 0xD7F9);
    const std::vector<CodePageCharacter> big5 = CharactersThatAreUtf8("BIG5", 0xA440, 0xC67E);
    ASSERT_EQ(gb.size(), 682u);
    ASSERT_EQ(big5.size(), 124u);
    struct Table {
        const char* name;
        const std::vector<CodePageCharacter>& characters;
        std::vector<Word> words;
        TLegacyCodePage codePage;
    };
    using enum TLegacyCodePage;
    const Table tables[] = {
        {"GB singles", gb, AllWords(gb.size(), 1), Gbk},
        {"GB pairs", gb, SampledWords(gb.size(), 2, 50000), Gbk},
        {"GB triples", gb, SampledWords(gb.size(), 3, 50000), Gbk},
        {"BIG5 singles", big5, AllWords(big5.size(), 1), Big5},
        {"BIG5 pairs", big5, AllWords(big5.size(), 2), Big5},
    };
    for (const Table& table : tables) {
        const double share = ShareReadInTheCodePage(table.characters, table.words, table.codePage);
        RecordProperty(table.name, std::to_string(share));
        EXPECT_GE(share, 0.99) << table.name;
    }
}

// Short Chinese names whose bytes are well-formed UTF-8 too: "目录", "农业", "眉毛" in GBK, "翻譯"
// in Big5, in list lines and in a language file.
TEST(ChineseWords, ShortNamesInListsAndLanguageFilesReadInTheirCodePage) {
    using enum TLegacyCodePage;
    EXPECT_EQ(FileLinesToUtf8("\xC4\xBF\xC2\xBC/a.ppm\r\n\xC5\xA9\xD2\xB5/a.ppm\r\n\xC3\xBC\xC3\xAB/a.ppm\r\n", Gbk),
              "目录/a.ppm\r\n农业/a.ppm\r\n眉毛/a.ppm\r\n");
    EXPECT_EQ(FileLinesToUtf8("/home/ann/\xC2\xBD\xC4\xB6/a.ppm\r\n", Big5), "/home/ann/翻譯/a.ppm\r\n");

    const testing::TempFolder folder;
    testing::WriteFileBytes(folder / "Chinese GB.ini", "[Messages]\r\nComplete!=\xC2\xBC\xC4\xBF\r\n");
    EXPECT_EQ(TIniFile(folder / "Chinese GB.ini", Gbk).ReadString("Messages", "Complete!", ""), "录目");
}

// Both sides of the rule that tells real text from code-page bytes read as UTF-8.
TEST(ChineseWords, NaturalTextHasWordsOfOneScriptAndSignsBesideDigitsSpacesOrLetters) {
    for (const char* natural : {"", "plain ASCII, 42!", "Café", "Αθήνα", "ΑΘΗΝΑ", "вода", "Київ", "iPhone", "Cafe\u0301",
                                "תל אביב", "Հայաստան", "사진", "图片", "第1章·简介", "Straße 5½", "№ 12", "20°C",
                                "«Café»", "¿Qué?", "Война и мир", "Name=Café\r\nOther=ü"}) {
        EXPECT_TRUE(IsNaturalText(natural)) << natural;
    }
    for (const char* unnatural : {
             "Ŀ¼",     // a lone letter, a sign beside it alone
             "üë",     // Latin letters without an ASCII letter
             "é",      // a lone letter beyond ASCII, with no longer word of its script beside it
             "/home/ann/Ŀ¼/a.ppm",
             "½",      // a sign beside nothing
             "½°",     // signs beside signs
             "α½β",    // a sign inside a word
             "αΒ",     // a capital after a small letter
             "ΑΒγ",    // a small letter after capitals
             "aБc",    // letters of two scripts
             "\u0301", // a mark on no letter
             "ͼƬ",     // archaic Greek, Latin Extended-B
             "\u0085", // a C1 control
         }) {
        EXPECT_FALSE(IsNaturalText(unnatural)) << unnatural;
    }
}

// Real words and place names in the Latin, Greek and Cyrillic alphabets, and lines that hold
// them, many of whose bytes GBK or Big5 would read as Chinese.
const char* const kRealWords[] = {
    // French
    "Café", "Crème brûlée", "Élysée", "Noël", "garçon", "façade", "naïve", "château", "hôtel", "Besançon",
    "Orléans", "Nîmes", "œuvre", "cœur", "été",
    // German
    "Straße", "Müller", "Zürich", "München", "Köln", "Düsseldorf", "Größe", "Ärger", "Übung", "Österreich", "schön",
    // Polish
    "Łódź", "Kraków", "Gdańsk", "Wrocław", "Poznań", "Żółć", "źródło", "Świnoujście", "Częstochowa",
    // Czech
    "Plzeň", "České Budějovice", "Ústí nad Labem", "Říčany", "příliš žluťoučký kůň",
    // Hungarian
    "Győr", "Pécs", "Székesfehérvár", "szőlő", "Hódmezővásárhely", "Kőszeg",
    // Turkish
    "İstanbul", "Muğla", "Şanlıurfa", "Eskişehir", "Ağrı", "Çanakkale", "Gümüşhane", "Iğdır", "Kırşehir",
    // Romanian
    "București", "Brașov", "Timișoara", "Constanța", "Iași", "Târgu Mureș", "Brăila", "Piatra Neamţ",
    // Icelandic and Faroese
    "Reykjavík", "Þingvellir", "Ísafjörður", "Egilsstaðir", "Höfn", "Seyðisfjörður", "Þórshöfn", "Tórshavn",
    // Nordic
    "Tromsø", "Ærøskøbing", "Århus", "Göteborg", "Malmö", "Jyväskylä", "Åland", "Växjö", "Bodø", "Æbeltoft",
    // Baltic
    "Šiauliai", "Rīga", "Liepāja", "Klaipėda", "Pärnu", "Jūrmala", "Ķemeri", "Panevėžys", "Võru", "Kuldīga",
    // Vietnamese
    "Hà Nội", "Đà Nẵng", "Huế", "Hải Phòng", "Tiếng Việt", "Cần Thơ", "Thành phố Hồ Chí Minh", "Phở",
    // Spanish, Portuguese
    "São Paulo", "España", "Málaga", "Córdoba", "João", "coração",
    // Greek
    "Αθήνα", "Ελλάδα", "Θεσσαλονίκη", "Κέρκυρα", "Ηράκλειο", "και", "είναι", "καλή", "δέκα", "ΑΘΗΝΑ", "Πάτρα",
    "Ρόδος", "Σαντορίνη", "ήδη", "μια",
    // Russian
    "Москва", "Санкт-Петербург", "вода", "Новосибирск", "фото", "Екатеринбург", "Россия", "СССР", "папа", "база",
    // Ukrainian
    "Київ", "Львів", "Харків", "Одеса", "Україна", "Ґанок", "їжак", "Запоріжжя",
    // Serbian
    "Београд", "Ђорђе", "Ниш", "Његош", "Ћуприја", "Џаковица",
    // Bulgarian
    "София", "Пловдив", "Варна", "Бургас", "Стара Загора", "щъркел",
    // Signs beside digits, spaces and letters
    "20 °C", "20°C", "90°", "Straße 5½", "5½", "½ kg", "¼ Pfund", "№ 12", "№12", "1º piso", "Nº 5", "2ª edição",
    "100 m²", "±5", "© 2024 Müller", "£30", "¥500", "§ 3", "¿Qué tal?", "¡Hola!", "«Café»", "« Café »", "10 µm",
    "7×8", "6÷2",
    // File paths
    "/home/ann/Café/a.ppm", "/data/Ελλάδα/φωτο.jpg", "/srv/Москва/2024/a.ppm", "C:\\Fotos\\Müller\\Bild.jpg",
};

TEST(ChineseWords, RealWordsOfLatinGreekAndCyrillicAlphabetsStayUtf8UnderEveryLanguage) {
    using enum TLegacyCodePage;
    for (const std::string word : kRealWords) {
        for (const TLegacyCodePage codePage : {Windows1252, Gbk, Big5}) {
            EXPECT_EQ(FileTextToUtf8(word, codePage), word) << static_cast<int>(codePage);
            EXPECT_EQ(FileLinesToUtf8(word + "\r\n", codePage), word + "\r\n") << static_cast<int>(codePage);
        }
    }
}

}  // namespace
}  // namespace vantrel
