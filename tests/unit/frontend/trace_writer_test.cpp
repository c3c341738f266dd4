/*
 * Checks how one trace event becomes a line of text and how a trace writer puts such lines into a
 * file. The formatting test compares whole strings; the file tests read the lines back as JSON and
 * look at single fields. Those tests share one path, which TearDown removes after the writer in
 * the test body has gone out of scope.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/desktop/TraceWriter.h"

namespace {

TEST(TraceLine, StartsWithTimeAndKindThenTheFields) {
    const struct {
        double time;
        std::string event;
        // The ordered type keeps the fields as given, which an exact string comparison needs. A
        // braced list of pairs that each start with a string becomes a JSON object.
        nlohmann::ordered_json fields;
        std::string line;
    } table[] = {
        {3.0,
         "screen",
         {{"name", "HomeLayer"}},
         R"({"t":3.0,"event":"screen","name":"HomeLayer"})"},
        {0.0, "exit", {{"status", 0}}, R"({"t":0.0,"event":"exit","status":0})"},
        // Float frame steps are rounded to the millisecond.
        {1.0000001,
         "music",
         {{"path", "sound/a b.mp3"}, {"loop", "true"}},
         R"({"t":1.0,"event":"music","path":"sound/a b.mp3","loop":"true"})"},
        {0.0166667,
         "effect",
         {{"path", "x.mp3"}},
         R"({"t":0.017,"event":"effect","path":"x.mp3"})"},
        // Texts are escaped; a field cannot overwrite the time or the kind.
        {2.5,
         "dialog",
         {{"message", "say \"hi\"\n加载中"}, {"t", "x"}},
         "{\"t\":2.5,\"event\":\"dialog\",\"message\":\"say \\\"hi\\\"\\n加载中\"}"},
    };
    for (const auto& row : table)
        EXPECT_EQ(desktop::formatTraceLine(row.time, row.event, row.fields), row.line);
}

class TraceFile : public ::testing::Test {
  protected:
    std::vector<nlohmann::json> lines() const {
        std::vector<nlohmann::json> parsed;
        std::ifstream file(m_path);
        std::string text;
        // Parsing throws on a line that is not complete JSON, which fails the test.
        while (std::getline(file, text))
            parsed.push_back(nlohmann::json::parse(text));
        return parsed;
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    // The process id keeps test processes that run side by side off each other's file.
    std::string m_path = (std::filesystem::temp_directory_path() /
                          ("trace_writer_test_" + std::to_string(::getpid()) + ".jsonl"))
                             .string();
};

TEST_F(TraceFile, LinesAreReadableWhileTheWriterIsOpen) {
    std::string error;
    auto writer = desktop::TraceWriter::open(m_path, error);
    ASSERT_TRUE(writer) << error;
    writer->writeEvent(0.5, "saved", {{"path", "/tmp/a.png"}});
    // The writer is still alive here, so the line must reach the file without waiting for it to
    // close.
    auto written = lines();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0]["event"], "saved");
    EXPECT_EQ(written[0]["path"], "/tmp/a.png");
}

TEST_F(TraceFile, TheSameScreenAtTheSameDepthTwiceInARowIsWrittenOnce) {
    std::string error;
    auto writer = desktop::TraceWriter::open(m_path, error);
    ASSERT_TRUE(writer) << error;
    // Only the screen written just before counts: the second and the fifth call are dropped, while
    // Home at depth 1 is written again after Choose.
    const std::pair<const char*, size_t> screens[] = {{"Home", 1}, {"Home", 1}, {"Choose", 2},
                                                      {"Home", 1}, {"Home", 1}, {"Home", 2}};
    for (const auto& [name, depth] : screens)
        writer->writeScreen(1.0, name, depth);
    writer->writeExit(2.0, 3);
    auto written = lines();
    ASSERT_EQ(written.size(), 5u);
    const std::pair<const char*, size_t> kept[] = {
        {"Home", 1}, {"Choose", 2}, {"Home", 1}, {"Home", 2}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(written[i]["name"], kept[i].first) << i;
        EXPECT_EQ(written[i]["depth"], kept[i].second) << i;
    }
    EXPECT_EQ(written[4]["event"], "exit");
    EXPECT_EQ(written[4]["status"], 3);
}

TEST(TraceFileOpen, AnUnwritablePathIsAnErrorNamingIt) {
    std::string error;
    // The folder does not exist, so opening fails whatever rights the user has.
    EXPECT_FALSE(desktop::TraceWriter::open("/nonexistent/dir/trace.jsonl", error));
    EXPECT_EQ(error, "/nonexistent/dir/trace.jsonl: cannot write the trace file");
}

}  // namespace
