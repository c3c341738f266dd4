#pragma once

#include "engine/render/HeadlessGLContext.h"

namespace test_support {

// Pictures need a GL context; one serves the whole test process and is never shut down:
// shutting EGL down unloads the GL driver, whose few remaining allocations the leak checker
// would then report without a module to name. Null when no context can be made.
inline engine::HeadlessGLContext* sharedGLContext() {
    static engine::HeadlessGLContext* const context = [] {
        auto* made = new engine::HeadlessGLContext();
        return made->init(64, 96) ? made : nullptr;
    }();
    return context;
}

}  // namespace test_support
