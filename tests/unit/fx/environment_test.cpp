#include "FxTestSupport.h"

namespace {

::testing::Environment* const glEnvironment =
    ::testing::AddGlobalTestEnvironment(new fx_test::GLEnvironment());

}  // namespace
