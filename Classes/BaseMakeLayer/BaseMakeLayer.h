#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/BaseStepLayer.h"
#include "engine/math/Vec2.h"

namespace engine {
class Action;
class FiniteTimeAction;
class Node;
}  // namespace engine
class DistanceToTarget;
class DragFall;
class LQComponent;
class MoveHideShade;
class OperateListner;
class TimerChangeComponent;

// The bowl screens of the cookie dough and the fruit-tart filling. The bowl flies in, every
// ingredient the subclass makes pourable is counted as it pours, and when all are in, the
// bowl moves to its mixing place and the spoon comes. The mixture, its mix action and the
// stirring sound run only while the finger moves the spoon in the bowl: they pause at once
// when the finger lifts, and 0.2 s after the last move the spoon could follow when the finger
// rests or moves outside the stirring area; the next such move goes on. Each stage takes
// 1.5 s of that stirring. After the last stage the spoon leaves, the bowl takes its final
// pose, and the subclass moves on.
class BaseMakeLayer : public BaseStepLayer {
  public:
    static constexpr const char* kFlyInSound = "sound/general/ingredients_fly_in.mp3";
    static constexpr float kStageSeconds = 1.5f;
    static constexpr int kMixActionTag = 2222;
    static constexpr int kBowlRimZOrder = 501;

    ~BaseMakeLayer() override;

    virtual engine::Action* getMixAction() const { return m_mixAction; }
    // Runs on the mixture while the player stirs and pauses with the finger.
    virtual void setMixAction(engine::Action* action);
    // Loads the step's scene file as its studio scene; `stagePictures` are the mixture's stages.
    virtual void inintNecessary(const std::string& sceneFile,
                                const std::vector<std::string>& stagePictures);
    virtual void mixEnd(engine::Node* node, LQComponent* component, OperateListner* listener);
    virtual void fallEnd(engine::Node* node, LQComponent* component, OperateListner* listener);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void touchEnd(engine::ui::Widget* widget) override;

    // Counted even for a null node, which simply gets no component.
    DragFall* createDraOperate(engine::Node* node);
    void showNode(const std::string& name, int direction, float delay);
    void showSpoon();
    void scaleBowl() {}
    void scaleBackBowl() {}

    int getPouredCount() const { return m_pouredCount; }
    int getExpectedCount() const { return m_expectedCount; }
    TimerChangeComponent* getMixtureTimer() const { return m_mixtureTimer; }
    MoveHideShade* getSpoonMover() const { return m_spoonMover; }

  protected:
    // A container flies in from the lower right; it can be poured once it is there, when
    // `arrived` runs too.
    void flyInContainer(DragFall* fall, std::function<void()> arrived);
    // The finger's drag hint from an ingredient to the bowl along `path` (in the finger's
    // parent's space), with the marker "down", repeated until the prompt stops.
    void startDragHint(const std::vector<engine::Vec2>& path);
    // A poured container waits, turns upright while it leaves to the right, and goes.
    void sendContainerAway(engine::Node* container, float wait);
    // A drop of vanilla falls into the bowl (run by the in-bowl node).
    static engine::FiniteTimeAction* vanillaDrop();

    // Moves the node of that name into its timeline pose; a node without the pose stays put.
    void moveToPose(const std::string& name, const std::string& pose, float duration);

    // How far the spoon turns as it reaches the bowl, in degrees.
    float m_spoonTilt = 0.0f;

  private:
    void flyIn(const std::string& name, int direction);
    void flyInBowl();
    void pulse(const std::string& name);
    void moveBowl(const std::string& pose, float duration);
    void spoonArrived();
    void approachBowl(OperateListner* listener);
    void startStirring(OperateListner* approachListener);
    void showStirringPictures();
    void stir();
    void watchForStillFinger();
    void pauseStirring();

    engine::Action* m_mixAction = nullptr;  // retained
    bool m_mixActionStarted = false;
    int m_pouredCount = 0;
    int m_expectedCount = 0;
    MoveHideShade* m_spoonMover = nullptr;        // owned by the spoon
    DistanceToTarget* m_spoonDistance = nullptr;  // owned by the spoon
    bool m_measuringDistance = false;
    TimerChangeComponent* m_mixtureTimer = nullptr;  // owned by "mixLayer"
    engine::Vec2 m_spoonCheckPoint{0.2f, 0.2f};
    std::vector<std::string> m_stagePictures;
};
