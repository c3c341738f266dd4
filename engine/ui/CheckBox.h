#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

enum class CheckBoxEventType { SELECTED, UNSELECTED };

// A box that flips between selected and unselected on each tap: the cross shows while it is
// selected, over the selected background when there is one. A disabled box is tinted gray.
// Colour and opacity given to the box reach its pictures.
class CheckBox : public Widget {
  public:
    using EventCallback = std::function<void(Ref* sender, CheckBoxEventType type)>;

    static CheckBox* create(const std::string& background = "", const std::string& cross = "",
                            const std::string& backgroundSelected = "");
    bool init() override;
    bool init(const std::string& background, const std::string& cross,
              const std::string& backgroundSelected);
    WidgetKind getWidgetKind() const override { return WidgetKind::CheckBox; }

    void loadTextureBackground(const std::string& file);
    void loadTextureBackgroundSelected(const std::string& file);
    void loadTextureCross(const std::string& file);

    // Changes the look only; the event callback hears taps.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // Called after a tap changed the state (after the touch event listener's "ended").
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

  protected:
    void releaseUpEvent() override;
    void onEnabledChanged() override;
    void onSizeChanged() override;

  private:
    void showState();

    Sprite* m_background = nullptr;  // children
    Sprite* m_backgroundSelected = nullptr;
    Sprite* m_cross = nullptr;
    bool m_hasBackgroundSelected = false;
    bool m_selected = false;
    EventCallback m_eventCallback;
};

}  // namespace engine::ui
