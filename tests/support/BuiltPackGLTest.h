#pragma once

// The game's screens on the build's own asset pack with the test process's GL context, as a
// test fixture: a run on the pack (PackRun) with a temporary writable folder of its own.
// Frames run at the fixed 1/60 s step.
#include <gtest/gtest.h>

#include "../unit/platform/TestSupport.h"
#include "engine/director/Director.h"
#include "tests/support/PackRun.h"

namespace test_support {

class BuiltPackGLTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_run.start(m_writable.path())); }
    void TearDown() override { m_run.stop(); }

    static engine::Director* director() { return engine::Director::getInstance(); }

    platform_test::TempFolder m_writable;
    PackRun m_run;
};

}  // namespace test_support
