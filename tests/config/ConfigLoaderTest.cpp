/*
 * Drives ConfigLoader::LoadDataConfig with text files in a temporary data directory. The loader
 * makes the table for a null slot, reads the given paths as a single load and turns a load
 * exception into an error line in the log; a slot that already holds a table is left as it is. The
 * fixture owns the slot and captures the log, so a test sees both the table and what was reported.
 */
#include "config/ConfigLoader.h"

#include "ConfigTestSupport.h"
#include "config/VellConfigDataTable.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <memory>

using namespace VellFramework;
using KorvEngine::LogCapture;
using KorvEngine::LogLevel;

namespace {

struct GoalRecord {
    int32_t id = 0;
    std::string zone;
    static std::span<const ConfigField<GoalRecord>> Fields() {
        static constexpr ConfigField<GoalRecord> fields[] = {Column<&GoalRecord::id>("id"),
                                                              Column<&GoalRecord::zone>("zone")};
        return fields;
    }
};

class GoalTable : public VellConfigDataTable<GoalRecord> {
public:
    int loadedCalls = 0;

protected:
    void OnDataLoaded() override {
        ++loadedCalls;
        // The look-ups in the tests need this index. Without records none is built, which is why
        // the look-up after a failed load throws.
        RebuildIndexField<int32_t>("id");
    }
};

class ConfigLoaderTest : public ::testing::Test {
protected:
    // Keeps expected error lines off the console; the capture still receives them, and TearDown
    // turns the console back on for later tests.
    void SetUp() override { KorvEngine::Log::SetConsoleEnabled(false); }
    void TearDown() override { KorvEngine::Log::SetConsoleEnabled(true); }

    KorvTest::ConfigDataDir data;
    LogCapture log;
    std::unique_ptr<GoalTable> slot;
};

TEST_F(ConfigLoaderTest, FillsAnEmptySlotFromAllPathsAsOneLoad) {
    data.Write("Config/GoalA", "id\tzone\n1\tTopLeft\n");
    data.Write("Config/GoalB", "id\tzone\n2\tBotRight");
    ConfigLoader::LoadDataConfig(slot, {"Config/GoalA", "Config/GoalB"});
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->isLoaded());
    // One completion for two files: the id index is built once, over the records of both.
    EXPECT_EQ(slot->loadedCalls, 1);
    EXPECT_EQ(slot->FindRecordByIndex<int32_t>("id", 2)->zone, "BotRight");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ConfigLoaderTest, LogsAFailedLoadAndKeepsTheEmptyTable) {
    data.Write("Config/GoalA", "id\tzone\nleft\tTopLeft\n");
    ConfigLoader::LoadDataConfig(slot, {"Config/GoalA"});
    ASSERT_NE(slot, nullptr);
    // The table object stays in the slot although its load failed, so callers find an empty table
    // rather than a null pointer.
    EXPECT_TRUE(slot->isEmpty());
    EXPECT_FALSE(slot->isLoaded());
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error,
                                  "Load Config GoalTable Error = line 2, field \"id\" (column 1): \"left\" is not "
                                  "a 32-bit whole number"),
              1);
    EXPECT_EQ(KorvTest::ThrownText<std::logic_error>([&] { slot->FindRecordByIndex<int32_t>("id", 1); }),
              "Index not found 1: id");
}

TEST_F(ConfigLoaderTest, LeavesAFilledSlotAloneEvenIfItsLoadFailed) {
    ConfigLoader::LoadDataConfig(slot, {"Config/Missing"});
    GoalTable* failed = slot.get();
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Load Config GoalTable Error = Asset data is invalid"), 1);

    // The file is valid now, yet the second call changes nothing: what counts is that the slot is
    // filled, not whether its table loaded.
    data.Write("Config/Missing", "id\tzone\n1\tTopLeft\n");
    log.Clear();
    ConfigLoader::LoadDataConfig(slot, {"Config/Missing"});
    EXPECT_EQ(slot.get(), failed);
    EXPECT_TRUE(slot->isEmpty());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
