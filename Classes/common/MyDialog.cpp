#include "common/MyDialog.h"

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
    setButtonsActive(false);
    KeyBackEvent::getInstance()->addBackEvent([this] { return onBack(); }, this);
    show();
}

// A file without the clip opens at once rather than leaving the player stuck.
void MyDialog::show() {
    if (!playAction("in", [this] { setButtonsActive(true); }))
        setButtonsActive(true);
}

void MyDialog::dismiss() {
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
    if (m_callback)
        m_callback(this, m_result);
    release();
}

void MyDialog::clickBtn(engine::ui::Widget* widget) {
    const std::string& name = widget->getName();
    if (name == okName || name == yesName) {
        m_result = kFirstAnswer;
    } else if (name == noName || name == closeName) {
        m_result = kSecondAnswer;
    } else if (m_result == kNoAnswer) {
        return;
    }
    dismiss();
}

bool MyDialog::onBack() {
    if (buttonsActive()) {
        m_result = kSecondAnswer;
        dismiss();
    }
    return true;
}
