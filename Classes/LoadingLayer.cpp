/*
 * Shows a pulsing text, waits, then replaces itself with the home scene, starts the music and sets
 * the shared back key handler. Two independent actions drive it: the text's endless fade and the
 * layer's single delay, which ends in enCallBack. The handler is static and outlives the layer, so
 * it gets what it needs from the director.
 */
#include "LoadingLayer.h"

#include "SceneManager.h"
#include "common/MyDialog.h"
#include "common/SoundPlayer.h"
#include "common/systemfunction/STSystemFunction.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/render/Label.h"
#include "engine/render/TransitionFade.h"

namespace {
constexpr float kFontSize = 40.0f;
constexpr float kStartOverFadeSeconds = 0.8f;
}  // namespace

bool LoadingLayer::init() {
    if (!BaseStepLayer::init())
        return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Label* text = engine::Label::createWithSystemFont("加载中", "Verdana", kFontSize);
    text->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    addChild(text);
    text->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.75f), engine::FadeIn::create(0.5f))));
    // Runs on the layer, not on the text, whose endless fade would never reach a following step.
    runAction(engine::Sequence::create(engine::DelayTime::create(kShowSeconds),
                                       engine::CallFunc::create([this] { enCallBack(); })));
    return true;
}

void LoadingLayer::enCallBack() {
    engine::Director::getInstance()->replaceScene(SceneManager::createHomeScene());
    // Nothing waits for the news panel; the device shows it when it can.
    STSystemFunction().showNewsBlast(0);
    SoundPlayer::getInstance()->playBackGroundMusic("sound/Kids Fun.mp3");
    installBackKey();
}

void LoadingLayer::installBackKey() {
    BaseStepLayer::keyBack = askToStartOver;
}

// The back key of every step screen: start over from a fresh home screen?
bool LoadingLayer::askToStartOver() {
    engine::Director* director = engine::Director::getInstance();
    MyDialog* dialog = MyDialog::create("你想要重新开始吗?", MyDialog::twoBtnPath);
    if (dialog && director->getRunningScene()) {
        dialog->setCallback([](MyDialog*, int result) {
            // Any answer but the first leaves the scenes as they are.
            if (result != MyDialog::kFirstAnswer)
                return;
            engine::Director* director = engine::Director::getInstance();
            // Unwinds the stack first, because replaceScene swaps just the top scene: with three
            // stacked, two are popped and the last is replaced, leaving home alone.
            director->popToRootScene();
            director->replaceScene(engine::TransitionFade::create(
                kStartOverFadeSeconds, SceneManager::createHomeScene(), engine::Color3B::WHITE));
        });
        director->getRunningScene()->addChild(dialog);
    }
    return true;
}
