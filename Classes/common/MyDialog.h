#pragma once

#include <functional>
#include <string>

#include "common/DialogTrace.h"
#include "common/StudioLayer.h"

// The framework's dialog, from a studio scene file: "in" opens it, a button (or the back
// key) picks the answer, "out" closes it, and only then does the callback hear the answer.
class MyDialog : public StudioLayer {
  public:
    static constexpr int kZOrder = 600;
    // Answers: the first button (yes, OK) and the second (no, close, the back key).
    static constexpr int kFirstAnswer = 0;
    static constexpr int kSecondAnswer = 1;
    static constexpr int kNoAnswer = -1;

    static const std::string twoBtnPath;
    static const std::string oneBtnPath;
    static const std::string yesName;
    static const std::string noName;
    static const std::string okName;
    static const std::string closeName;
    static const std::string lableName;
    static const std::string bgName;

    using Callback = std::function<void(MyDialog* dialog, int result)>;

    static MyDialog* create(const std::string& message, const std::string& sceneFile);

    MyDialog() = default;
    bool init() override;

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    int getResult() const { return m_result; }
    engine::Node* getBackground() const { return m_background; }

    void show();
    void dismiss();
    void clickBtn(engine::ui::Widget* widget) override;
    // Always true: the back key goes no further while a dialog is shown.
    bool onBack();

    void onEnterTransitionDidFinish() override;

  private:
    void showMessage();
    void setButtonsActive(bool active) { setIsChange(!active); }
    bool buttonsActive() const { return !getIsChange(); }
    void finishClosing();
    void answer(int result, const char* name);

    std::string m_message;
    std::string m_sceneFile;
    Callback m_callback;
    int m_result = kNoAnswer;
    std::string m_answerName = DialogTrace::kNone;  // how the trace tells the answer
    engine::Node* m_background = nullptr;
    bool m_closing = false;
};
