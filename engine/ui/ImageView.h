#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

// A picture as a widget. Without a size set from outside it takes the picture's size; with
// one, the picture is stretched over it.
class ImageView : public Widget {
  public:
    static ImageView* create(const std::string& file = "");
    bool init() override;
    bool init(const std::string& file);
    WidgetKind getWidgetKind() const override { return WidgetKind::ImageView; }

    // A missing file is logged and leaves the view without a picture.
    void loadTexture(const std::string& file);
    // The inner sprite; a picture set on it directly shows at once.
    Sprite* getVirtualRenderer() const { return m_picture; }

  protected:
    void onSizeChanged() override;

  private:
    Sprite* m_picture = nullptr;  // a child
};

}  // namespace engine::ui
