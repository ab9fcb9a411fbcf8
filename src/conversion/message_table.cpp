/*
 * Keeps the one writable message table behind the read-only LanguageMessages reference. The loader
 * fills it through kMessages, a list of name, member pointer and English default expanded from the
 * same macro as the struct's fields. TLanguageMessagesScope swaps the whole table.
 */
#include "conversion/message_table.h"

#include <string_view>

#include "conversion/message_format.h"
#include "conversion/script/language_file.h"
#include "platform/ini_file.h"

namespace vantrel {

namespace {

TLanguageMessages loadedMessages;

struct MessageEntry {
    std::string_view name;
    std::string TLanguageMessages::*text;
    std::string_view english;
};

constexpr MessageEntry kMessages[] = {
#define VANTREL_MESSAGE_ENTRY(name, english) {#name, &TLanguageMessages::name, english},
    VANTREL_LANGUAGE_MESSAGES(VANTREL_MESSAGE_ENTRY)
#undef VANTREL_MESSAGE_ENTRY
};

bool IsSectionName(std::string_view name) { return name.starts_with("Section"); }

}  // namespace

const TLanguageMessages& LanguageMessages = loadedMessages;

void LoadLanguageMessages(const std::string& iniFileName) {
    const TIniFile ini(iniFileName, LanguageFileCodePage(iniFileName));
    const std::string section = LanguageMessages.SectionMessages;
    for (const auto& entry : kMessages) {
        if (IsSectionName(entry.name)) continue;
        std::string& current = loadedMessages.*entry.text;
        // The key and the fallback are the text in force, not the English default, so a missing
        // key leaves the message as it is.
        std::string translated = ini.ReadString(section, current, current);
        // Example: a value with one "%s" replaces "%s Sec.", while a value with "%d" there is
        // dropped.
        if (FormatConversions(translated) == FormatConversions(entry.english)) current = std::move(translated);
    }
}

TLanguageMessagesScope::TLanguageMessagesScope(const TLanguageMessages& messages) : saved_(loadedMessages) {
    loadedMessages = messages;
}

TLanguageMessagesScope::~TLanguageMessagesScope() { loadedMessages = saved_; }

}  // namespace vantrel
