/*
 * Drives two kinds of dialog with taps and back presses and checks what comes out: the callback,
 * the trace lines and whether the dialog has left the scene. DialogTest starts a scene with an
 * empty layer, and its helpers open a dialog, wait for the card to spring open and find a button
 * by its number. MyDialogTest reuses that scene for dialogs created from a scene file. Answers
 * come after the closing animation, so the tests run more frames between the tap and the final
 * check.
 */
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ScreensTest.h"
#include "common/Dialog.h"
#include "common/MyDialog.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Text.h"

using screens_test::ScreensTest;

namespace {

// Every answer as "positive 101" or "negative 103".
class AnswerRecorder : public DialogCallback {
  public:
    void onNegativeClick(void* userData) override { record("negative", userData); }
    void onPositiveClick(void* userData) override { record("positive", userData); }
    std::vector<std::string> answers;

  private:
    void record(const char* kind, void* userData) {
        // The user data is a plain number carried in the pointer value, so it is cast back to an
        // integer and never dereferenced.
        answers.push_back(std::string(kind) + " " +
                          std::to_string(reinterpret_cast<intptr_t>(userData)));
    }
};

// The dialog lines of the trace, as "dialog MESSAGE [USER_DATA]" and "answer MESSAGE RESULT".
class DialogLines {
  public:
    // The sink captures this object, so the recorder has to be built before the dialog whose
    // opening line is wanted and stay alive while the frames run.
    DialogLines() {
        engine::setTraceSink([this](const std::string& event, const engine::TraceFields& fields) {
            if (event != "dialog" && event != "answer")
                return;
            std::string line = event;
            // Values are joined in the order of the fields, without their names: a message "Start
            // over?" and the number 101 give "dialog Start over? 101".
            for (const auto& field : fields)
                line += " " + field.second;
            lines.push_back(line);
        });
    }
    // Without this the sink would keep pointing at a dead object. The table tests build a recorder
    // inside the loop, so each row starts with no lines.
    ~DialogLines() { engine::setTraceSink(nullptr); }
    std::vector<std::string> lines;
};

class DialogTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        m_scene = runWith(engine::Layer::create());
    }
    Dialog* open(int userData, DialogFuncType type) {
        Dialog* dialog = Dialog::create(engine::Size(517, 452), userData, type);
        // Handed over as a raw pointer: the recorder belongs to the fixture, so it is still there
        // in the later frames when the dialog answers.
        dialog->setCallback(&m_recorder);
        m_scene->addChild(dialog);
        seconds(0.6f);  // the card has sprung open
        return dialog;
    }
    // Searches the whole tree under the dialog and returns the last menu item with this number, or
    // null if there is none. tap() reads its node directly, so a button that may be absent has to
    // be checked first.
    static engine::MenuItem* item(Dialog* dialog, int userData) {
        engine::MenuItem* found = nullptr;
        visit(dialog, [&](engine::Node* node) {
            if (auto* menuItem = dynamic_cast<engine::MenuItem*>(node);
                menuItem && menuItem->getUserData() == userData)
                found = menuItem;
        });
        return found;
    }
    template <typename Visitor>
    static void visit(engine::Node* node, const Visitor& visitor) {
        visitor(node);
        for (engine::Node* child : node->getChildren())
            visit(child, visitor);
    }

    engine::Scene* m_scene = nullptr;
    AnswerRecorder m_recorder;
};

TEST_F(DialogTest, TheTraceHearsTheQuestionAndTheButtonThatAnswersIt) {
    const struct {
        DialogFuncType type;
        std::string button, result;
    } table[] = {{DIALOG_TYPE_DOUBLE, "btn_yes", "yes"},
                 {DIALOG_TYPE_DOUBLE, "btn_no", "no"},
                 {DIALOG_TYPE_SINGLE, "btn_ok", "ok"}};
    for (const auto& row : table) {
        DialogLines trace;
        Dialog* dialog = Dialog::create(engine::Size(517, 452), 101, row.type);
        dialog->setContentText("Start over?");
        m_scene->addChild(dialog);
        seconds(0.6f);
        engine::Node* button = nullptr;
        visit(dialog, [&](engine::Node* node) {
            if (node->getName() == row.button)
                button = node;
        });
        ASSERT_NE(button, nullptr) << row.button;
        tap(button);
        seconds(1.0f);
        // The code-built question also names its caller's number.
        EXPECT_EQ(trace.lines, (std::vector<std::string>{"dialog Start over? 101",
                                                         "answer Start over? " + row.result}))
            << row.button;
    }
}

