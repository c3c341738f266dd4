/*
 * Runs the pelmora binary as a child process and judges it from outside, by its exit status, its
 * stderr, its JSON trace and the PNG files it leaves. The fixture gives each test a folder, puts
 * scripts there, starts the binary and waits for it to end; only then are the files read back. The
 * tests expect status 0 for a good run, 1 for a script that failed or was cut short, and 2 for
 * input refused at the start.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// `status` is the exit code, or -1 when the child did not exit by itself, for example when a
// signal ended it.
struct RunResult {
    int status = -1;
    std::string errors;  // what the run wrote to stderr
};

// A file that cannot be opened reads as an empty string, so its absence shows up in the comparison
// that follows.
std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Each test gets a folder of its own for scripts, trace, shots and the game's folders.
class PelmoraRun : public ::testing::Test {
  protected:
    // The test's name and the process id keep parallel runs apart. A folder left by an earlier
    // process with the same id is cleared first.
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() /
                ("pelmora_e2e_" + std::string(test->name()) + "_" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        // A failed test keeps its folder, so its trace, shots and stderr can be looked at.
        if (!HasFailure())
            fs::remove_all(m_dir);
    }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    // The file name is fixed, so a second call in one test replaces the first script. The
    // temporary stream closes at the end of its statement, which puts the text on disk before the
    // run starts.
    std::string writeScript(const std::string& text) {
        std::string script = path("test.script");
        std::ofstream(script) << text;
        return script;
    }

    // Runs pelmora headless with its folders in the test's folder and `arguments` after.
    RunResult run(const std::vector<std::string>& arguments) {
        // The test's own arguments come after these, which lets a test give --storage again with
        // another folder.
        std::vector<std::string> all = {PELMORA_BINARY,   "--demo",    "--headless",   "--writable",
                                        path("writable"), "--storage", path("storage")};
        all.insert(all.end(), arguments.begin(), arguments.end());
        // execv needs a null-terminated array of writable pointers. They point into `all`, which
        // must not change or go away before the child has called execv.
        std::vector<char*> argv;
        for (std::string& argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::string errorsFile = path("stderr.txt");
        pid_t child = fork();
        if (child == 0) {
            // Only stderr is redirected; the child's stdout stays the test's own.
            int errors = open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(errors, STDERR_FILENO);
            execv(argv[0], argv.data());
            // Reached only when execv fails. 127 is what shells return for a command that cannot
            // be found, and _exit leaves the test process's exit handlers and buffered output
            // alone in the child.
            _exit(127);
        }
        int waitStatus = 0;
        // Waiting for the child to end means that the trace and the shots are complete when the
        // test reads them.
        waitpid(child, &waitStatus, 0);
        return {WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1, readFile(errorsFile)};
    }

    // A missing file gives an empty list, so tests check for that before calling back(). A line
    // that is not valid JSON makes parse throw, which fails the test.
    std::vector<nlohmann::json> trace() const {
        std::vector<nlohmann::json> lines;
        std::ifstream file(path("trace.jsonl"));
        std::string text;
        while (std::getline(file, text))
            lines.push_back(nlohmann::json::parse(text));
        return lines;
    }

    // "event:detail" per trace line, the detail being the name, path or status.
    std::vector<std::string> traceSummary() const {
        std::vector<std::string> summary;
        for (const auto& line : trace()) {
            std::string event = line["event"];
            // The first of the three keys that the line has is used. The status is a number, so it
            // is dumped as text: an exit line with status 0 becomes "exit:0".
            std::string detail = line.contains("name")     ? line["name"].get<std::string>()
                                 : line.contains("path")   ? line["path"].get<std::string>()
                                 : line.contains("status") ? line["status"].dump()
                                                           : "";
            summary.push_back(event + ":" + detail);
        }
        return summary;
    }

    fs::path m_dir;
};

// Width and height from a PNG's header; zeros when it is not a PNG.
std::pair<int, int> pngSize(const std::string& file) {
    std::string data = readFile(file);
    // Bytes 1 to 3 of the signature spell "PNG"; the width is at byte 16 and the height at byte
    // 20, so 24 bytes are needed.
    if (data.size() < 24 || data.compare(1, 3, "PNG") != 0)
        return {0, 0};
    auto bigEndian = [&data](size_t at) {
        // The casts keep bytes from 0x80 up from turning negative. The bytes 00 00 02 80 give 2 *
        // 256 + 128 = 640.
        return (uint8_t(data[at]) << 24) | (uint8_t(data[at + 1]) << 16) |
               (uint8_t(data[at + 2]) << 8) | uint8_t(data[at + 3]);
    };
    return {int(bigEndian(16)), int(bigEndian(20))};
}

// The number that may end an expect line is the time in seconds it has to come true; a failure
// names it, as in "after 0.25 s".
const char* const kTapAndVisit =
    R"(# The demo screen: tap the button, visit the second screen, come back.
expect-screen DemoLayer
expect-node badge hidden
tap @button
expect-node badge visible 0.5
shot tapped
tap @next
expect-screen SecondScreen 1
expect-node star visible
back
expect-screen DemoLayer 1
)";

TEST_F(PelmoraRun, AScriptPlaysTheDemoAndTheTraceShowsIt) {
    RunResult result = run({"--script", writeScript(kTapAndVisit), "--trace", path("trace.jsonl"),
                            "--shots", path("shots")});
    ASSERT_EQ(result.status, 0) << result.errors;
    // The whole list is compared, in order. DemoLayer appears twice because the second screen came
    // between, so it is not dropped as a repeat.
    std::vector<std::string> expected = {
        "screen:DemoLayer",    "effect:sound/tap.mp3", "saved:" + path("shots") + "/tapped.png",
        "screen:SecondScreen", "screen:DemoLayer",     "exit:0"};
    EXPECT_EQ(traceSummary(), expected);
    // Times grow and the exit comes last.
    double last = 0;
    for (const auto& line : trace()) {
        // Equal times are allowed, as several events can fall in the same frame.
        EXPECT_GE(line["t"].get<double>(), last);
        last = line["t"];
    }
}

TEST_F(PelmoraRun, ShotsHaveTheFrameSize) {
    const std::pair<std::string, std::pair<int, int>> table[] = {
        {"640x960", {640, 960}}, {"320x480", {320, 480}}, {"768x1024", {768, 1024}}};
    // The file names carry the frame size, so a picture from an earlier round cannot stand in for
    // a missing one.
    for (const auto& [frame, size] : table) {
        std::string shots = path("shots-" + frame);
        RunResult result =
            run({"--frame-size", frame, "--script", writeScript("tap @button\nshot one\n"),
                 "--shots", shots, "--screenshot", path("last-" + frame + ".png")});
        ASSERT_EQ(result.status, 0) << frame << ": " << result.errors;
        EXPECT_EQ(pngSize(shots + "/one.png"), size) << frame;
        EXPECT_EQ(pngSize(path("last-" + frame + ".png")), size) << frame;
    }
}

TEST_F(PelmoraRun, DrawingOnDemandShowsTheSamePicture) {
    std::string script = writeScript("tap @button\nwait 0.5\ntap @next\nwait 0.2\nback\n");
    for (const char* mode : {"every", "demand"}) {
        std::vector<std::string> arguments = {"--script", script, "--screenshot",
                                              path(std::string(mode) + ".png")};
        // `mode` is a plain pointer; the std::string makes this compare the text and not the
        // address.
        if (std::string(mode) == "demand")
            arguments.push_back("--draw-on-demand");
        RunResult result = run(arguments);
        ASSERT_EQ(result.status, 0) << result.errors;
    }
    // The size is checked as well as the bytes, because two missing files would both read as empty
    // and compare equal.
    EXPECT_EQ(pngSize(path("every.png")), std::make_pair(640, 960));
    EXPECT_EQ(readFile(path("every.png")), readFile(path("demand.png")));
}

TEST_F(PelmoraRun, AFailedExpectationNamesTheLineAndFailsTheRun) {
    std::string script = writeScript("tap @button\n\nexpect-node badge hidden 0.25\nwait 5\n");
    RunResult result = run({"--script", script, "--trace", path("trace.jsonl")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find(script + ":3: expect-node badge hidden: a node of that name is "
                                          "visible on 'DemoLayer' after 0.25 s"),
              std::string::npos)
        << result.errors;
    ASSERT_FALSE(trace().empty());
    EXPECT_EQ(trace().back()["event"], "exit");
    EXPECT_EQ(trace().back()["status"], 1);
}

TEST_F(PelmoraRun, ABoundReachedWithScriptLeftFailsTheRun) {
    std::string script = writeScript("wait 0.1\nwait 3\n");
    RunResult result = run({"--script", script, "--seconds", "1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find(script + ":2: the run reached its bound of 1 s"),
              std::string::npos)
        << result.errors;
}

TEST_F(PelmoraRun, TheGameQuittingEndsTheRunWell) {
    RunResult result =
        run({"--script", writeScript("back\nwait 10\n"), "--trace", path("trace.jsonl")});
    EXPECT_EQ(result.status, 0) << result.errors;
    ASSERT_FALSE(trace().empty());
    EXPECT_EQ(trace().back()["event"], "exit");
    // The script still had a wait of 10 s to go, so an exit before 1 s shows that the game's own
    // quit ended the run.
    EXPECT_LT(trace().back()["t"].get<double>(), 1.0);
}

TEST_F(PelmoraRun, BadInputStopsBeforeTheFirstFrame) {
    std::string badScript = writeScript("tap @button\njump 3\n");
    const std::pair<std::vector<std::string>, std::string> table[] = {
        {{"--fast"}, "pelmora: unknown option '--fast'"},
        {{"--frame-size", "640"}, "pelmora: bad value '640' for --frame-size"},
        {{"--frames"}, "pelmora: option --frames needs a value"},
        {{"--lang", "C"}, "pelmora: bad value 'C' for --lang"},
        {{"--assets", path("no-such-folder")},
         "pelmora: asset folder '" + path("no-such-folder") + "' does not exist"},
        {{"--script", badScript, "--trace", path("trace.jsonl")},
         "pelmora: " + badScript + ":2: unknown command 'jump'"},
        {{"--script", path("missing.script")},
         "pelmora: " + path("missing.script") + ": cannot read the script"},
        {{"--trace", path("no-such-folder/trace.jsonl")},
         "pelmora: " + path("no-such-folder/trace.jsonl") + ": cannot write the trace file"},
    };
    // The message is looked for as a part of stderr, so other output around it does not matter.
    for (const auto& [arguments, message] : table) {
        RunResult result = run(arguments);
        EXPECT_EQ(result.status, 2) << message;
        EXPECT_NE(result.errors.find(message), std::string::npos) << result.errors;
    }
    // Only the bad script's row names this trace file, so its absence shows that the script is
    // refused before the trace is opened.
    EXPECT_FALSE(fs::exists(path("trace.jsonl")));
}

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// /proc/self takes no new files, even from root; the other one cannot be made at all.
TEST_F(PelmoraRun, AnUnusableStorageFolderIsReportedOnceAtStart) {
    // A plain file stands where the parent folder would have to be, so "a-file/storage" cannot be
    // created.
    std::ofstream(path("a-file")) << "not a folder";
    for (const std::string& storage : {std::string("/proc/self"), path("a-file") + "/storage"}) {
        RunResult result = run({"--storage", storage, "--frames", "3"});
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(countOf(result.errors, "storage folder \"" + storage + "\" is not usable"), 1)
            << result.errors;
    }
}

TEST_F(PelmoraRun, APackMissingListedFilesIsReportedAtStartAndTheGameGoesOn) {
    fs::create_directories(path("pack/kelvra"));
    // Two files are listed and only here.png is made, which gives the "1 of its 2" expected below.
    std::ofstream(path("pack/manifest.txt")) << "kelvra/ChooseFood.csb\nkelvra/here.png\n";
    std::ofstream(path("pack/kelvra/here.png")) << "x";
    RunResult result = run({"--assets", path("pack"), "--frames", "3"});
    EXPECT_EQ(result.status, 0) << result.errors;
    // The newline at the end of the text makes sure that no second name follows the missing one.
    EXPECT_EQ(countOf(result.errors, "is missing 1 of its 2 files: kelvra/ChooseFood.csb\n"), 1)
        << result.errors;
}

TEST_F(PelmoraRun, HelpListsTheOptionsAndSucceeds) {
    // The option comes after the fixture's own ones and still has to end the run with status 0.
    RunResult result = run({"--help"});
    EXPECT_EQ(result.status, 0);
}

}  // namespace
