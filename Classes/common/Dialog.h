#pragma once

#include <string>

#include "common/DialogCallback.h"
#include "common/DialogFuncType.h"
#include "engine/render/LayerColor.h"

namespace engine {
class Label;
class Menu;
class Sprite;
}  // namespace engine

// A modal question built in code: a dark veil over the whole screen that swallows every
// touch, and a card that springs open. The answer goes to the callback with the caller's
// number; the dialog has left its parent by then.
class Dialog : public engine::LayerColor {
  public:
    // User data of the menu items: which button was released.
    static constexpr int kPositiveItem = 99;
    static constexpr int kNegativeItem = 1;

    static Dialog* create(const engine::Size& size, int userData, DialogFuncType funcType);

    Dialog() = default;
    bool init(const engine::Size& size, int userData, DialogFuncType funcType);

    void setCallback(DialogCallback* callback) { m_callback = callback; }
    void setFuncType(DialogFuncType type) { m_funcType = type; }
    DialogFuncType getFuncType() const { return m_funcType; }
    void setContentText(const std::string& text);
    void setTitleText(const std::string& text);
    void setPositiveBtnText(const std::string& text);
    void setNegativeBtnText(const std::string& text);

    void onClick(engine::Ref* sender);
    // Yes: close and report positive.
    void onBack();
    // No or OK: close and report negative.
    void dismiss();

    void onEnterTransitionDidFinish() override;

  private:
    void buildCard();
    void buildMenu();
    engine::Label* addCaption(engine::Node* button);
    void refreshPosition();
    void closeAndReport(bool positive);
    // The answer as the trace names it: yes, no, or the one-button dialog's ok.
    const char* answerName(bool positive) const;
    void* userDataPointer() const;

    engine::Size m_size;
    int m_userData = 0;
    DialogFuncType m_funcType = DIALOG_TYPE_DOUBLE;
    DialogCallback* m_callback = nullptr;

    engine::LayerColor* m_area = nullptr;
    engine::Sprite* m_background = nullptr;
    engine::Label* m_title = nullptr;
    engine::Label* m_content = nullptr;
    engine::Menu* m_menu = nullptr;
    engine::Label* m_positiveCaption = nullptr;
    engine::Label* m_negativeCaption = nullptr;
};
