/*
 * Checks how a Trace turns what happens in a scene into records, each announced through onRecord
 * and, while a file is open, written as one line of JSON. Records take their frame and time from
 * the scene, so tests call Tick before Add to move them on. FormatLine needs no Trace object,
 * which lets the escaping and number tests feed it records built by hand. Tests that provoke
 * errors capture the log and switch the console off meanwhile.
 */
#include "platform/core/Trace.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

// Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as empty
// text.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fixes frame, time and kind, so that expected lines differ only in their fields.
TraceRecord RecordWith(std::vector<TraceField> fields) { return TraceRecord{0, 0.0, "k", std::move(fields)}; }

}  // namespace

TEST(TraceTest, LineStartsWithFrameTimeAndKindThenTheFieldsInOrder) {
    Scene scene;
    Trace& trace = scene.GetService<Trace>();
    std::vector<std::string> lines;
    trace.onRecord.Subscribe([&](const TraceRecord& record) { lines.push_back(Trace::FormatLine(record)); });
    trace.Add("start");
    scene.Tick(0.25f);
    scene.Tick(0.25f);
    // The big value is -(2^53 + 1), which a double cannot hold, so a detour through double would
    // change its last digit. The float must print as 0.3 and not as the longer number it becomes
    // when widened to double.
    trace.Add("mix", {{"text", "Run"},
                      {"count", 3},
                      {"big", int64_t{-9007199254740993}},
                      {"frames", uint64_t{7}},
                      {"ratio", 0.1},
                      {"speed", 0.3f},
                      {"on", true},
                      {"off", false}});
    ASSERT_EQ(lines.size(), 2u) << "records are announced with no file open";
    EXPECT_EQ(lines[0], R"({"frame":0,"time":0,"kind":"start"})");
    EXPECT_EQ(lines[1],
              R"({"frame":2,"time":0.5,"kind":"mix","text":"Run","count":3,"big":-9007199254740993,"frames":7,)"
              R"("ratio":0.1,"speed":0.3,"on":true,"off":false})");
}

TEST(TraceTest, TextIsEscapedAndBadUtf8Replaced) {
    // Valid multi-byte text stays as it is, while the lone FF byte becomes EF BF BD, the
    // replacement character U+FFFD, so the line remains valid UTF-8.
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"two\nlines\r\tand a tab", R"("two\nlines\r\tand a tab")"},
        {std::string("bell\x01", 5), R"("bell\u0001")"},
        {"caf\xC3\xA9 / \xE2\x9A\xBD", "\"caf\xC3\xA9 / \xE2\x9A\xBD\""},
        {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trace::FormatLine(RecordWith({{"text", c.text}})),
                  R"({"frame":0,"time":0,"kind":"k","text":)" + c.written + "}")
            << c.text;
    }
    // Kinds and field names need the same escaping as values, or a quote in one would break the
    // line.
    EXPECT_EQ(Trace::FormatLine(TraceRecord{1, 0.0, "a\"b", {{"x\ny", 1}}}),
              R"({"frame":1,"time":0,"kind":"a\"b","x\ny":1})");
}

TEST(TraceTest, NumbersAreShortestExactAndNeverLocaleFormatted) {
    // Each number uses the fewest digits that read back to the same double, so a third takes
    // sixteen. JSON has no NaN or infinity, hence null for both.
    const struct {
        double value;
        const char* written;
    } cases[] = {
        {0.0, "0"},           {2.5, "2.5"},       {-0.125, "-0.125"},         {1e-7, "1e-07"},
        {1e21, "1e+21"},      {1.0 / 3.0, "0.3333333333333333"},           {123456789.5, "123456789.5"},
        {std::nan(""), "null"}, {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trace::FormatLine(RecordWith({{"v", c.value}})),
                  std::string(R"({"frame":0,"time":0,"kind":"k","v":)") + c.written + "}");
    }
    // The frame clock's times, written and read back, are the same doubles.
    Scene scene;
    Trace& trace = scene.GetService<Trace>();
    double lastWritten = 0.0;
    std::string lastText;
    trace.onRecord.Subscribe([&](const TraceRecord& record) {
        const std::string line = Trace::FormatLine(record);
        // The 7 is the length of "time": with its quotes and colon, so begin lands on the number.
        // It ends at the next comma, which is there because the kind follows.
        const size_t begin = line.find("\"time\":") + 7;
        lastText = line.substr(begin, line.find(',', begin) - begin);
        std::from_chars(lastText.data(), lastText.data() + lastText.size(), lastWritten);
    });
    for (int frame = 0; frame < 200; ++frame) {
        // A sixtieth has no exact binary form, so the times summed over 200 frames have long
        // fractions that would expose rounding.
        scene.Tick(1.0f / 60.0f);
        trace.Add("tick");
        ASSERT_EQ(lastWritten, scene.time().timeSinceLevelLoad()) << lastText;
    }
}

