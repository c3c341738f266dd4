/*
 * Tests the desktop side of the device services: storage folder, asset counts, album saves, mail
 * and share paths. The fixture points the engine at temporary folders for the pack and the
 * storage, and each test then calls the service and looks at what reached the disk, the log or the
 * callback. PATH, the resource root, the storage path and the umask belong to the whole process,
 * so tests that change them depend on the fixture or on their own last lines to set them again.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "GameServicesTest.h"
#include "common/FilePathUtil.h"
#include "common/systemfunction/DesktopDeviceServices.h"
#include "common/systemfunction/STSystemFunction.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

using namespace engine;
using platform_test::LogCapture;
using platform_test::readFile;
using platform_test::TempFolder;
namespace fs = std::filesystem;

namespace {

// A desktop run: no Java side, the storage folder and the pack in temporary folders.
class DeviceServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // getenv returns null when PATH is unset, and a std::string must not be built from null.
        m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        m_oldRoot = FileUtils::getInstance()->getResourceRoot();
        FileUtils::getInstance()->setResourceRoot(m_pack.path());
        FileUtils::getInstance()->setSearchPaths({"kelvra/"});
        // Named anew for each test, so a test may clear the storage path without affecting the
        // next one.
        engine::Device::setExternalStoragePath(m_storage.path() + "sdcard");
        // 8 x 8 pixels of four bytes each, all with the value 180.
        m_photo.initWithRawData(std::vector<uint8_t>(8 * 8 * 4, 180), 8, 8);
    }
    void TearDown() override {
        setenv("PATH", m_oldPath.c_str(), 1);
        FileUtils::getInstance()->setSearchPaths({});
        FileUtils::getInstance()->setResourceRoot(m_oldRoot);
    }
    // 1 for true, 0 for false, -1 when the callback was not called.
    int saveToAlbum() {
        int answer = -1;
        // The answer goes into a local variable by reference, so the callback has to run before
        // saveToAlbum returns.
        m_device.saveToAlbum(
            &m_photo, [&](bool saved) { answer = saved ? 1 : 0; }, "PelmoraFood");
        return answer;
    }
    // A stand-in mail client on PATH that writes its arguments, one a line, to `out`.
    void installMailClient(const std::string& out) {
        // The script writes to a .part file and renames it when done, so a test waiting for `out`
        // never reads half of the arguments.
        std::string script = m_tools.write(
            "xdg-email", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + out +
                             ".part && mv " + out + ".part " + out + "\n");
        fs::permissions(script, fs::perms::owner_all);
        // The script's folder comes first so that it is found before an installed client. The
        // system folders stay because the script needs mv.
        setenv("PATH", (m_tools.path() + ":/usr/bin:/bin").c_str(), 1);
    }

    TempFolder m_pack;
    TempFolder m_storage;
    TempFolder m_tools;
    STSystemFunction m_device;
    Image m_photo;
    std::string m_oldPath;
    std::string m_oldRoot;
};

TEST_F(DeviceServicesTest, StorageIsTheFolderTheFrontendNamed) {
    EXPECT_EQ(m_device.getSDCardPath(), m_storage.path() + "sdcard");
}

TEST_F(DeviceServicesTest, AssetFoldersCountTheirFilesOnly) {
    for (int i = 0; i < 3; ++i)
        m_pack.write("kelvra/png/cookies/4/cutter_big/cutter_small/cutter_small" +
                         std::to_string(i) + ".png",
                     "png");
    m_pack.write("kelvra/png/cookies/4/cutter_big/cutter_big0.png", "png");
    // The folder is given without "kelvra/", which the search path set in SetUp supplies. A folder
    // that does not exist counts as 0.
    EXPECT_EQ(m_device.listAssetFiles("png/cookies/4/cutter_big/cutter_small"), 3);
    // The folder of the small cutters is not a file of the big ones.
    EXPECT_EQ(m_device.listAssetFiles("png/cookies/4/cutter_big"), 1);
    EXPECT_EQ(m_device.listAssetFiles("png/cookies/4/none"), 0);
}

TEST_F(DeviceServicesTest, AlbumSaveWritesAJpegAndReportsIt) {
    EXPECT_EQ(saveToAlbum(), 1);
    std::vector<std::string> photos =
        platform_test::entriesOf(m_storage.path() + "sdcard/PelmoraFood");
    ASSERT_EQ(photos.size(), 1u);
    // The name is a 13-digit number followed by .jpg. The bytes FF D8 checked below open every
    // JPEG file.
    EXPECT_EQ(photos[0].size(), std::string("1234567890123.jpg").size());
    EXPECT_EQ(readFile(m_storage.path() + "sdcard/PelmoraFood/" + photos[0]).substr(0, 2),
              "\xFF\xD8");
}

// Several of these saves can fall in the same millisecond, so a name made from the time alone
// would let one photo overwrite another.
TEST_F(DeviceServicesTest, QuickSuccessiveSavesKeepEveryPhoto) {
    const int saves = 20;
    for (int i = 0; i < saves; ++i)
        ASSERT_EQ(saveToAlbum(), 1);
    EXPECT_EQ(platform_test::entriesOf(m_storage.path() + "sdcard/PelmoraFood").size(),
              size_t(saves));
}

TEST_F(DeviceServicesTest, WithoutStorageNothingIsWrittenAndTheCallbackHearsFalse) {
    // With an empty storage path the album would end up at the root of the disk. Such a folder may
    // already exist there, so the test compares before and after.
    bool rootAlbumBefore = fs::exists("/PelmoraFood");
    engine::Device::setExternalStoragePath("");
    EXPECT_EQ(saveToAlbum(), 0);
    EXPECT_EQ(fs::exists("/PelmoraFood"), rootAlbumBefore);
}

TEST_F(DeviceServicesTest, NoPictureIsAFailedSave) {
    int answer = -1;
    m_device.saveToAlbum(
        nullptr, [&](bool saved) { answer = saved; }, "PelmoraFood");
    EXPECT_EQ(answer, 0);
}

TEST_F(DeviceServicesTest, MailClientGetsEachTextAsOneArgumentUnread) {
    std::string out = m_tools.path() + "arguments";
    std::string planted = m_tools.path() + "planted";
    installMailClient(out);
    // The semicolon, $( ) and backticks would each create the planted file if a shell read the
    // texts. The space in the attachment's name would split it in two.
    m_device.sendEmailAndFilePic("Pelmora Food; touch " + planted,
                                 "My cake $(touch " + planted + ") `touch " + planted + "`",
                                 m_storage.path() + "share/1 2.png");
    // The client runs as a process of its own, so the test waits for its file, for at most 500 *
    // 10 ms = 5 s.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readFile(out), "--subject\nPelmora Food; touch " + planted +
                                 "\n--body\nMy cake $(touch " + planted + ") `touch " + planted +
                                 "`\n--attach\n" + m_storage.path() + "share/1 2.png\n");
    EXPECT_FALSE(fs::exists(planted));
}

TEST_F(DeviceServicesTest, MissingMailClientIsLoggedPlainly) {
    // PATH now holds nothing but an empty folder, so no mail client can be found.
    setenv("PATH", m_tools.path().c_str(), 1);
    LogCapture log;
    m_device.sendEmailAndFilePic("Pelmora Food", "text", "/tmp/share.png");
    EXPECT_TRUE(log.has({"no mail client"})) << (log.lines().empty() ? "" : log.lines()[0]);
}

TEST_F(DeviceServicesTest, ASharePathIsANewMillisecondFileInFoldersMadeForEveryone) {
    // This mask takes the write permission of group and others from new folders, turning 0777 into
    // 0755. The check for full permissions below passes only if they are set explicitly
    // afterwards.
    const mode_t oldMask = umask(022);
    const int64_t before = engine::Device::currentTimeMillis();
    const std::string path = FilePathUtil::newSharePath();
    const int64_t after = engine::Device::currentTimeMillis();
    const std::string folder = m_storage.path() + "sdcard/shareCache/share/";
    ASSERT_EQ(path.rfind(folder, 0), 0u) << path;
    ASSERT_EQ(path.substr(path.size() - 4), ".png");
    // What lies between the folder and the four characters of ".png" is the time, which must fall
    // between the two clock readings.
    const int64_t millis = std::stoll(path.substr(folder.size(), path.size() - folder.size() - 4));
    EXPECT_GE(millis, before);
    EXPECT_LE(millis, after);
    for (const std::string& made : {m_storage.path() + "sdcard/shareCache", folder}) {
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::all) << made;
    }
    EXPECT_FALSE(FilePathUtil::newSharePath().empty()) << "the folders being there is fine";
    umask(oldMask);
}

TEST_F(DeviceServicesTest, NoStorageGivesNoSharePathAndMakesNothing) {
    engine::Device::setExternalStoragePath("");
    EXPECT_EQ(FilePathUtil::newSharePath(), "");
    EXPECT_FALSE(fs::exists("/shareCache"));
}

}  // namespace
