/*
 * Checks the table base class that turns tab-separated text into records and looks them up by
 * field. A load drops the header line, reads each row by the record type's list of columns and
 * then calls OnDataLoaded, where the test tables fill their computed field and index iD. Text that
 * fails in one row leaves no record behind. Between BeginLoadAppend and EndLoadAppend several
 * texts gather in one table, and completion waits for the end. Look-ups by field name go through
 * an index, so the field has to be indexed first.
 */
#include "config/VellConfigDataTable.h"

#include "ConfigTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace VellFramework;
using KorvEngine::Log;

namespace {

// A runner row: three columns read from text, a computed field, and a free-text last column.
// The commented kind belongs to a table whose text may hold "//" comment lines.
template <bool Commented>
struct RunnerRow {
    int32_t iD = 0;
    std::string name;
    float speed = 0.0f;
    int32_t doubled = 0;  // computed: iD * 2
    std::string note;

    // An empty marker turns comment skipping off. With // a line that starts with the marker is
    // passed over, even when spaces or tabs stand before it.
    static constexpr std::string_view commentMarker = Commented ? "//" : "";

    static std::span<const ConfigField<RunnerRow>> Fields() {
        using R = RunnerRow;
        // The entries follow the order of the columns in the text. The computed field takes no
        // column, so note is fifth here but column 4 in a row and, being last, takes the rest of
        // the line.
        static constexpr ConfigField<R> fields[] = {
            Column<&R::iD>("iD"), Column<&R::name>("name"), Column<&R::speed>("speed"),
            Computed<&R::doubled>("doubled"), Column<&R::note>("note"),
        };
        return fields;
    }
};
using RunnerRecord = RunnerRow<false>;
using CommentedRunnerRecord = RunnerRow<true>;

// A table that indexes iD and counts how often a load completes.
template <typename TRecord>
class RunnerTableOf : public VellConfigDataTable<TRecord> {
public:
    using VellConfigDataTable<TRecord>::VellConfigDataTable;
    // Tells one completed load of several texts from several completed loads.
    int loadedCalls = 0;

protected:
    void OnDataLoaded() override {
        ++loadedCalls;
        // No column supplies this field, so it is worked out once the rows are read. A later index
        // on doubled then finds 16 for iD 8 instead of the default 0.
        for (TRecord& record : this->EditRecords()) record.doubled = record.iD * 2;
        // The base class depends on TRecord, so the call needs this-> to find the member and the
        // word template to read the angle brackets as arguments.
        this->template RebuildIndexField<int32_t>("iD");
    }
};
// A class of its own rather than an alias, because the table takes its name from the class and a
// test expects RunnerTable.
class RunnerTable : public RunnerTableOf<RunnerRecord> {};
class CommentedRunnerTable : public RunnerTableOf<CommentedRunnerRecord> {};

constexpr std::string_view kHeader = "iD\tname\tspeed\tnote\n";

std::string Text(std::string_view rows) { return std::string(kHeader) + std::string(rows); }

using KorvTest::ThrownText;

// ---- The text format -------------------------------------------------------------------------

struct FormatCase {
    // Doubles as the name of the test instance, so it holds letters and digits only and no two
    // cases may share it.
    std::string_view what;
    std::string text;
    bool commented;          // read into the table whose rows may be commented
    int expectedCount;       // -1: the text fails
    std::string_view error;  // the failure's exact text
};
// Names the case in test listings.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.what; }

class TextFormat : public ::testing::TestWithParam<FormatCase> {};

// What a field of 5 MB that is no number fails with: a short piece of it.
const std::string kHugeFieldError = "line 2, field \"speed\" (column 3): \"" +
                                    std::string(KorvEngine::kQuotedTextLength, '9') +
                                    "\xE2\x80\xA6\" is not a decimal number";

TEST_P(TextFormat, ReadsAllOrNothing) {
    const FormatCase& c = GetParam();
    RunnerTable plain;
    CommentedRunnerTable commented;
    // The marker is fixed at compile time, so both kinds of table exist and the case picks one
    // through their common interface.
    IConfigDataTable& table = c.commented ? static_cast<IConfigDataTable&>(commented) : plain;
    if (c.expectedCount < 0) {
        EXPECT_EQ(ThrownText<std::invalid_argument>([&] { table.LoadFromString(c.text); }), c.error);
        EXPECT_EQ(table.RecordCount(), 0) << "no record of a failed text is kept";
        EXPECT_FALSE(table.IsLoadComplete());
    } else {
        ASSERT_NO_THROW(table.LoadFromString(c.text));
        EXPECT_EQ(table.RecordCount(), c.expectedCount);
        EXPECT_TRUE(table.IsLoadComplete());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFormat,
    ::testing::Values(
        FormatCase{"HeaderOnly", "iD\tname\tspeed\tnote", false, 0, ""},
        FormatCase{"HeaderOnlyWithLineBreak", Text(""), false, 0, ""},
        FormatCase{"TwoRowsLf", Text("1\tAda\t2.5\tfast\n2\tBo\t3\tslow"), false, 2, ""},
        FormatCase{"OneLineBreakAfterLastRow", Text("1\tAda\t2.5\tfast\n"), false, 1, ""},
        FormatCase{"Crlf", "iD\tname\tspeed\tnote\r\n1\tAda\t2.5\tfast\r\n2\tBo\t3\tslow\r\n", false, 2, ""},
        FormatCase{"HeaderIsNeverReadEvenIfItLooksLikeARow", "1\tnot\tread\there\n2\tBo\t3\tx", false, 1, ""},
        FormatCase{"CommentSkippedWithMarker", Text("1\tAda\t2.5\tx\n// no row\n2\tBo\t3\ty"), true, 2, ""},
        FormatCase{"IndentedCommentSkippedWithMarker", Text("1\tAda\t2.5\tx\n \t// no row\n"), true, 1, ""},
        FormatCase{"CommentIsAnErrorWithoutMarker", Text("1\tAda\t2.5\tx\n// no row\n"), false, -1,
                   "line 3 has 1 of 4 fields: field \"name\" (column 2) is missing"},
        FormatCase{"CommentLookingRowWithTabsFailsOnItsNumber", Text("//1\tAda\t2.5\tx\n"), false, -1,
                   "line 2, field \"iD\" (column 1): \"//1\" is not a 32-bit whole number"},
        FormatCase{"BlankLineInside", Text("1\tAda\t2.5\tx\n\n2\tBo\t3\ty"), false, -1, "line 3 is empty"},
        FormatCase{"BlankLineInsideCommentedTable", Text("1\tAda\t2.5\tx\n\n"), true, -1, "line 3 is empty"},
        FormatCase{"BlankLineAtTheEnd", Text("1\tAda\t2.5\tx\n\n"), false, -1, "line 3 is empty"},
        FormatCase{"BlankCrlfLineAtTheEnd", "iD\tname\tspeed\tnote\r\n1\tAda\t2.5\tx\r\n\r\n", false, -1,
                   "line 3 is empty"},
        FormatCase{"BlankLineRightAfterHeader", Text("\n1\tAda\t2.5\tx"), false, -1, "line 2 is empty"},
        FormatCase{"TooFewFields", Text("1\tAda\t2.5\tx\n2\tBo"), false, -1,
                   "line 3 has 2 of 4 fields: field \"speed\" (column 3) is missing"},
        FormatCase{"BadDecimal", Text("1\tAda\t2.5\tx\n2\tBo\tfast\ty"), false, -1,
                   "line 3, field \"speed\" (column 3): \"fast\" is not a decimal number"},
        FormatCase{"CommaIsNoDecimalPoint", Text("1\tAda\t2,5\tx"), false, -1,
                   "line 2, field \"speed\" (column 3): \"2,5\" is not a decimal number"},
        FormatCase{"EmptyDecimal", Text("1\tAda\t\tx"), false, -1,
                   "line 2, field \"speed\" (column 3): \"\" is not a decimal number"},
        FormatCase{"NotFiniteDecimal", Text("1\tAda\tinf\tx"), false, -1,
                   "line 2, field \"speed\" (column 3): \"inf\" is not a decimal number"},
        FormatCase{"FractionInWholeNumber", Text("1.5\tAda\t2\tx"), false, -1,
                   "line 2, field \"iD\" (column 1): \"1.5\" is not a 32-bit whole number"},
        FormatCase{"SpaceInWholeNumber", Text(" 1\tAda\t2\tx"), false, -1,
                   "line 2, field \"iD\" (column 1): \" 1\" is not a 32-bit whole number"},
        FormatCase{"WholeNumberOutOfRange", Text("3000000000\tAda\t2\tx"), false, -1,
                   "line 2, field \"iD\" (column 1): \"3000000000\" is not a 32-bit whole number"},
        // The field's text is shown escaped and cut: raw bytes never reach the log.
        FormatCase{"ControlBytesAreEscaped", Text(std::string("1\tAda\t2\x1B[2J\0\xFE\tx", 15)), false, -1,
                   "line 2, field \"speed\" (column 3): \"2\\x1B[2J\\x00\\xFE\" is not a decimal number"},
        FormatCase{"AHugeFieldIsCut", Text("1\tAda\t" + std::string(5 * 1024 * 1024, '9') + "x\tx"), false, -1,
                   kHugeFieldError}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.what); });

TEST(VellConfigDataTable, ReadsEveryFieldTypeAndTheLastFieldTakesTheRestOfTheLine) {
    RunnerTable table;
    // In the first row three fields are split off at tabs and note takes what remains, tabs
    // included. The second row ends in a tab with nothing behind it, so note is present but empty;
    // without that tab the row would have 3 of 4 fields and fail.
    table.LoadFromString(Text("-3\t\t-0.75\tnote\twith\ttabs\r\n7\tBo\t12\t"));
    ASSERT_EQ(table.count(), 2);
    const RunnerRecord& first = table.records()[0];
    EXPECT_EQ(first.iD, -3);
    EXPECT_EQ(first.name, "");
    EXPECT_FLOAT_EQ(first.speed, -0.75f);
    EXPECT_EQ(first.note, "note\twith\ttabs") << "tabs kept, CR dropped";
    EXPECT_EQ(table.records()[1].note, "");
    EXPECT_FLOAT_EQ(table.records()[1].speed, 12.0f);
}

TEST(VellConfigDataTable, IsNamedAfterItsClassUnlessGivenAName) {
    // The name is that of the object's own class, not of the template it derives from, and a name
    // passed to the constructor takes its place.
    EXPECT_EQ(RunnerTable().GetName(), "RunnerTable");
    EXPECT_EQ(VellConfigDataTable<RunnerRecord>("Runners").GetName(), "Runners");
}

// ---- Loading ---------------------------------------------------------------------------------

TEST(VellConfigDataTable, HeaderOnlyTextLoadsAnEmptyTableWithoutIndex) {
    RunnerTable table;
    // A header alone is a complete load: OnDataLoaded runs, yet RebuildIndexField makes nothing
    // without records, so a look-up throws instead of giving null.
    table.LoadFromString(kHeader);
    EXPECT_TRUE(table.isLoaded());
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.loadedCalls, 1);
    EXPECT_FALSE(table.IsFieldIndexed("iD"));
    EXPECT_EQ(table.indices(), nullptr);
    // The two look-ups differ in form as well as number: the first puts a colon and a space before
    // the field name, the second nothing.
    EXPECT_EQ(ThrownText<std::logic_error>([&] { table.FindRecordByIndex<int32_t>("iD", 1); }), "Index not found 1: iD");
    EXPECT_EQ(ThrownText<std::logic_error>([&] { table.FindRecordsByIndex<int32_t>("iD", 1); }), "Index not found 2iD");
}

