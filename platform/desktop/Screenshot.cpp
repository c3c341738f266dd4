/*
 * Renders the running scene afresh and writes the pixels to a file. Drawing has to come before the
 * read-back, and the image is released only after the save has used it.
 */
#include "platform/desktop/Screenshot.h"

#include <filesystem>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"

namespace desktop {

bool drawAndSaveScreen(engine::GLRenderer& renderer, const std::string& path, std::string& error) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        error = "no scene is running";
        return false;
    }
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A folder that cannot be created is not reported here; the save then fails and sets `error`.
    std::error_code ignored;
    // A bare file name such as "a.png" has no parent folder to create.
    if (!folder.empty())
        std::filesystem::create_directories(folder, ignored);
    renderer.renderFrame(scene);
    engine::Image* image = renderer.readScreen();
    bool saved = image && image->saveToFile(path);
    if (image)
        image->release();
    if (!saved)
        error = "cannot write " + path;
    return saved;
}

}  // namespace desktop
