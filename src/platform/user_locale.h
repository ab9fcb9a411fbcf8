#pragma once
#include <string>

namespace vantrel {

// The locale messages are shown in, as the C library chooses it: the first non-empty of
// LC_ALL, LC_MESSAGES and LANG; empty when none is set.
std::string UserMessageLocale();

}  // namespace vantrel
