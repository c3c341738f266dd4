#pragma once

#include <string>
#include <vector>

#include "GameBaseScene.h"
#include "ToolSprite.h"
#include "ToolSpriteDelegate.h"
#include "engine/base/Containers.h"
#include "engine/math/Geometry.h"

class BatterDrops;

// The cake batter: a bowl flies in, the ingredients come in two batches beside it, the child
// drags each into the bowl (sugar, flour, two eggs; then milk, butter and the chosen flavour)
// and stirs with the whisk until the batter is smooth; next leads on to the oven.
class MakeScene : public GameBaseScene, public ToolSpriteDelegate {
  public:
    static constexpr int kToolCount = 10;
    // The ingredient of each tool tag, and where it rests in the container.
    static const char* const toolPath[kToolCount];
    static const engine::Vec2 toolPos[kToolCount];
    static constexpr int kEggTag = 2;
    static constexpr int kBlueberryTag = 3;
    static constexpr int kStrawberryTag = 6;
    static constexpr int kWhiskTag = 10;
    // The whisk moves in the bowl at which the batter changes; the last one ends the step.
    static constexpr int kBatterStages[] = {80, 160, 190, 260};

    ENGINE_CREATE_FUNC(MakeScene)
    ~MakeScene() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // The arrivals: the bowl, batch 1 beside it, the hint and the tools switched on, batch 2.
    void MaterialComing1(float dt);
    void MaterialComing2(float dt);
    void MaterialComing3(float dt);
    void MaterialComing4(float dt);
    // Every 0.5 s: brings batch 2 after the first four steps, the whisk after all eight.
    void checkStep(float dt);
    void showHand();

    void onTouchDown(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchMove(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchUp(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchMoveInRect(ToolSprite* tool, engine::Touch* touch, const engine::Rect& rect,
                           int index) override;
    void onTouchMoveOutRect(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchUpInRect(ToolSprite* tool, engine::Touch* touch, const engine::Rect& rect,
                         int index) override;
    void onTouchUpOutRect(ToolSprite* tool, engine::Touch* touch) override;

    void nextStep() override;
    // Yes to either start-over question goes home after a fade.
    void onPositiveClick(void* userData) override;

    engine::Node* getContainer() const { return m_container; }
    engine::Sprite* getBowl() const { return m_bowl; }
    engine::Sprite* getBatter() const { return m_batter; }
    ToolSprite* getWhisk() const { return m_whisk; }
    // The tool of `tag` (also once it has left the list), null when its picture was missing.
    ToolSprite* getTool(int tag) const;
    const engine::Vector<ToolSprite*>& getToolList() const { return m_vTool; }
    const engine::Rect& getBowlRect() const { return m_bowlRect; }
    int getStep() const { return m_istep; }
    int getEggNum() const { return m_iEggNum; }
    int getWhiskMoves() const { return m_whiskMoves; }
    engine::Node* getHandHint() const { return m_hand; }
    engine::Node* getArrowHint() const { return m_arrow; }

  private:
    friend class BatterDrops;

    void initUI();
    void addBackground();
    void addBowl();
    void addTools();
    ToolSprite* makeTool(int tag);
    void addWhisk();
    bool inRecipe(const std::string& name) const;
    engine::Rect bowlRectHere() const;
    // The world point of the bowl's own point (x, y).
    engine::Vec2 onBowl(float x, float y) const;

    void flyIn(int batch);
    void switchTools(bool on);
    void removeHints();
    // The tool's picture while it is held, and what it leaves behind in its place.
    void takeInHand(ToolSprite* tool);
    void putBack(ToolSprite* tool);
    void returnTool(ToolSprite* tool);

    void bringWhisk();
    void moveBowlToCentre();
    void stir();
    void stopStirring();
    void showBatterStage(int stage);
    void endOfStep();
    void celebrate();

    static std::string makePicture(const std::string& name);
    // The end of every ingredient: the sound and the bowl's bounce as it lands, then the tools
    // on again and one more step.
    void finishDrop(const std::string& tool);
    void landInBowl();
    void countStep(const std::string& tool);
    void bounceBowl();
    void setStep(int count, const std::string& tool);
    void dropTool(ToolSprite* tool);

    engine::Node* m_container = nullptr;  // children
    engine::Sprite* m_bowl = nullptr;
    engine::Sprite* m_batter = nullptr;
    ToolSprite* m_whisk = nullptr;
    ToolSprite* m_tools[kToolCount] = {};
    engine::Vector<ToolSprite*> m_vTool;
    engine::Rect m_bowlRect;
    engine::Vec2 m_touchedPlace;
    int m_touchedDepth = 0;
    std::vector<std::string> m_recipe;
    int m_iEggNum = 0;
    int m_istep = 0;
    // Steps of batch 2 whose tool could not be built, counted when batch 2 comes.
    int m_missingLater = 0;
    int m_whiskMoves = 0;
    bool m_stirSoundArmed = true;
    bool m_stirTimerArmed = true;
    bool m_whiskIdle = true;
    bool m_bowlMoved = false;
    bool m_handShown = false;
    engine::Sprite* m_hand = nullptr;   // a child of the container while shown
    engine::Sprite* m_arrow = nullptr;  // a child of the bowl while shown
};