TEST_F(DialogTest, TwoQuickTapsOnYesAnswerOnce) {
    Dialog* dialog = open(102, DIALOG_TYPE_DOUBLE);
    dialog->retain();  // kept to look at after it has left
    engine::MenuItem* yes = item(dialog, Dialog::kPositiveItem);
    ASSERT_NE(yes, nullptr);
    tap(yes);
    // This tap comes two frames after the first began, while the card is still closing, and must
    // not lead to a second answer.
    tap(yes);
    EXPECT_TRUE(m_recorder.answers.empty()) << "the card is still closing";
    seconds(1.0f);
    EXPECT_EQ(m_recorder.answers, std::vector<std::string>{"positive 102"});
    EXPECT_EQ(dialog->getParent(), nullptr) << "the dialog has left before answering";
    dialog->release();
}

// The only button is the negative item, so the caller hears onNegativeClick(). In MyDialog the ok
// button gives kFirstAnswer instead, the same as yes.
TEST_F(DialogTest, TheOkButtonOfAOneButtonDialogAnswersNegative) {
    Dialog* dialog = open(10086, DIALOG_TYPE_SINGLE);
    EXPECT_EQ(item(dialog, Dialog::kPositiveItem), nullptr) << "no yes button";
    tap(item(dialog, Dialog::kNegativeItem));
    seconds(1.0f);
    EXPECT_EQ(m_recorder.answers, std::vector<std::string>{"negative 10086"});
}

TEST_F(DialogTest, TwoDialogsOfOneScreenAreToldApartByTheirNumber) {
    Dialog* first = open(101, DIALOG_TYPE_DOUBLE);
    tap(item(first, Dialog::kNegativeItem));
    seconds(1.0f);
    Dialog* second = open(103, DIALOG_TYPE_DOUBLE);
    tap(item(second, Dialog::kPositiveItem));
    seconds(1.0f);
    EXPECT_EQ(m_recorder.answers, (std::vector<std::string>{"negative 101", "positive 103"}));
}

TEST_F(DialogTest, TheVeilKeepsTouchesFromTheScreenBelow) {
    int touchesBelow = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++touchesBelow;
        return true;
    };
    // With scene graph priority the node drawn on top is asked first. This listener hangs on the
    // scene's first child and the dialog is added later, so a touch counted here would mean the
    // dialog let it through.
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        below, m_scene->getChildren().at(0));
    Dialog* dialog = open(101, DIALOG_TYPE_DOUBLE);
    // This point is beside the card: 517 wide and centred in 640, it begins at x = (640 - 517) / 2
    // = 61.5.
    engine::input::touchBegan(engine::Vec2(20, 20));
    frame();
    engine::input::touchEnded(engine::Vec2(20, 20));
    frame();
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_EQ(dialog->getParent(), m_scene) << "a tap beside the card does not close it";
}

TEST_F(DialogTest, TheCardOpensOnTheCentreOfTheDesignFrame) {
    // SetUp() has already started a scene in the default frame. The director is reset, the frame
    // changed and a new scene run before the dialog is created, and m_scene must be replaced too
    // because open() adds the dialog to it.
    director()->reset();
    useFrame(1080, 1920);
    m_scene = runWith(engine::Layer::create());
    Dialog* dialog = open(101, DIALOG_TYPE_DOUBLE);
    // The button's parent is the menu and the menu's parent is the card; a node added between them
    // would break this walk.
    engine::Node* card = item(dialog, Dialog::kNegativeItem)->getParent()->getParent();
    const engine::Vec2 centre = card->convertToWorldSpaceAR(engine::Vec2());
    EXPECT_NEAR(centre.x, 320, 0.5);
    EXPECT_NEAR(centre.y, 480 + 88.89, 0.5);
    // Scale 1 shows that the opening spring has settled within the 0.6 s that open() waits.
    EXPECT_NEAR(card->getScale(), 1.0f, 0.01f);
}

