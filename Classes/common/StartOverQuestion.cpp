/*
 * Builds the two-button question dialog and carries out the move to the home screen. ask places
 * and fills the dialog before adding it to the screen; the answer goes to the given callback.
 */
#include "common/StartOverQuestion.h"

#include "AdapterScreen.h"
#include "SceneManager.h"
#include "common/Dialog.h"
#include "engine/director/Director.h"

namespace {
const engine::Size kDialogSize(517, 452);
}  // namespace

Dialog* StartOverQuestion::ask(engine::Node* screen, DialogCallback* callback, int userData,
                               const std::string& question) {
    Dialog* dialog = Dialog::create(kDialogSize, userData, DIALOG_TYPE_DOUBLE);
    if (!dialog)
        return nullptr;
    AdapterScreen::getInstance()->setExactPosition(dialog, 0, 0, engine::Vec2(0, 0), Left, Bottom);
    dialog->setContentText(question);
    dialog->setPositiveBtnText("");
    dialog->setNegativeBtnText("");
    dialog->setCallback(callback);
    screen->addChild(dialog, kZOrder);
    return dialog;
}

void StartOverQuestion::goHomeAtOnce() {
    engine::Director* director = engine::Director::getInstance();
    // Popping comes first so that the replacement hits the bottom scene; replacing alone would
    // swap just the top one and keep the scenes below it.
    director->popToRootScene();
    director->replaceScene(SceneManager::createHomeScene());
}
