/*
 * Keeps one flag per thread, returned by reference so callers can set and clear it.
 */
#include "platform/read_cut_short.h"

namespace vantrel {

bool& LastReadCutShort() {
    thread_local bool cutShort = false;
    return cutShort;
}

}  // namespace vantrel