TEST(VellConfigDataTable, RefusesMissingContentWithTheFixedTexts) {
    // Points resource look-ups at an empty directory, so Config/Nowhere is certain to be missing.
    KorvTest::ConfigDataDir data;
    Log::SetConsoleEnabled(false);
    RunnerTable table;
    EXPECT_EQ(ThrownText<std::invalid_argument>([&] { table.LoadFromString(""); }), "Content is null or empty");
    // An empty optional stands for an asset that was not found and fails with the same text as the
    // missing path below.
    EXPECT_EQ(ThrownText<std::invalid_argument>([&] { table.LoadFromAsset(std::nullopt); }), "Asset data is invalid");
    EXPECT_EQ(ThrownText<std::invalid_argument>([&] { table.LoadFromAssetPath(""); }), "Asset path is null or empty");
    EXPECT_EQ(ThrownText<std::invalid_argument>([&] { table.LoadFromAssetPath("Config/Nowhere"); }),
              "Asset data is invalid");
    // A file that exists but has no content fails like an empty string, not like a missing asset.
    data.Write("Config/Empty", "");
    EXPECT_EQ(ThrownText<std::invalid_argument>([&] { table.LoadFromAssetPath("Config/Empty"); }),
              "Content is null or empty");
    Log::SetConsoleEnabled(true);
    EXPECT_FALSE(table.isLoaded());
    // Refused content does not get as far as completion, so the hook has not run.
    EXPECT_EQ(table.loadedCalls, 0);
}

