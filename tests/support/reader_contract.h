#pragma once
#include <gtest/gtest.h>

#include <exception>

#include "platform/errors.h"
#include "platform/picture_limits.h"

namespace vantrel::testing {

// The contract of a reader on hostile input: it refuses the input by answering false or by
// raising the library's Error, or it accepts it and leaves a picture of at least 1 x 1 within
// the picture limits. Another exception, or an accepted picture outside the limits, breaks it.
// `read` calls the reader and answers its result; `picture` is what it reads into.
template <class Read, class Picture>
::testing::AssertionResult KeepsTheReaderContract(Read&& read, const Picture& picture) {
    bool accepted = false;
    try {
        accepted = read();
    } catch (const Error&) {
        return ::testing::AssertionSuccess();
    } catch (const std::exception& other) {
        return ::testing::AssertionFailure() << "raised an exception that is not the library's: " << other.what();
    }
    if (accepted && !PictureBytes(picture.Width(), picture.Height(), 1)) {
        return ::testing::AssertionFailure() << "accepted a picture of " << picture.Width() << " x "
                                             << picture.Height() << ", outside the limits";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vantrel::testing
