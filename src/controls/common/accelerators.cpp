/*
 * Removes accelerator marks from a caption by copying it one character at a time, keeping "&&" as
 * a single "&".
 */
#include "controls/common/accelerators.h"

namespace vantrel {

QString StripAccelerators(const QString& caption) {
    QString stripped;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const bool last = i == caption.size() - 1;
        // A final "&" is copied as is, so caption[i + 1] is read only when it exists.
        if (caption[i] != u'&' || last) {
            stripped += caption[i];
        } else if (caption[i + 1] == u'&') {
            stripped += u'&';
            ++i;
        }
    }
    return stripped;
}

}  // namespace vantrel
