#pragma once
#include <string>
#include <vector>

class QListWidget;

namespace vantrel {

// Appends the entries to a list, each with its full text as its tip (for entries too long to
// show whole).
void AddListEntries(QListWidget& list, const std::vector<std::string>& entries);

}  // namespace vantrel
