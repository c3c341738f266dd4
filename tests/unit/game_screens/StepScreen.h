#pragma once

#include <string>
#include <vector>

#include "ScreensTest.h"
#include "common/BaseStepLayer.h"
#include "common/StudioLayer.h"
#include "engine/ui/Widget.h"

namespace screens_test {

// A studio scene with what the framework looks for: a background, a next button with its
// glow, a button with its own sound, one without, and a short clip.
inline const char* const kStepScene = R"({
  "root": { "name": "root", "size": [640, 960], "children": [
    { "kind": "Sprite", "name": "bg", "picture": "bg.png", "position": [320, 480] },
    { "kind": "Sprite", "name": "btn_next_light", "picture": "button.png", "position": [520, 100] },
    { "kind": "Button", "name": "btn_next", "picture": "button.png", "position": [520, 100] },
    { "kind": "Button", "name": "btn_plain", "picture": "button.png", "position": [150, 300],
      "tracks": { "scale": [ { "frame": 0, "value": [1, 1] }, { "frame": 6, "value": [1.2, 1.2] } ] } },
    { "kind": "Button", "name": "btn_own", "picture": "button.png", "position": [150, 600],
      "children": [ { "name": "Audio", "sound": { "file": "sound/own.mp3" } } ] }
  ] },
  "timeline": { "frameRate": 60, "clips": { "jump": { "start": 0, "end": 6 } } }
})";

// A step screen holding that scene; it records the names of the released buttons.
class StepScreen : public BaseStepLayer {
  public:
    static StepScreen* create() {
        TestPack::get().write("step.csb", kStepScene);
        return engine::createWithInit<StepScreen>();
    }
    bool init() override {
        if (!BaseStepLayer::init())
            return false;
        m_studioLayer = StudioLayer::create("step.csb");
        addChild(m_studioLayer);
        return true;
    }
    void touchEnd(engine::ui::Widget* widget) override { released.push_back(widget->getName()); }
    engine::Node* node(const std::string& name) const { return m_studioLayer->getNodeByName(name); }

    std::vector<std::string> released;
};

}  // namespace screens_test
