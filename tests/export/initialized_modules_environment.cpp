/*
 * Registers InitializedModules as a global environment that gtest sets up before the tests run.
 */
#include "support/initialized_modules.h"

[[maybe_unused]] static ::testing::Environment* const kInitializedModules =
    ::testing::AddGlobalTestEnvironment(new vantrel::testing::InitializedModules);
