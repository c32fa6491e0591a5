// The one start-up of the tests over every class a description can create: every library
// started before the first test (the names table and the save-and-reload sweep alike), and
// stopped after the last.

#include "tests/support/descriptions/EveryLibrary.h"

#include <gtest/gtest.h>

namespace {

class TDescriptionsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { StartEveryLibrary(); }
    void TearDown() override { StopEveryLibrary(); }
};

[[maybe_unused]] ::testing::Environment* const kDescriptionsEnvironment =
    ::testing::AddGlobalTestEnvironment(new TDescriptionsEnvironment);

} // namespace
