#pragma once

namespace vantrel {

// Deletes the batch converter's history logs (History/*.txt in the per-user folder) and the
// saved batch list "~templist.tmp" beside them; files that are already gone are no fault.
void ClearHistory();

}  // namespace vantrel