TEST(VellConfigDataTable, LoadsFromAResourcePath) {
    KorvTest::ConfigDataDir data;
    data.Write("Config/Runners", Text("4\tAda\t2.5\tx\n"));
    RunnerTable table;
    // The path goes without .txt, the extension that Write put on the file.
    table.LoadFromAssetPath("Config/Runners");
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table.FindRecordByIndex<int32_t>("iD", 4)->name, "Ada");
}

TEST(VellConfigDataTable, AppendLoadingReadsTwoTextsAsOneTable) {
    RunnerTable table;
    // From here the load stays open: each LoadFromString drops its own header and adds its rows
    // behind the earlier ones. The index is built at the end over both texts, so key 2 finds Bo
    // from the first and Cy from the second.
    table.BeginLoadAppend();
    table.LoadFromString(Text("1\tAda\t1\tfirst file\n2\tBo\t1\tfirst file\n"));
    table.LoadFromString(Text("2\tCy\t1\tsecond file\n3\tDee\t1\tsecond file"));
    EXPECT_FALSE(table.isLoaded()) << "loaded only once the appending load ends";
    EXPECT_EQ(table.loadedCalls, 0);
    EXPECT_TRUE(table.isAppendLoading());
    table.EndLoadAppend();

    EXPECT_TRUE(table.isLoaded());
    EXPECT_FALSE(table.isAppendLoading());
    EXPECT_EQ(table.loadedCalls, 1);
    std::vector<std::string> names;
    for (const RunnerRecord& record : table) names.push_back(record.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Bo", "Cy", "Dee"}));
    EXPECT_EQ(table.FindRecordByIndex<int32_t>("iD", 3)->name, "Dee");
    const auto* shared = table.FindRecordsByIndex<int32_t>("iD", 2);
    ASSERT_NE(shared, nullptr);
    ASSERT_EQ(shared->size(), 2u);
    EXPECT_EQ((*shared)[0]->name, "Bo");
    EXPECT_EQ((*shared)[1]->name, "Cy");

    // With no append load open the call does nothing; running the hook again would make the count
    // 2.
    table.EndLoadAppend();
    EXPECT_EQ(table.loadedCalls, 1) << "ending twice completes nothing more";
}

TEST(VellConfigDataTable, LoadingALoadedTableReplacesItsRecordsUnlessAppending) {
    RunnerTable table;
    table.LoadFromString(Text("1\tAda\t1\tx\n2\tBo\t1\tx"));
    // Outside an append load the new text replaces the old rows, so the index is left with key 9
    // alone.
    table.LoadFromString(Text("9\tZed\t1\tx"));
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table.records()[0].name, "Zed");
    EXPECT_EQ(table.FindRecordByIndex<int32_t>("iD", 1), nullptr) << "the rebuilt index forgets the old rows";

    // An append load begun on a filled table keeps its records, so the row with key 9 stays and
    // key 10 joins it in the rebuilt index.
    table.BeginLoadAppend();
    table.LoadFromString(Text("10\tYu\t1\tx"));
    table.EndLoadAppend();
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.FindRecordByIndex<int32_t>("iD", 9)->name, "Zed");
    EXPECT_EQ(table.FindRecordByIndex<int32_t>("iD", 10)->name, "Yu");
    // Two plain loads and one append load make three completions.
    EXPECT_EQ(table.loadedCalls, 3);
}

