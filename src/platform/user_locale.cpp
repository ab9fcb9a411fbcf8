/*
 * Looks up the message locale in the environment, the earliest listed variable winning.
 */
#include "platform/user_locale.h"

#include <cstdlib>

namespace vantrel {

std::string UserMessageLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(variable);
        // A variable set but empty counts as unset.
        if (locale != nullptr && *locale != '\0') return locale;
    }
    return {};
}

}  // namespace vantrel
