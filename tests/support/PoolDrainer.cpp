// Linked into every test executable: objects a test made with create() and never handed to a
// running scene wait in the autorelease pool; drain it after each test so that one test's
// leftovers neither leak at exit nor live on into the next test.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"

namespace {

class PoolDrainer : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        engine::AutoreleasePool::getInstance()->clear();
    }
};

const bool g_registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PoolDrainer);
    return true;
}();

}  // namespace
