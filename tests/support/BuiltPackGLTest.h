#pragma once

// The game's screens on the build's own asset pack with the test process's GL context, so
// pictures load and can be compared or drawn: a temporary writable folder, the scene-file
// kinds, silent audio and the design frame. Frames run at the fixed 1/60 s step.
#include "../unit/platform/TestSupport.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/ScreenTestConditions.h"

namespace test_support {

class BuiltPackGLTest : public GLScreenTest {
  protected:
    void SetUp() override {
        startOn(PELMORA_PACK_DIR);
        engine::FileUtils::getInstance()->setWritablePath(m_writable.path());
    }

    platform_test::TempFolder m_writable;
};

}  // namespace test_support
