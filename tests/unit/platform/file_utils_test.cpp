/*
 * Tests lookup, reading, writing and folder creation in FileUtils against real temporary folders.
 * A name is tried under each search path in order, with the resource root last, and a failed
 * lookup gives an empty result without a log line. A failed write returns false and is logged.
 * FileUtils is a singleton that keeps its settings between tests, so the fixture gives it a fresh
 * root each time and restores the former one.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/platform/FileUtils.h"

using engine::FileUtils;
using platform_test::entriesOf;
using platform_test::LogCapture;
using platform_test::readFile;
using platform_test::TempFolder;

namespace {

// The path of a TempFolder ends with a slash, and the expected paths in these tests rely on that
// when they append names to it.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_savedRoot = files->getResourceRoot();
        ASSERT_TRUE(files->setResourceRoot(root.path()));
        // Search paths left by an earlier test could change which file a name finds.
        files->setSearchPaths({});
    }
    void TearDown() override {
        files->setSearchPaths({});
        files->setResourceRoot(m_savedRoot);
    }

    FileUtils* files = FileUtils::getInstance();
    TempFolder root;

  private:
    std::string m_savedRoot;
};

TEST_F(FileUtilsTest, ResourceRootStaysTheLastSearchEntry) {
    // Missing slashes are added, and the empty entry means the root itself, which is listed once.
    // The root also stays behind paths added later, giving kelvra, extra, more, root.
    files->setSearchPaths({"kelvra", "extra/", ""});
    files->addSearchPath("more/");
    files->addSearchPath("kelvra/");  // already there: no second entry
    std::vector<std::string> expected{root.path() + "kelvra/", root.path() + "extra/",
                                      root.path() + "more/", root.path()};
    EXPECT_EQ(files->getSearchPaths(), expected);

    // Relative entries follow the root when it moves.
    TempFolder otherRoot;
    ASSERT_TRUE(files->setResourceRoot(otherRoot.path()));
    EXPECT_EQ(files->getSearchPaths().front(), otherRoot.path() + "kelvra/");
    EXPECT_EQ(files->getSearchPaths().back(), otherRoot.path());
}

TEST_F(FileUtilsTest, MissingResourceRootIsRefusedAndChangesNothing) {
    EXPECT_FALSE(files->setResourceRoot(root.path() + "no-such-folder"));
    // write returns the path of the file it made, so this offers an existing regular file as the
    // root, which is refused just like a missing folder.
    EXPECT_FALSE(files->setResourceRoot(root.write("a-file", "x")));
    EXPECT_EQ(files->getResourceRoot(), root.path());
}

TEST_F(FileUtilsTest, NamesResolveUnderKelvraAndFromTheRoot) {
    root.write("kelvra/png/bowl.png", "bowl");
    root.write("kelvra/both.txt", "under kelvra");
    root.write("both.txt", "at the root");
    root.write("root-only.txt", "root");
    std::string outside = root.write("outside/abs.txt", "abs");
    files->setSearchPaths({"kelvra/"});

    struct Case {
        std::string name;
        std::string expected;
    };
    // both.txt exists in two places and the earlier search path wins, so kelvra/both.txt is
    // returned. root-only.txt is not under kelvra and is found through the root at the end of the
    // list. Paths are joined but not tidied, so the ".." stays in the result. An absolute name is
    // returned unchanged if it exists and gives an empty string if it does not.
    const std::vector<Case> cases{
        {"kelvra/png/bowl.png", root.path() + "kelvra/png/bowl.png"},
        {"png/bowl.png", root.path() + "kelvra/png/bowl.png"},
        {"png", root.path() + "kelvra/png"},
        {"both.txt", root.path() + "kelvra/both.txt"},
        {"root-only.txt", root.path() + "root-only.txt"},
        {"kelvra/../root-only.txt", root.path() + "kelvra/../root-only.txt"},
        {outside, outside},
        {root.path() + "outside/missing.txt", ""},
        {"png/missing.png", ""},
        {"", ""},
    };
    LogCapture log;
    for (const Case& c : cases)
        EXPECT_EQ(files->fullPathForFilename(c.name), c.expected) << c.name;
    EXPECT_TRUE(log.lines().empty()) << "a failed lookup is for the caller to report";
}

TEST_F(FileUtilsTest, ExistenceReadingAndListing) {
    // The explicit length is needed because the text starts with a zero byte, at which a plain
    // literal would end, leaving an empty file.
    root.write("kelvra/sound/b.mp3", std::string("\0\1\2", 3));
    root.write("kelvra/sound/a.mp3", "");
    root.write("kelvra/sound/sub/c.mp3", "c");
    files->setSearchPaths({"kelvra/"});

    EXPECT_TRUE(files->isFileExist("sound/a.mp3"));
    EXPECT_FALSE(files->isFileExist("sound"));
    EXPECT_FALSE(files->isFileExist("sound/none.mp3"));
    EXPECT_TRUE(files->isDirectoryExist("sound/sub"));
    EXPECT_TRUE(files->isDirectoryExist(root.path() + "kelvra"));
    EXPECT_FALSE(files->isDirectoryExist("sound/a.mp3"));

    EXPECT_EQ(files->getDataFromFile("sound/b.mp3"), (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_EQ(files->getStringFromFile("kelvra/sound/sub/c.mp3"), "c");
    EXPECT_EQ(files->getStringFromFile("sound/none.mp3"), "");
    EXPECT_EQ(files->getStringFromFile("sound/sub"), "") << "a folder reads as missing";

    // The listing is sorted, gives bare names, includes folders and does not descend into them, so
    // c.mp3 is absent.
    EXPECT_EQ(files->listFiles("sound"), (std::vector<std::string>{"a.mp3", "b.mp3", "sub"}));
    // A missing folder and a regular file both give an empty list, so a caller cannot tell them
    // from an empty folder.
    EXPECT_TRUE(files->listFiles("nothing-here").empty());
    EXPECT_TRUE(files->listFiles("sound/a.mp3").empty());
}

TEST_F(FileUtilsTest, WritableFolderIsCreatedOnDemandAndEndsWithASlash) {
    std::string wanted = root.path() + "data/pelmora";
    files->setWritablePath(wanted);
    // Setting the path only records it. getWritablePath then creates the folder, together with its
    // missing parent "data", and adds the slash.
    EXPECT_FALSE(std::filesystem::exists(wanted));
    EXPECT_EQ(files->getWritablePath(), wanted + "/");
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
}

// A folder given relative to where the game was started (as `--writable build/w` is) is held
// absolute, so that what is saved there is found again rather than looked for in the pack.
TEST_F(FileUtilsTest, ARelativeWritableFolderIsHeldAbsoluteAndItsFilesAreFound) {
    const std::filesystem::path started = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is switched just for setting and
    // reading the path, then put back.
    std::filesystem::current_path(root.path());
    files->setWritablePath("saved/here");
    const std::string writable = files->getWritablePath();
    std::filesystem::current_path(started);
    EXPECT_EQ(writable, (std::filesystem::path(root.path()) / "saved/here/").string());
    root.write("saved/here/eatFood1.png", "picture");
    EXPECT_TRUE(files->isFileExist(writable + "eatFood1.png"));
}

TEST_F(FileUtilsTest, UnusableWritableFolderFallsBackToATemporaryOne) {
    // Runs as root, so permissions cannot make a folder unwritable: a path under a regular
    // file can never be created.
    std::string blocker = root.write("blocker", "a file, not a folder");
    TempFolder temp;
    const char* savedTmpdir = std::getenv("TMPDIR");
    // The text is copied before setenv can invalidate it. After that savedTmpdir is used only to
    // tell whether the variable had been set.
    std::string saved = savedTmpdir ? savedTmpdir : "";
    ::setenv("TMPDIR", temp.path().c_str(), 1);

    LogCapture log;
    files->setWritablePath(blocker + "/writable");
    // Read while TMPDIR still points at temp, because the fallback folder may not be settled until
    // this call.
    std::string used = files->getWritablePath();

    savedTmpdir ? ::setenv("TMPDIR", saved.c_str(), 1) : ::unsetenv("TMPDIR");
    EXPECT_EQ(used, temp.path() + "pelmora-writable/");
    EXPECT_TRUE(std::filesystem::is_directory(used));
    EXPECT_TRUE(log.has({blocker + "/writable/"})) << "the log names the folder it gave up";
    EXPECT_TRUE(files->writeStringToFile("ok", used + "probe"));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    std::string target = root.path() + "eatFood0.png";
    ASSERT_TRUE(files->writeStringToFile("first", target));
    ASSERT_TRUE(files->writeDataToFile({'s', 'e', 'c', 'o', 'n', 'd'}, target));
    EXPECT_EQ(readFile(target), "second");
    // A single entry shows that the temporary file used for the write was renamed onto the target
    // and not left beside it.
    EXPECT_EQ(entriesOf(root.path()), std::vector<std::string>{"eatFood0.png"});
}

TEST_F(FileUtilsTest, FailedWriteReturnsFalseAndCleansUp) {
    std::string blocker = root.write("blocker", "x");
    std::string folder = root.path() + "folder";
    root.write("folder/keep", "kept");

    LogCapture log;
    // blocker is a regular file, so nothing can be created beneath it, not even the temporary
    // file.
    EXPECT_FALSE(files->writeStringToFile("data", blocker + "/inside.txt"));
    // The temporary file can be made, but it cannot be renamed over a folder.
    EXPECT_FALSE(files->writeStringToFile("data", folder));
    // Two failed writes, one line each.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.has({folder}));

    std::vector<std::string> left = entriesOf(root.path());
    // Sorted so that the comparison does not depend on the order in which entriesOf returns the
    // names.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"blocker", "folder"}));
    EXPECT_EQ(readFile(folder + "/keep"), "kept");
}

TEST_F(FileUtilsTest, RemovingAMissingFileSucceeds) {
    std::string file = root.write("old.png", "x");
    EXPECT_TRUE(files->removeFile(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    // The file is already gone here, so callers can remove a file without checking for it first.
    EXPECT_TRUE(files->removeFile(file));
}

TEST_F(FileUtilsTest, CreateDirectoryIsRecursiveIdempotentAndIgnoresTheUmask) {
    std::string nested = root.path() + "share/cache/deep";
    // With this mask a plain mkdir with mode 0777 would give 0777 & ~022 = 0755. The checks below
    // expect 0777 on the deepest folder and on its first parent.
    mode_t savedMask = ::umask(022);
    bool created = files->createDirectory(nested);
    // umask can be read only by setting it, so this call both fetches the current mask and
    // restores the original. It comes before the ASSERT, which would otherwise leave the test with
    // 022 still in place.
    mode_t maskAfterwards = ::umask(savedMask);
    ASSERT_TRUE(created);
    EXPECT_EQ(maskAfterwards, 022u) << "the process umask is restored";

    struct stat info {};
    ASSERT_EQ(::stat(nested.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0777u);
    ASSERT_EQ(::stat((root.path() + "share").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0777u);

    // An existing folder counts as success, but a regular file at the path does not.
    EXPECT_TRUE(files->createDirectory(nested));
    EXPECT_FALSE(files->createDirectory(root.write("plain", "x")));
}

}  // namespace
