#pragma once

#include "BaseLayer.h"
#include "engine/base/Containers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {
class MenuItem;
class ParticleSystem;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

class KDGridView;

// The first cake screen: a strip of five cake flavours sweeps past; the child taps one, it hops
// and sparkles, the flavour is remembered for the later cake screens, and the next button leads
// on to the batter.
class SelectLayer : public BaseLayer {
  public:
    static constexpr int kFlavourCount = 5;
    static const char* const tastPath[kFlavourCount];
    static constexpr int kNextButtonTag = 100;

    ENGINE_CREATE_FUNC(SelectLayer)
    ~SelectLayer() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void typeItemClick(int gridTag, engine::MenuItem* item, int index);
    void touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void onKeyReleasedCallBack(engine::KeyCode code, engine::Event* event) override;
    void onNegativeClick(void* userData) override;
    void onPositiveClick(void* userData) override;

    KDGridView* getGrid() const { return m_grid; }
    engine::ui::Button* getNextButton() const { return m_nextButton; }
    const engine::Vector<engine::Sprite*>& getPictures() const { return m_pictures; }
    engine::Sprite* getHint() const { return m_hint; }
    engine::ParticleSystem* getSparkle() const { return m_knifeParticle; }
    int getChosenIndex() const { return m_chosenIndex; }

  private:
    void initData();
    void initUI();
    void addBackground();
    void addStrip();
    void addNextButton();
    void addBrandLabels();
    void chooseAction();
    void fontAction();
    void showTap();
    void sendHintAway();

    engine::Vector<engine::Sprite*> m_pictures;
    engine::Sprite* m_background = nullptr;  // children
    KDGridView* m_grid = nullptr;
    engine::ui::Button* m_nextButton = nullptr;
    engine::Sprite* m_hint = nullptr;
    engine::ParticleSystem* m_knifeParticle = nullptr;  // retained
    engine::MenuItem* m_selectedItem = nullptr;         // a child of the strip while chosen
    int m_chosenIndex = -1;
};
