#pragma once
#include <cstdint>

#include "imaging/io/zozozud_io.h"

namespace vantrel {

// Runs an operation's body and then the component's finish event, also when the body raises
// (the exception then goes on to the caller).
template <typename Body>
int32_t IERunThenFinish(TZozozUdIO& io, Body body) {
    int32_t result = 0;
    try {
        result = body();
    } catch (...) {
        io.DoFinishWork();
        throw;
    }
    io.DoFinishWork();
    return result;
}

}  // namespace vantrel