// The dialog must leave the scene by the same tap even when nobody is there to receive the answer.
TEST_F(DialogTest, WithoutACallbackTheDialogJustCloses) {
    Dialog* dialog = Dialog::create(engine::Size(517, 452), 101, DIALOG_TYPE_DOUBLE);
    dialog->retain();
    m_scene->addChild(dialog);
    seconds(0.6f);
    tap(item(dialog, Dialog::kPositiveItem));
    seconds(1.0f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
}

// --- MyDialog -------------------------------------------------------------------------------

class MyDialogTest : public DialogTest {
  protected:
    // Runs a single frame, so the dialog is returned while "in" is still playing. Tests that tap a
    // button wait 0.5 s first, 30 frames against the 18 of the 0.3 s animation.
    MyDialog* show(const std::string& file) {
        MyDialog* dialog = MyDialog::create("Are you sure you want to reset?", file);
        EXPECT_NE(dialog, nullptr);
        dialog->setCallback([this](MyDialog*, int result) { m_results.push_back(result); });
        m_scene->addChild(dialog);
        frame();
        return dialog;
    }
    std::vector<int> m_results;
};

TEST_F(MyDialogTest, BackWhileOpeningIsConsumedAndDoesNothing) {
    int screenBackPresses = 0;
    // Counts the presses that get past the dialog to the screen below. The handler is static and
    // refers to a local of this test, so TearDown() clears it.
    BaseStepLayer::keyBack = [&] {
        ++screenBackPresses;
        return true;
    };
    auto* screen = engine::createWithInit<BaseStepLayer>();
    m_scene->addChild(screen);
    MyDialog* dialog = show(MyDialog::twoBtnPath);
    dialog->retain();  // kept to look at after it has left
    backKey();         // "in" lasts 0.3 s
    // The opening is over after this, so a press that had only been postponed would show up as an
    // answer in the checks below.
    seconds(0.6f);
    EXPECT_EQ(screenBackPresses, 0) << "the dialog above took the press";
    EXPECT_TRUE(m_results.empty());
    EXPECT_EQ(dialog->getResult(), MyDialog::kNoAnswer);
    EXPECT_EQ(dialog->getParent(), m_scene);

    backKey();  // now the buttons are active: back means the second answer
    seconds(0.6f);
    EXPECT_EQ(m_results, std::vector<int>{MyDialog::kSecondAnswer});
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(screenBackPresses, 0);
    dialog->release();
}

TEST_F(MyDialogTest, ButtonsAnswerByNameAfterTheCloseAnimation) {
    struct Case {
        std::string file, button;
        int result;
    };
    const Case cases[] = {{MyDialog::twoBtnPath, MyDialog::yesName, MyDialog::kFirstAnswer},
                          {MyDialog::twoBtnPath, MyDialog::noName, MyDialog::kSecondAnswer},
                          {MyDialog::oneBtnPath, MyDialog::okName, MyDialog::kFirstAnswer}};
    for (const Case& c : cases) {
        // The cases share the fixture's list, and an old result would spoil both the empty check
        // and the final comparison.
        m_results.clear();
        MyDialog* dialog = show(c.file);
        seconds(0.5f);
        engine::Node* button = dialog->getNodeByName(c.button);
        ASSERT_NE(button, nullptr) << c.file << " " << c.button;
        tap(button);
        tap(button);
        EXPECT_TRUE(m_results.empty()) << "the answer waits for \"out\"";
        seconds(0.6f);
        EXPECT_EQ(m_results, std::vector<int>{c.result}) << c.file << " " << c.button;
    }
}

TEST_F(MyDialogTest, TheTraceHearsTheQuestionAndHowItWasAnswered) {
    // An empty button name stands for the back key. The callback gets kSecondAnswer for back as
    // well as for the no button, but the trace reports back with its own word.
    const struct {
        std::string file, button, result;
    } table[] = {{MyDialog::twoBtnPath, MyDialog::yesName, "yes"},
                 {MyDialog::twoBtnPath, "", "back"},
                 {MyDialog::oneBtnPath, MyDialog::okName, "ok"}};
    for (const auto& row : table) {
        DialogLines trace;
        MyDialog* dialog = show(row.file);
        seconds(0.5f);
        if (row.button.empty())
            backKey();
        else
            tap(dialog->getNodeByName(row.button));
        seconds(0.6f);
        const std::string message = "Are you sure you want to reset?";
        EXPECT_EQ(trace.lines, (std::vector<std::string>{"dialog " + message,
                                                         "answer " + message + " " + row.result}))
            << row.file << " " << row.result;
    }
}

TEST_F(MyDialogTest, TheMessageGoesIntoThePopText) {
    MyDialog* dialog = show(MyDialog::oneBtnPath);
    // The cast gives null both for a missing node and for one that is not a Text, so one assertion
    // covers both.
    auto* text = dynamic_cast<engine::ui::Text*>(dialog->getNodeByName(MyDialog::lableName));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Are you sure you want to reset?");
    EXPECT_EQ(text->getFontName(), "Verdana");
}

}  // namespace