TEST(VellConfigDataTable, AFailedReloadLeavesTheTableClearedAndNotLoaded) {
    RunnerTable table;
    table.LoadFromString(Text("1\tAda\t1\tx"));
    // The earlier row is not restored when the new text fails, so a caller that catches the
    // exception holds an empty table, not the previous one.
    EXPECT_THROW(table.LoadFromString(Text("2\tBo\tfast\tx")), std::invalid_argument);
    EXPECT_TRUE(table.isEmpty());
    EXPECT_FALSE(table.isLoaded());
}

TEST(VellConfigDataTable, ClearKeepsIndexesAndTheRecordsTheyWereBuiltFrom) {
    RunnerTable table;
    table.LoadFromString(Text("1\tAda\t1\tx"));
    // Clear empties the record list but leaves the index, which keeps its records alive: the
    // look-up below still finds Ada while isEmpty is true. A load with new rows does replace the
    // index, so only Clear on its own leaves old records within reach.
    table.Clear();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_FALSE(table.isLoaded());
    ASSERT_TRUE(table.IsFieldIndexed("iD"));
    const RunnerRecord* kept = table.FindRecordByIndex<int32_t>("iD", 1);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->name, "Ada");
}

// ---- Indexes ---------------------------------------------------------------------------------

class RunnerIndex : public ::testing::Test {
protected:
    void SetUp() override {
        // Key 5 stands in the first, third and fifth rows, with 7 and 8 once each between them,
        // which makes 3 keys for 5 records.
        table.LoadFromString(Text("5\tAda\t1\tx\n7\tBo\t1\tx\n5\tCy\t1\tx\n8\tDee\t1\tx\n5\tEd\t1\tx"));
    }
    RunnerTable table;
};

