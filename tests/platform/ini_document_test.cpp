/*
 * Fuzzes IniDocument with a fixed seed: each round parses random text, applies one random set,
 * delete-key or erase-section edit, and compares every readable value before and after. Readings
 * are keyed by lower-cased section and key, matching the case-insensitive lookup. The round then
 * saves the text, reparses it and checks that the readings come back unchanged.
 */
#include "platform/ini_document.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/text_utils.h"

namespace vantrel {
namespace {

using Readings = std::map<std::pair<std::string, std::string>, std::string>;

// Every value the document answers, by lower-case section and key.
Readings ReadEverything(const IniDocument& document) {
    Readings readings;
    for (const std::string& section : document.SectionNames()) {
        for (const std::string& key : document.Keys(section)) {
            readings[{LowerCase(section), LowerCase(key)}] = document.Value(section, key).value();
        }
    }
    return readings;
}

std::string RandomText(std::mt19937& random, std::string_view alphabet, size_t maxLength) {
    // The length runs from 0 to maxLength inclusive, so empty text is possible.
    std::string text(random() % (maxLength + 1), ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    return text;
}

// Random documents full of brackets, quotes, separators and line breaks: an edit changes the
// entry it names and nothing else, and the saved text reads back the same.
TEST(IniDocument, EditsOnArbitraryTextTouchOnlyTheirEntry) {
    // The fixed seed makes every round reproducible; the round number in failure messages locates
    // a failing case.
    std::mt19937 random(20261212);
    // The explicit length of 16 keeps the embedded NUL, which a view built from the bare literal
    // would stop at.
    const std::string_view noise = std::string_view("[]=;\"' \t\r\nabAB\0\xEF", 16);
    const std::string_view names = "abAB";
    for (int round = 0; round < 400; ++round) {
        IniDocument document(RandomText(random, noise, 60));
        const Readings before = ReadEverything(document);
        const std::string section = RandomText(random, names, 2);
        // The key always starts with 'k', so it is never empty, while the section name may be.
        const std::string key = std::string("k").append(RandomText(random, names, 2));
        const std::string value = RandomText(random, noise, 8);
        const int edit = static_cast<int>(random() % 3);
        switch (edit) {
            case 0: document.SetValue(section, key, value); break;
            case 1: document.DeleteKey(section, key); break;
            default: document.EraseSection(section); break;
        }
        Readings after = ReadEverything(document);
        for (const auto& [where, text] : before) {
            const bool sameSection = where.first == LowerCase(section);
            // Only entries the edit may change are skipped: the named key, or the whole section
            // when erasing.
            if (sameSection && (edit == 2 || where.second == LowerCase(key))) continue;
            EXPECT_EQ(after[where], text) << "round " << round;
        }
        if (edit == 0) {
            EXPECT_TRUE(document.Value(section, key).has_value()) << "round " << round;
        }
        // Saving and reparsing must give exactly the readings of the edited document.
        EXPECT_EQ(ReadEverything(IniDocument(document.Text())), ReadEverything(document)) << "round " << round;
    }
}

}  // namespace
}  // namespace vantrel
