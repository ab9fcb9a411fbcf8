#pragma once
#include <new>

#include "platform/errors.h"
#include "platform/read_warnings.h"

namespace vantrel {

// The readers' exception rule: a reader answers false for a file it cannot read. The project's
// own errors and a failed allocation (a size the system could not give) both mean exactly
// that, and their message is noted as the reason of the refusal; anything else is a fault of
// the program and escapes.
template <typename Read>
bool GuardedRead(Read&& read) {
    try {
        return read();
    } catch (const Error& error) {
        NoteReadRefusal(error.what());
        return false;
    } catch (const std::bad_alloc&) {
        NoteReadRefusal("Out of memory");
        return false;
    }
}

}  // namespace vantrel
