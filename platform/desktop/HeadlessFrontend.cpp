#include "platform/desktop/Frontends.h"

namespace desktop {

std::unique_ptr<Frontend> createHeadlessFrontend(const Options&, const engine::GLContextAttrs&,
                                                 std::string& error) {
    error = "headless drawing is not available yet";
    return nullptr;
}

}  // namespace desktop