TEST(TraceTest, WritesEachLineToTheFileAsItHappens) {
    KorvTest::TempDir folder("korv-trace");
    const auto file = folder / "run.jsonl";
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // Open replaces it.
    std::ofstream(file) << "old content\n";
    Scene scene;
    Trace& trace = scene.GetService<Trace>();
    ASSERT_TRUE(trace.Open(file));
    EXPECT_TRUE(trace.IsOpen());
    EXPECT_EQ(ReadAll(file), "") << "an old file is replaced";
    trace.Add("status", {{"value", "Run"}, {"before", "Startup"}});
    // Read while the trace is still open, so this passes only if each line is flushed as it is
    // added.
    EXPECT_EQ(ReadAll(file), "{\"frame\":0,\"time\":0,\"kind\":\"status\",\"value\":\"Run\",\"before\":\"Startup\"}\n")
        << "on disk before the trace is closed";
    scene.Tick(0.5f);
    trace.Add("score", {{"player", 120}, {"enemy", 0}});
    trace.Close();
    // Adding after Close is allowed but leaves the file alone, so the text below ends with the
    // score line.
    trace.Add("after", {});
    EXPECT_EQ(ReadAll(file),
              "{\"frame\":0,\"time\":0,\"kind\":\"status\",\"value\":\"Run\",\"before\":\"Startup\"}\n"
              "{\"frame\":1,\"time\":0.5,\"kind\":\"score\",\"player\":120,\"enemy\":0}\n");
}

TEST(TraceTest, AFileThatCannotBeOpenedIsAnErrorAndRecordsStillFlow) {
    LogCapture capture;
    Log::SetConsoleEnabled(false);
    Scene scene;
    Trace& trace = scene.GetService<Trace>();
    int announced = 0;
    trace.onRecord.Subscribe([&](const TraceRecord&) { ++announced; });
    EXPECT_FALSE(trace.Open("/no/such/korv/folder/trace.jsonl"));
    EXPECT_FALSE(trace.IsOpen());
    trace.Add("event", {{"value", "PlayerRun"}});
    Log::SetConsoleEnabled(true);
    // Listeners get the record although no file is open: announcing does not depend on Open having
    // worked.
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "/no/such/korv/folder/trace.jsonl"), 1);
}

TEST(TraceTest, FieldsNamedLikeTheLinesOwnAreLeftOutWithAnError) {
    LogCapture capture;
    Log::SetConsoleEnabled(false);
    Scene scene;
    Trace& trace = scene.GetService<Trace>();
    std::string line;
    trace.onRecord.Subscribe([&](const TraceRecord& record) { line = Trace::FormatLine(record); });
    // The line writes frame and kind itself, so fields with those names would repeat a key in the
    // object. Each is dropped with an error of its own, hence two, and player is kept.
    trace.Add("score", {{"frame", 9}, {"player", 1}, {"kind", "x"}});
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(line, R"({"frame":0,"time":0,"kind":"score","player":1})");
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST(TraceTest, RecordsAreFoundByKindAndValue) {
    const TraceRecord record{3, 0.05, "status", {{"value", "Run"}, {"before", "Startup"}}};
    EXPECT_TRUE(record.Matches("status", "Run"));
    EXPECT_FALSE(record.Matches("event", "Run"));
    // Matches looks only at the field named value, so the same text under before does not count.
    EXPECT_FALSE(record.Matches("status", "Startup"));
    EXPECT_FALSE(TraceRecord({0, 0.0, "score", {{"value", 3}}}).Matches("score", "3")) << "a number is no text";
    // Stops the test on null, because the next line dereferences the result.
    ASSERT_NE(record.Find("before"), nullptr);
    EXPECT_EQ(*record.Find("before"), TraceValue("Startup"));
    EXPECT_EQ(record.Find("after"), nullptr);
}

TEST(TraceTest, IsRecordingWhileAFileIsOpenOrSomeoneListens) {
    KorvTest::TempDir folder("korv-trace");
    Scene scene;
    Trace& trace = scene.GetService<Trace>();
    EXPECT_FALSE(trace.IsRecording());

    EventHandle listener = trace.onRecord.Subscribe([](const TraceRecord&) {});
    EXPECT_TRUE(trace.IsRecording());
    // The listener goes before the file is opened, so each half shows one reason for recording on
    // its own.
    trace.onRecord.Unsubscribe(listener);
    EXPECT_FALSE(trace.IsRecording());

    ASSERT_TRUE(trace.Open(folder / "run.jsonl"));
    EXPECT_TRUE(trace.IsRecording());
    trace.Close();
    EXPECT_FALSE(trace.IsRecording());
}