TEST_F(RunnerIndex, SharedKeyGivesTheFirstRecordOrAllInTableOrder) {
    EXPECT_EQ(table.FindRecordByIndex<int32_t>("iD", 5)->name, "Ada");
    // The list keeps table order, so its front is the same record that the single look-up gives.
    const auto* all = table.FindRecordsByIndex<int32_t>("iD", 5);
    ASSERT_NE(all, nullptr);
    std::vector<std::string> names;
    for (const RunnerRecord* record : *all) names.push_back(record->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Cy", "Ed"}));
}

TEST_F(RunnerIndex, SingleKeyGivesAOneRecordList) {
    const auto* one = table.FindRecordsByIndex<int32_t>("iD", 7);
    ASSERT_NE(one, nullptr);
    const auto copy = *one;  // the list of a single record survives copying
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy.front()->name, "Bo");
    // Pointers are compared here, so the list and the single look-up must give the very same
    // record and not two equal copies.
    EXPECT_EQ(copy.ToVector(), std::vector<const RunnerRecord*>{table.FindRecordByIndex<int32_t>("iD", 7)});
}

// The natural loop straight over a look-up: the list read is the index's own, not a temporary
// that is gone before the loop starts (the sanitizer build catches a list that reads freed stack).
TEST_F(RunnerIndex, ALookUpCanBeLoopedOverDirectly) {
    struct Case {
        int32_t key;
        std::vector<std::string> names;
    };
    // Key 7 has one record and key 5 has three, so the loop is tried on a list of one as well as
    // on a shared key.
    const Case cases[] = {{7, {"Bo"}}, {5, {"Ada", "Cy", "Ed"}}};
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const RunnerRecord* record : *table.FindRecordsByIndex<int32_t>("iD", c.key)) names.push_back(record->name);
        EXPECT_EQ(names, c.names) << c.key;
    }
}

