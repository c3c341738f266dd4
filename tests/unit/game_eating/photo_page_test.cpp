// The photo page over an eating screen: the picture of the table without its buttons, shown
// upright over the page's container, the touches while it comes and goes, the album and the
// e-mail, and what happens without storage or without a part of the page.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "EatLayer/AblumLayer.h"
#include "EatLayer/EatLayer.h"
#include "PartyTest.h"
#include "engine/platform/Device.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace {

namespace fs = std::filesystem;
using eating_test::EatingTest;
using eating_test::PartyTest;
using eating_test::TraceLines;
using engine::Color4B;
using engine::Vec2;

// The colours differ by far more than the tolerance of near(), so each part of the scene can be
// told apart in a photo by its colour alone.
const Color4B kGreen(0, 200, 0, 255);
const Color4B kYellow(230, 230, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

// A picture of two halves, `top` above `bottom`, written as a PNG.
std::string pictureFile(const std::string& path, int width, int height, Color4B top,
                        Color4B bottom) {
    // Four bytes per pixel, with the sizes widened before multiplying so that the product is not
    // computed in int.
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        // Row 0 is the top of the picture. With a height of 960, rows 0 to 479 take the first
        // colour and the rest the second.
        const Color4B c = y < height / 2 ? top : bottom;
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    engine::Image image;
    // The buffer is moved into the picture and must not be used after this.
    image.initWithRawData(std::move(rgba), width, height);
    image.savePng(path, true);
    return path;
}

nlohmann::json button(const std::string& name, const nlohmann::json& position) {
    return {{"kind", "Button"},
            {"name", name},
            {"picture", "fixture/red.png"},
            {"position", position},
            {"properties", {{"touchEnabled", true}}}};
}

// An eating scene of the fixture: a background green above and yellow below, the food in the
// middle, red buttons in "uiLayer" and a blue hint in "centerCotatner".
std::string eatingScene(bool hintHiddenInTheFile) {
    // The names matter as much as the places: the tests press these nodes by name, and the eating
    // screen looks them up.
    nlohmann::json buttons =
        nlohmann::json::array({button("btn_home", {60, 900}), button("btn_pre", {580, 820}),
                               button("btn_camer", {580, 480}), button("btn_next", {580, 60})});
    nlohmann::json again = button("eat_again", {320, 60});
    // Starts hidden in the file, unlike the four buttons above.
    again["visible"] = false;
    buttons.push_back(again);
    nlohmann::json hint = {{"kind", "Sprite"},
                           {"name", "tap_eat"},
                           {"picture", "fixture/blue.png"},
                           {"position", {150, 760}}};
    nlohmann::json hints = {
        {"name", "centerCotatner"}, {"size", {640, 960}}, {"z", 21}, {"children", {hint}}};
    // Written only when the hint is to be hidden. Without the key the node is visible, and both
    // states have to survive the photo.
    if (hintHiddenInTheFile)
        hints["visible"] = false;
    // The z values stack the scene: background lowest, food at 1, buttons at 20 and hints at 21.
    // Buttons and hint therefore cover the table and would show in a photo if they were not hidden
    // for it.
    nlohmann::json root = {
        {"name", "root"},
        {"size", {640, 960}},
        {"children",
         {{{"kind", "Sprite"},
           {"name", "bg"},
           {"picture", "fixture/bg.png"},
           {"position", {320, 480}}},
          {{"name", "foodCotainer"}, {"position", {320, 480}}, {"z", 1}},
          {{"name", "uiLayer"}, {"size", {640, 960}}, {"z", 20}, {"children", buttons}},
          hints}}};
    return nlohmann::json{{"version", 1}, {"root", root}}.dump();
}

class PhotoPageTest : public PartyTest {
  protected:
    void SetUp() override {
        PartyTest::SetUp();
        // getenv returns null for an unset variable, and a string must not be built from null.
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        // One printf, so one write: two clients sent a frame apart append whole, not interleaved.
        const std::string mail =
            m_tools.write("xdg-email", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> " + mailLog() + "\n");
        // The file is written as plain text and has to be made executable before it can be started
        // as a program.
        fs::permissions(mail, fs::perms::owner_all);
        // The temporary folder comes first, so this script is found ahead of an installed
        // xdg-email. The system folders stay for ordinary commands.
        setenv("PATH", (m_tools.path() + ":/usr/bin:/bin").c_str(), 1);
        engine::Device::setExternalStoragePath(storage());
        fs::create_directories(overlayPath() + "fixture");
        pictureFile(overlayPath() + "fixture/bg.png", 640, 960, kGreen, kYellow);
        pictureFile(overlayPath() + "fixture/red.png", 80, 80, kRed, kRed);
        pictureFile(overlayPath() + "fixture/blue.png", 100, 100, kBlue, kBlue);
        overlay("EatLayer0.csb", eatingScene(false));
    }
    void TearDown() override {
        // The temporary folders live as long as the test object. Tests that call TearDown and
        // SetUp between cases would otherwise find the photos and mails of the case before.
        fs::remove_all(storage());
        fs::remove(mailLog());
        // Put back because the environment belongs to the whole process and would leak into later
        // tests.
        setenv("PATH", m_path.c_str(), 1);
        engine::Device::setExternalStoragePath("");
        PartyTest::TearDown();
    }
    std::string storage() const { return m_storage.path() + "sdcard"; }
    std::string mailLog() const { return m_tools.path() + "mail.txt"; }
    // The mail client runs on its own: what it was given once it has written `count` lines,
    // or after a second.
    std::vector<std::string> mailArguments(size_t count = 0) const {
        std::vector<std::string> lines = mailLines();
        // At most 100 waits of 10 milliseconds. With the default count of 0 the loop does not run,
        // and the result is whatever has been written so far.
        for (int wait = 0; wait < 100 && lines.size() < count; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            lines = mailLines();
        }
        return lines;
    }
    // The script prints each argument on its own line, so one e-mail with three options and their
    // values gives six lines. No log file yet gives an empty list.
    std::vector<std::string> mailLines() const {
        std::vector<std::string> lines;
        std::ifstream in(mailLog());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    static std::vector<std::string> filesIn(const std::string& folder) {
        // With an error code a missing folder is reported as "not a directory" instead of
        // throwing, so nothing written yet reads as no files.
        std::error_code missing;
        return fs::is_directory(folder, missing) ? platform_test::entriesOf(folder)
                                                 : std::vector<std::string>();
    }

    // The cookie's eating screen of the fixture, its camera in.
    EatLayer* enterEating() {
        EatLayer* eating = enter(EatLayer::create());
        seconds(1.8f);
        return eating;
    }
    // Searches the direct children of the screen. Null means that the page is not open, which
    // several tests expect.
    AblumLayer* page() const {
        for (engine::Node* child : m_screen->getChildren()) {
            if (auto* found = dynamic_cast<AblumLayer*>(child))
                return found;
        }
        return nullptr;
    }
    // The camera pressed, the page in.
    AblumLayer* openPage() {
        tapNode("btn_camer");
        // The delay before the page moves, 0.4 seconds for its drop, and a small margin. Touches
        // are off until then, so a press made earlier would be lost.
        seconds(AblumLayer::kInDelay + 0.4f + 0.05f);
        return page();
    }
    void press(const std::string& name) {
        // With no page open this gives null and the assertion below fails, where a direct call
        // would crash.
        engine::Node* button = page() ? page()->getStudioLayer()->getNodeByName(name) : nullptr;
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(button, nullptr) << name;
        tap(worldCentre(button));
        frame();
    }
    static bool touchesOn() { return director()->getEventDispatcher()->isEnabled(); }
    static bool near(Color4B a, Color4B b) {
        // Each channel may differ by up to 23, which allows for filtering at edges and scaling.
        // Alpha is not compared.
        return std::abs(a.r - b.r) < 24 && std::abs(a.g - b.g) < 24 && std::abs(a.b - b.b) < 24;
    }
    // The page's scene file with one change.
    void pageVariant(const std::function<void(nlohmann::json&)>& change) {
        // Reads the real scene from the pack and writes the changed copy as an overlay, so a
        // variant differs from the shipped page in that one change only.
        nlohmann::json scene = nlohmann::json::parse(platform_test::readFile(
            std::string(PELMORA_PACK_DIR) + "/kelvra/" + AblumLayer::kSceneFile));
        change(scene);
        overlay(AblumLayer::kSceneFile, scene.dump());
    }
    // A node of the page: the page itself, or one of its children.
    static nlohmann::json& pageChild(nlohmann::json& scene, const std::string& name) {
        // The page is the second child of the root. References are returned, so a change made by
        // the caller lands in the scene itself.
        nlohmann::json& page = scene["root"]["children"][1];
        if (page["name"] == name)
            return page;
        for (nlohmann::json& child : page["children"]) {
            if (child["name"] == name)
                return child;
        }
        // Static, so that the reference outlives the call. Changing it has no effect on the scene,
        // so a mistyped name leaves the page as it was.
        static nlohmann::json none;
        return none;
    }

  private:
    platform_test::TempFolder m_storage;
    platform_test::TempFolder m_tools;
    std::string m_path;
};

TEST_F(PhotoPageTest, ThePhotoShowsTheTableWithoutButtonsOrHintAndPutsThemBackAsTheyWere) {
    for (bool hintHidden : {false, true}) {
        SCOPED_TRACE(hintHidden ? "hint hidden in the file" : "hint shown");
        // Replaces the scene written by SetUp, and has to come before the screen is created and
        // reads it.
        overlay("EatLayer0.csb", eatingScene(hintHidden));
        EatLayer* eating = enterEating();
        ASSERT_NE(eating, nullptr);
        AblumLayer* photoPage = openPage();
        ASSERT_NE(photoPage, nullptr);
        EXPECT_EQ(photoPage->getLocalZOrder(), EatLayer::kPhotoZOrder);
        engine::Image* photo = photoPage->getPhoto();
        ASSERT_NE(photo, nullptr);
        ASSERT_EQ(photo->getWidth(), 640);
        ASSERT_EQ(photo->getHeight(), 960);
        // Every pixel is looked at, so a button or hint left anywhere in the photo is found, not
        // just at its usual place.
        size_t red = 0, blue = 0;
        for (int y = 0; y < photo->getHeight(); ++y) {
            for (int x = 0; x < photo->getWidth(); ++x) {
                // The half moves the point to the middle of the pixel. Heights here count from the
                // bottom, which is why 950 is near the top further down.
                const Color4B c = EatingTest::pixelAt(*photo, Vec2(x + 0.5f, y + 0.5f));
                red += near(c, kRed);
                blue += near(c, kBlue);
            }
        }
        EXPECT_EQ(red, 0u) << "a button in the photo";
        EXPECT_EQ(blue, 0u) << "the hint in the photo";
        EXPECT_TRUE(near(EatingTest::pixelAt(*photo, Vec2(10, 950)), kGreen)) << "the top";
        EXPECT_TRUE(near(EatingTest::pixelAt(*photo, Vec2(10, 10)), kYellow)) << "the bottom";
        // Neither background colour at the centre means that the food was drawn into the photo
        // too.
        const Color4B food = EatingTest::pixelAt(*photo, Vec2(320, 480));
        EXPECT_FALSE(near(food, kGreen) || near(food, kYellow)) << "the food in the middle";
        EXPECT_TRUE(find("uiLayer")->isVisible());
        // The hint goes back to the state it had before. Simply showing it again would reveal one
        // that the file had hidden.
        EXPECT_EQ(find("centerCotatner")->isVisible(), !hintHidden);
        TearDown();
        SetUp();
    }
}

TEST_F(PhotoPageTest, OnThePageThePhotoStandsUprightAndCoversTheContainer) {
    struct Case {
        const char* what;
        float width, height;  // of the container; 0 keeps the pack's
    };
    // Proportions unlike the photo's make either side decide. For a photo of 640 by 960, 600 by
    // 300 needs the larger of 0.9375 and 0.3125, giving 600 by 900; 200 by 600 needs 0.625, giving
    // 400 by 600.
    for (const Case& c :
         {Case{"the pack's", 0, 0}, Case{"wide", 600, 300}, Case{"tall", 200, 600}}) {
        SCOPED_TRACE(c.what);
        if (c.width > 0)
            pageVariant([&](nlohmann::json& scene) {
                pageChild(scene, "container")["size"] = {c.width, c.height};
            });
        enterEating();
        AblumLayer* photoPage = openPage();
        ASSERT_NE(photoPage, nullptr);
        engine::Sprite* shown = photoPage->getPhotoSprite();
        engine::Node* container = photoPage->getStudioLayer()->getNodeByName("container");
        const engine::Size box = container->getContentSize();
        // The bounding box is in the parent's coordinates, so it can be compared directly with the
        // container's own size from 0 to its width and height.
        const engine::Rect covered = shown->getBoundingBox();
        EXPECT_LE(covered.getMinX(), 0.01f);
        EXPECT_LE(covered.getMinY(), 0.01f);
        EXPECT_GE(covered.getMaxX(), box.width - 0.01f);
        EXPECT_GE(covered.getMaxY(), box.height - 0.01f);
        // On at least one side the photo may reach no more than half a unit past the container.
        // Too large a scale would overshoot on both.
        EXPECT_TRUE(covered.getMaxX() - box.width < 0.5f || covered.getMaxY() - box.height < 0.5f)
            << "scaled no more than it needs";
        engine::Image* drawn = EatingTest::drawnAlone(shown);
        // One point near the container's top and one near its bottom: a photo drawn upside down
        // would swap the two colours.
        EXPECT_TRUE(near(EatingTest::pixelAt(*drawn, Vec2(5, box.height - 5)), kGreen))
            << "the screen's top at the top";
        EXPECT_TRUE(near(EatingTest::pixelAt(*drawn, Vec2(5, 5)), kYellow));
        drawn->release();
        TearDown();
        SetUp();
    }
}

TEST_F(PhotoPageTest, TouchesAreOffFromTheCameraUntilThePageIsInAndWhileItGoes) {
    enterEating();
    tapNode("btn_camer");
    // The page exists from the press on, even while it is still waiting to drop in.
    ASSERT_NE(page(), nullptr);
    EXPECT_FALSE(touchesOn()) << "at the press";
    // Off at 0.35 seconds after the delay and on at 0.45, so touches have to return as the drop of
    // 0.4 seconds ends.
    seconds(AblumLayer::kInDelay + 0.35f);
    EXPECT_FALSE(touchesOn()) << "while the page drops in";
    seconds(0.1f);
    EXPECT_TRUE(touchesOn()) << "once it is in";
    press("btn_close");
    EXPECT_FALSE(touchesOn()) << "while it goes";
    // Closing does not remove the page at once; it stays until its way out has been played.
    EXPECT_NE(page(), nullptr);
    seconds(0.35f);
    EXPECT_EQ(page(), nullptr);
    EXPECT_TRUE(touchesOn());
}

TEST_F(PhotoPageTest, WithoutItsClipsThePageComesAndGoesAtOnce) {
    test_support::LogCapture log;
    // A page made without a timeline: no clips and no key frames.
    pageVariant([](nlohmann::json& scene) {
        // Both the clips and the page's own key frames go, so nothing is left that could move it.
        scene.erase("timeline");
        pageChild(scene, "page").erase("tracks");
    });
    enterEating();
    tapNode("btn_camer");
    // Just after the delay, without the 0.4 seconds of the drop. Waiting for a clip that never
    // ends would leave touches off for good.
    seconds(AblumLayer::kInDelay + 0.05f);
    EXPECT_TRUE(touchesOn());
    EXPECT_TRUE(log.has({"no clip \"in\""}));
    seconds(0.5f);
    press("btn_close");
    frame();
    EXPECT_EQ(page(), nullptr);
    EXPECT_TRUE(touchesOn());
    EXPECT_TRUE(log.has({"no clip \"out\""}));
}

TEST_F(PhotoPageTest, APageWithoutItsCloseButtonIsNotOpenedAndTouchesStayOn) {
    test_support::LogCapture log;
    // Under another name the button cannot be found, and a page without it could not be closed
    // again.
    pageVariant([](nlohmann::json& scene) { pageChild(scene, "btn_close")["name"] = "btn_gone"; });
    enterEating();
    tapNode("btn_camer");
    EXPECT_EQ(page(), nullptr);
    // The camera press switches touches off, so a page that fails to open must leave them on or
    // the eating screen could no longer be used.
    EXPECT_TRUE(touchesOn());
    EXPECT_TRUE(log.has({"btn_close"}));
    EXPECT_TRUE(log.has({"photo page cannot be opened"}));
}

TEST_F(PhotoPageTest, ATapOnTheOpenPageOutsideItsButtonsReachesNothingBelow) {
    EatLayer* eating = enterEating();
    tap(worldCentre(find("food")));  // the hint goes; the bites are on
    seconds(0.7f);
    // Confirms that bites really are on. Otherwise the missing bite sound below would prove
    // nothing.
    ASSERT_TRUE(eating->getEatSprites().at(0)->getEnable());
    ASSERT_NE(openPage(), nullptr);
    // Started after the page is open, so the sounds of the way there are not counted.
    TraceLines trace(clock());
    tap(worldCentre(find("food")));
    // The button lies under the page, and a tap that got through would open the home dialog.
    tapNode("btn_home");
    seconds(0.6f);
    EXPECT_TRUE(trace.of("effect path=sound/eat.mp3").empty()) << "a bite through the page";
    EXPECT_TRUE(trace.of("dialog").empty()) << "the home button under the page";
    EXPECT_NE(page(), nullptr);
}

TEST_F(PhotoPageTest, TheAlbumKeepsAJpegOfTheVisibleSizeOrSaysItCouldNot) {
    struct Case {
        bool storage;
        const char* message;
    };
    for (const Case& c :
         {Case{true, AblumLayer::kSavedMessage}, Case{false, AblumLayer::kFailedMessage}}) {
        SCOPED_TRACE(c.storage ? "with storage" : "without storage");
        if (!c.storage)
            engine::Device::setExternalStoragePath("");
        // Comes before the screen is entered, so the screen and its photo are made at this frame
        // size.
        useFrame(1080, 1920);
        enterEating();
        ASSERT_NE(openPage(), nullptr);
        TraceLines trace(clock());
        press("btn_ablum");
        EXPECT_TRUE(touchesOn()) << "back on with the answer";
        const std::vector<TraceLines::Line> dialogs = trace.of("dialog");
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(eating_test::field(dialogs[0], "message"), c.message);
        EXPECT_NE(page(), nullptr) << "the page stays open";
        const std::vector<std::string> photos = filesIn(storage() + "/PelmoraFood");
        // Without storage no file may appear, and a folder that was never made also counts as
        // none.
        ASSERT_EQ(photos.size(), c.storage ? 1u : 0u);
        if (c.storage) {
            EXPECT_EQ(fs::path(photos[0]).extension(), ".jpg");
            engine::Image kept;
            // Reads the file back, which shows that it is a complete picture and not just a name
            // in the folder.
            ASSERT_TRUE(kept.initWithImageFile(storage() + "/PelmoraFood/" + photos[0]));
            EXPECT_EQ(kept.getWidth(), 640);
            // 640 units wide on a 1080 by 1920 frame gives a height of 640 * 1920 / 1080 = 1137.8,
            // cut down to 1137.
            EXPECT_EQ(kept.getHeight(), 1137) << "the visible size at 1080x1920";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PhotoPageTest, SharingWritesOnePngWithoutAlphaAndSendsItEachTime) {
    enterEating();
    ASSERT_NE(openPage(), nullptr);
    TraceLines trace(clock());
    press("btn_share");
    // The second press must use the file of the first one again, yet still send its own e-mail.
    press("btn_share");
    const std::string folder = storage() + "/shareCache/share/";
    const std::vector<std::string> shared = filesIn(folder);
    ASSERT_EQ(shared.size(), 1u);
    const std::string path = folder + shared[0];
    EXPECT_EQ(page()->getSharePath(), path);
    const std::string png = platform_test::readFile(path);
    // Guards the read of byte 25 below, where a PNG header keeps its colour type.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(int(png[25]), 2) << "colour type RGB, no alpha";
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(path));
    EXPECT_EQ(image.getWidth(), 640);
    EXPECT_EQ(image.getHeight(), 960);
    const std::vector<std::string> mail = {"--subject", AblumLayer::kMailSubject,
                                           "--body",    AblumLayer::kMailMessage,
                                           "--attach",  path};
    std::vector<std::string> twice = mail;
    // Two e-mails with the same six arguments give twelve lines, and the wait below lasts until
    // all of them are there or a second has passed.
    twice.insert(twice.end(), mail.begin(), mail.end());
    EXPECT_EQ(mailArguments(twice.size()), twice);
    const std::vector<TraceLines::Line> emails = trace.of("email");
    ASSERT_EQ(emails.size(), 2u);
    for (const TraceLines::Line& email : emails)
        EXPECT_EQ(eating_test::field(email, "attachment"), path);
}

TEST_F(PhotoPageTest, NothingIsSentWithoutStorageOrAWritableFolderUntilItCanBeWritten) {
    test_support::LogCapture log;
    // Set before entering, so the first press finds no storage at all.
    engine::Device::setExternalStoragePath("");
    enterEating();
    ASSERT_NE(openPage(), nullptr);
    press("btn_share");
    EXPECT_TRUE(mailArguments().empty());
    EXPECT_TRUE(log.has({"nothing is sent"}));
    // A file where the share folder should be: nothing can be written there.
    engine::Device::setExternalStoragePath(storage());
    const std::string blocked = storage() + "/shareCache/share";
    fs::create_directories(storage() + "/shareCache");
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // press.
    std::ofstream(blocked) << "in the way";
    press("btn_share");
    EXPECT_TRUE(mailArguments().empty());
    // A failed write must not leave a path behind, or the next press would attach a file that does
    // not exist.
    EXPECT_EQ(page()->getSharePath(), "");
    fs::remove(blocked);
    // The same open page tries again once the obstacle is gone; an earlier failure must not be
    // remembered.
    press("btn_share");
    EXPECT_EQ(filesIn(blocked).size(), 1u);
    // Exactly six lines is one e-mail in all, so it also shows that neither of the two earlier
    // presses sent one late.
    EXPECT_EQ(mailArguments(6).size(), 6u) << "one e-mail once the folder can be written";
}

}  // namespace
