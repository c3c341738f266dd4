/*
 * Runs a modal question from opening to answer. Entering the stage locks the buttons, registers
 * the back key and plays the opening clip, whose end unlocks them. A button or the back key stores
 * the result and calls dismiss, which locks the buttons again and plays the closing clip. Only
 * after that clip, or at once if it is missing, is the dialog removed and the callback told the
 * result.
 */
#include "common/MyDialog.h"

#include "common/DialogTrace.h"
#include "common/KeyBackEvent.h"
#include "engine/studio/Timeline.h"
#include "engine/ui/Text.h"

const std::string MyDialog::twoBtnPath = "pop_yesno.csb";
const std::string MyDialog::oneBtnPath = "pop_ok.csb";
const std::string MyDialog::yesName = "btn_yes";
const std::string MyDialog::noName = "btn_no";
const std::string MyDialog::okName = "btn_ok";
const std::string MyDialog::closeName = "btn_close";
const std::string MyDialog::lableName = "pop_Text";
const std::string MyDialog::bgName = "popup_bg";

namespace {
const engine::Size kBitmapTextBox(380, 130);
}  // namespace

MyDialog* MyDialog::create(const std::string& message, const std::string& sceneFile) {
    auto* dialog = new MyDialog();
    dialog->m_message = message;
    dialog->m_sceneFile = sceneFile;
    // The message and scene file are set before init, which loads the file and fills in the text.
    if (dialog->init()) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool MyDialog::init() {
    if (!StudioLayer::init() || !initWithFile(m_sceneFile))
        return false;
    setLocalZOrder(kZOrder);
    showMessage();
    m_background = getNodeByName(bgName);
    return true;
}

void MyDialog::showMessage() {
    engine::Node* node = getNodeByName(lableName);
    // The text node may be a bitmap font or a plain text, each with its own setup; if the node is
    // neither or is absent, the message is not shown and init still succeeds.
    if (auto* bitmapText = dynamic_cast<engine::ui::TextBMFont*>(node)) {
        bitmapText->setTextAreaSize(kBitmapTextBox);
        bitmapText->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
        bitmapText->setString(m_message);
    } else if (auto* text = dynamic_cast<engine::ui::Text*>(node)) {
        text->setFontName("Verdana");
        // Scene files carry no text alignment; a question reads best centred on the card.
        text->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
        text->setString(m_message);
    }
}

void MyDialog::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    // Locked until the opening clip ends, so an early tap or back press cannot answer.
    setButtonsActive(false);
    KeyBackEvent::getInstance()->addBackEvent([this] { return onBack(); }, this);
    DialogTrace::shown(m_message);
    show();
}

// A file without the clip opens at once rather than leaving the player stuck.
void MyDialog::show() {
    if (!playAction("in", [this] { setButtonsActive(true); }))
        setButtonsActive(true);
}

void MyDialog::dismiss() {
    // The flag is never reset, so a second call cannot play the closing clip or run the callback
    // again. A dismiss without any answer reports kNoAnswer, -1.
    if (m_closing)
        return;
    m_closing = true;
    setButtonsActive(false);
    if (!playAction("out", [this] { finishClosing(); }))
        finishClosing();
}

// The callback may replace the scene: the dialog has left it and stays alive until the
// callback returns.
void MyDialog::finishClosing() {
    setButtonsActive(false);
    retain();
    removeFromParent();
    DialogTrace::answered(m_message, m_answerName);
    if (m_callback)
        m_callback(this, m_result);
    release();
}

void MyDialog::clickBtn(engine::ui::Widget* widget) {
    const std::string& name = widget->getName();
    if (name == okName || name == yesName) {
        answer(kFirstAnswer, name == okName ? DialogTrace::kOk : DialogTrace::kYes);
    } else if (name == noName || name == closeName) {
        answer(kSecondAnswer, name == noName ? DialogTrace::kNo : DialogTrace::kClose);
    } else if (m_result == kNoAnswer) {
        // Another widget is ignored while there is no answer; once there is one, it only dismisses
        // and keeps that answer.
        return;
    }
    dismiss();
}

bool MyDialog::onBack() {
    // While a clip has the buttons locked, the key press is swallowed without an answer.
    if (buttonsActive()) {
        answer(kSecondAnswer, DialogTrace::kBack);
        dismiss();
    }
    return true;
}

void MyDialog::answer(int result, const char* name) {
    m_result = result;
    m_answerName = name;
}
