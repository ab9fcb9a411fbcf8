/*
 * Holds the one process-wide TLoaderHooks, created on first use.
 */
#include "conversion/loader_hooks.h"

namespace vantrel {

TLoaderHooks& LoaderHooks() {
    static TLoaderHooks hooks;
    return hooks;
}

}  // namespace vantrel
