#pragma once
#include <QString>

namespace vantrel {

// The caption without its accelerator marks: "&&" gives "&", a single "&" is dropped, and the
// last character is always kept, even a lone "&".
QString StripAccelerators(const QString& caption);

}  // namespace vantrel