TEST_F(RunnerIndex, AbsentKeyGivesNothing) {
    // Null means that the index exists but lacks the key. A field without an index throws instead,
    // so a caller has to expect both outcomes.
    EXPECT_EQ(table.FindRecordByIndex<int32_t>("iD", 6), nullptr);
    EXPECT_EQ(table.FindRecordsByIndex<int32_t>("iD", 6), nullptr);
}

TEST_F(RunnerIndex, LookUpErrorsUseTheFixedTexts) {
    struct ErrorCase {
        std::function<void()> lookUp;
        std::string_view error;
    };
    // The first four ask for a field without an index or give an empty name, the next two put a
    // text key to the int32_t index of iD, and the last two try to index a field that does not
    // exist or holds another type. Catching std::logic_error also takes in std::invalid_argument,
    // which derives from it.
    const ErrorCase cases[] = {
        {[&] { table.FindRecordByIndex<int32_t>("name", 1); }, "Index not found 1: name"},
        {[&] { table.FindRecordByIndex<int32_t>("", 1); }, "Index not found 1."},
        {[&] { table.FindRecordsByIndex<int32_t>("name", 1); }, "Index not found 2name"},
        {[&] { table.FindRecordsByIndex<int32_t>("", 1); }, "Index not found 2."},
        {[&] { table.FindRecordByIndex<std::string>("iD", "5"); }, "Index type and search key mismatch"},
        {[&] { table.FindRecordsByIndex<std::string>("iD", "5"); }, "Index type mismatch"},
        {[&] { table.RebuildIndexField<int32_t>("nope"); }, "Field [nope] not found"},
        {[&] { table.RebuildIndexField<int32_t>("name"); }, "Field [name] holds std::string, not the index key type int32_t"},
    };
    for (const ErrorCase& c : cases) EXPECT_EQ(ThrownText<std::logic_error>(c.lookUp), c.error);
}

TEST_F(RunnerIndex, IndexObjectsAnswerLikeTheirNames) {
    ASSERT_NE(table.indices(), nullptr);
    // An index can be asked directly, without its field name, through static look-ups. The base
    // type does not show the key type, so that is checked when the call runs: a float key against
    // this int32_t index throws.
    const RunnerTable::IndexBase& index = *table.indices()->at("iD");
    EXPECT_EQ(index.KeyCount(), 3u);
    EXPECT_EQ(RunnerTable::FindRecordByIndex<int32_t>(index, 8)->name, "Dee");
    EXPECT_EQ(RunnerTable::FindRecordsByIndex<int32_t>(index, 5)->size(), 3u);
    EXPECT_THROW(RunnerTable::FindRecordByIndex<float>(index, 5.0f), std::invalid_argument);
}

TEST_F(RunnerIndex, IndexesTextAndComputedFieldsByName) {
    // Indexes can also be added after loading. The key type has to match the field, std::string
    // for name and int32_t for doubled; Dee has iD 8, so its doubled value is 16.
    table.RebuildIndexField<std::string>("name");
    table.RebuildIndexField<int32_t>("doubled");
    EXPECT_TRUE(table.IsFieldIndexed("name"));
    EXPECT_EQ(table.FindRecordByIndex<std::string>("name", "Cy")->iD, 5);
    EXPECT_EQ(table.FindRecordByIndex<int32_t>("doubled", 16)->name, "Dee");
}

TEST(VellConfigDataTable, RebuildingOnAnEmptyTableMakesNoIndexAndRaisesNothing) {
    RunnerTable table;
    // On a table with rows the same name throws that the field was not found. Here no error
    // appears because the table holds no records, so a misspelt field name can stay hidden until
    // rows are loaded.
    EXPECT_NO_THROW(table.RebuildIndexField<int32_t>("nope"));
    EXPECT_FALSE(table.IsFieldIndexed("nope"));
    EXPECT_EQ(table.indices(), nullptr);
}

}  // namespace
