/*
 * Checks a pack folder against its manifest.txt, which names one file per line relative to that
 * folder. checkPackFiles returns how many files are listed and which are absent, or no value if
 * there is no manifest. reportMissingPackFiles puts the outcome in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/platform/PackManifest.h"

using platform_test::LogCapture;
using platform_test::TempFolder;
using Names = std::vector<std::string>;

namespace {

struct PackCase {
    const char* what;
    std::string manifest;
    Names present;
    std::size_t listed;
    // In the order of the manifest, since the vectors are compared element by element.
    Names missing;
};

TEST(PackManifest, NamesTheListedFilesThatAreNotThere) {
    // A line is taken whole, so names may contain spaces. Blank lines are not counted and the last
    // name needs no newline: the third manifest has four lines but lists two files.
    const PackCase table[] = {
        {"all there",
         "kelvra/a.png\nkelvra/sound/Kids Fun.mp3\n",
         {"kelvra/a.png", "kelvra/sound/Kids Fun.mp3"},
         2,
         {}},
        {"one gone",
         "kelvra/ChooseFood.csb\nkelvra/b.png\n",
         {"kelvra/b.png"},
         2,
         {"kelvra/ChooseFood.csb"}},
        {"blank lines and no last newline",
         "\nkelvra/a.png\n\nkelvra/c.png",
         {},
         2,
         {"kelvra/a.png", "kelvra/c.png"}},
        {"an empty manifest", "", {}, 0, {}},
    };
    for (const PackCase& pack : table) {
        SCOPED_TRACE(pack.what);
        TempFolder root;
        root.write("manifest.txt", pack.manifest);
        for (const std::string& name : pack.present)
            root.write(name, "x");
        std::optional<engine::PackCheck> check = engine::checkPackFiles(root.path());
        // Has to stop the test on failure, because the next lines dereference check.
        ASSERT_TRUE(check.has_value());
        EXPECT_EQ(check->listed, pack.listed);
        EXPECT_EQ(check->missing, pack.missing);
    }
}

TEST(PackManifest, OneLineNamesWhatIsMissingAndAPackWithoutManifestIsNotChecked) {
    TempFolder root;
    std::string manifest;
    for (int i = 0; i < 25; ++i)
        manifest += "kelvra/gone" + std::to_string(i) + ".png\n";
    root.write("manifest.txt", manifest + "kelvra/here.png\n");
    root.write("kelvra/here.png", "x");
    {
        LogCapture log;
        engine::reportMissingPackFiles(root.path());
        // All 25 missing files share one line. It names the first twenty, gone0 to gone19, and
        // counts the other 25 - 20 = 5. The total is 26 because here.png is listed too.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.has({root.path(), "25 of its 26 files", "kelvra/gone0.png",
                             "kelvra/gone19.png", "and 5 more"}))
            << log.lines()[0];
        EXPECT_FALSE(log.has({"gone20.png"}));
    }
    TempFolder unlisted;
    // No manifest gives no value, unlike an empty manifest, which gives a check with zero files
    // listed.
    EXPECT_FALSE(engine::checkPackFiles(unlisted.path()).has_value());
    LogCapture log;
    engine::reportMissingPackFiles(unlisted.path());
    EXPECT_TRUE(log.has({unlisted.path(), "manifest.txt"}));
}

}  // namespace
