/*
 * BeginUpdate fires OnChanging only when it opens the outermost bracket, and EndUpdate fires
 * OnChange only when it closes that bracket, so nested brackets notify once each way.
 */
#include "engine/text/cn_persistent.h"

#include <stdexcept>

namespace vantrel {

void TCnPersistent::BeginUpdate() {
    if (!IsUpdating()) Changing();
    ++updateCount_;
}

void TCnPersistent::EndUpdate() {
    if (!IsUpdating()) throw std::logic_error("Unpaired TCnPersistent.EndUpdate");
    if (--updateCount_ == 0) Changed();
}

void TCnPersistent::Changing() {
    if (!IsUpdating() && OnChanging) OnChanging(*this);
}

void TCnPersistent::Changed() {
    if (!IsUpdating() && OnChange) OnChange(*this);
}

}  // namespace vantrel
