/*
 * Prepares everything the home and food choice screens load, so that tests can run them without
 * the full set of game assets. The first test to start copies the real scene and sparkle files
 * into the shared test pack and paints flat pictures beside them; later tests in the process find
 * them there. Each test starts and ends in English, because the device language is static state
 * that would carry over. Test classes derive from this one and drive the screens through the
 * inherited frame and touch helpers.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../game_screens/ScreensTest.h"
#include "engine/platform/Device.h"
#include "engine/render/Image.h"

namespace home_test {

// The step-screen start-up conditions plus the files of the home and food choice screens:
// the real food choice scene file and sparkle, plain pictures of the sizes the layouts use.
class HomeTest : public screens_test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // A static local runs its initialiser once, so the files are written by the first test
        // only. A test that overwrites one of them has to put it back for the tests after it.
        static const bool written = writeHomeFiles();
        ASSERT_TRUE(written);
        engine::Device::setLanguageCode("en");
    }
    void TearDown() override {
        engine::Device::setLanguageCode("en");
        ScreensTest::TearDown();
    }

    // A release at a world point, as a finger lifting there.
    static void tapAt(const engine::Vec2& point) {
        engine::input::touchBegan(point);
        frame();
        engine::input::touchEnded(point);
        frame();
    }

  private:
    static bool writeHomeFiles() {
        const screens_test::TestPack& pack = screens_test::TestPack::get();
        const std::string sources = std::string(PELMORA_TEST_DATA) + "/../../assets/";
        pack.write("ChooseFood.csb", platform_test::readFile(sources + "scenes/ChooseFood.csb"));
        // The source folder has one more particles level than the name in the pack.
        pack.write("particles/chooseSparkle.plist",
                   platform_test::readFile(sources + "particles/particles/chooseSparkle.plist"));
        const std::string home = "png/Home page/";
        const struct {
            std::string file;
            int width, height;
        } pictures[] = {
            {home + "home_btn_play.png", 200, 200},     {home + "home_bg.png", 600, 190},
            {home + "home_logo.png", 560, 300},         {home + "table.png", 720, 300},
            {home + "choose/cake.png", 230, 260},       {home + "choose/cookies.png", 260, 190},
            {home + "choose/fruit-tart.png", 280, 180}, {"ui/public/public_btn_next.png", 120, 120},
        };
        // The pack's files live under kelvra/ in its root, so pictures saved directly need that
        // folder in the path.
        for (const auto& picture : pictures)
            writePicture(pack.root() + "kelvra/" + picture.file, picture.width, picture.height);
        return true;
    }
    static void writePicture(const std::string& path, int width, int height) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        engine::Image image;
        // Four bytes a pixel, widened to size_t before multiplying: 600 x 190 takes 456000 bytes.
        image.initWithRawData(std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 200), width,
                              height);
        image.savePng(path, true);
    }
};

}  // namespace home_test
