#pragma once
#include <gtest/gtest.h>

#include "conversion/startup.h"

namespace vantrel::testing {

// Starts the modules once for the whole test executable, as the programs do at start.
class InitializedModules : public ::testing::Environment {
public:
    void SetUp() override { InitializeModules(); }
};

}  // namespace vantrel::testing
