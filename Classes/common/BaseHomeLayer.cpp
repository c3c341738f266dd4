/*
 * Answers the back key with a two-button question, and on its first answer switches event dispatch
 * off and ends the process half a second later. Another answer changes nothing here.
 */
#include "common/BaseHomeLayer.h"

#include "common/MyDialog.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"

namespace {
constexpr float kExitDelaySeconds = 0.5f;
}  // namespace

bool BaseHomeLayer::onBack() {
    MyDialog* dialog =
        MyDialog::create("Are you sure you want to exit this game?", MyDialog::twoBtnPath);
    // Without a dialog, or while the layer belongs to no scene, no question appears, yet the key
    // is still reported as handled.
    if (dialog && getScene()) {
        dialog->setCallback([this](MyDialog*, int result) {
            if (result == MyDialog::kFirstAnswer)
                exitSoon();
        });
        getScene()->addChild(dialog);
    }
    return true;
}

// Nothing may be tapped while the game winds down.
void BaseHomeLayer::exitSoon() {
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(false);
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kExitDelaySeconds),
                                 engine::CallFunc::create([] { engine::Device::exitProcess(0); })));
}
