// Row access of generated tables and the getters of the list modules.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/DBModules.h"
#include "game/data/tableRegistry.h"
#include "native/PackageUnpacker.h"
#include "tableFixture.h"

using tables::Cell;
using tables::ConfigTable;

namespace {

// Ids 1, 2, 3, 5, 10; column "code" holds texts, "count" numbers, "note" has an empty cell.
const char* kSample = R"({"keys": ["id", "code", "count", "note"],
"rows": [
[1, "3", 3, "a"],
[2, "x", 7, null],
[3, "3", 0, "c"],
[5, "five", 3, "d"],
[10, "ten", 1, "e"]
]})";

// table_ is constructed before SetUp writes its file. This works because a ConfigTable reads its
// file at first use, which also lets a test put a package file in place before its first lookup.
class LookupTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        writeShipped("DB_sample", kSample);
    }
    ConfigTable table_{"DB_sample", "sample"};
};

// A key must name a whole number exactly. 5, 5.0 and "5" all reach row 5, but "05", " 5" and "5.0"
// do not, since text has to be written just as the id prints. 1e300 is far outside the 64-bit
// range and simply finds nothing. Using 0 for "none" works because the sample has no row 0.
TEST_F(LookupTest, GetDataByIdAcceptsNumberWholeRealAndCanonicalTextOnly) {
    struct Case {
        Cell key;
        std::int64_t expected;  // 0: none
    } cases[] = {
        {5, 5},           {Cell("5"), 5}, {5.0, 5},         {Cell("05"), 0}, {Cell(" 5"), 0}, {Cell("5 "), 0},
        {Cell("5.0"), 0}, {5.5, 0},       {0, 0},           {Cell("0"), 0},  {Cell(""), 0},   {Cell(), 0},
        {4, 0},           {11, 0},        {Cell("10"), 10}, {-1, 0},         {1e300, 0},
    };
    for (auto& c : cases) {
        auto row = table_.getDataById(c.key);
        // The trace tells text from number because Cell("5") and 5 would otherwise print alike.
        SCOPED_TRACE(c.key.isText() ? "text \"" + c.key.toText() + "\"" : "number " + c.key.toText());
        if (c.expected == 0) {
            EXPECT_EQ(row, nullptr);
        } else {
            // ASSERT leaves the test here on a null row, before the next line dereferences it.
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->id(), c.expected);
        }
    }
}

TEST_F(LookupTest, LookupsShareOneImmutableRowAndCopiesKeepReadingByName) {
    auto a = table_.getDataById(5);
    // This compares pointers, not contents: a text key and a number key must lead to the very same
    // row object.
    EXPECT_EQ(a, table_.getDataById(Cell("5")));
    EXPECT_EQ(a, table_.getDataById(5));

    EXPECT_EQ(a->cell("code"), Cell("five"));
    // at() counts columns from 1, so 1 is the id and 3 is "count". Places 0 and 5 lie outside the
    // four columns and read as empty.
    EXPECT_EQ(a->at(3), Cell(3));
    EXPECT_EQ(a->at(1), Cell(5));
    EXPECT_TRUE(a->cell("no_such_column").isEmpty());
    EXPECT_TRUE(a->at(0).isEmpty());
    EXPECT_TRUE(a->at(5).isEmpty());
    EXPECT_TRUE(table_.getDataById(2)->cell("note").isEmpty());  // an empty cell reads like no column

    // Rows from the table are shared by all callers, so a change needs a copy. set() alters
    // existing columns only and returns false for an unknown name. The table's own row must still
    // show 3 after the copy was set to 99.
    tables::ConfigTableRow copy = *a;
    EXPECT_TRUE(copy.set("count", 99));
    EXPECT_FALSE(copy.set("no_such_column", 1));
    EXPECT_EQ(copy.cell("count"), Cell(99));
    EXPECT_EQ(copy.cell("code"), Cell("five"));
    EXPECT_EQ(table_.getDataById(5)->cell("count"), Cell(3));
}

// Values match by type as well as content: 3 and 3.0 are the same number, but the text "3" is a
// different value. The empty cell is a value of its own too, found by Cell() and not by the empty
// text.
TEST_F(LookupTest, GetArrDataByFieldIsTypeSensitive) {
    struct Case {
        const char* column;
        Cell value;
        std::vector<std::int64_t> ids;
    } cases[] = {
        {"code", Cell("3"), {1, 3}}, {"code", 3, {}},           // text cells never equal a number
        {"count", 3, {1, 5}},        {"count", Cell("3"), {}},  // number cells never equal a text
        {"count", 3.0, {1, 5}},      {"note", Cell(), {2}},     // none matches the empty cell
        {"note", Cell(""), {}},      {"code", Cell("none"), {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.value.toText());
        std::vector<std::int64_t> ids;
        for (auto& r : table_.getArrDataByField(c.column, c.value)) ids.push_back(r->id());
        // Sorting keeps the test independent of the order in which the rows are returned.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids);
    }
    // A search without a match in an existing column is a normal result and logs nothing; the
    // warning is for unknown columns.
    EXPECT_TRUE(logLines_.empty());
}

// A column id reads the cell at its place when the file has the column there, and by its name when a
// file (a package) orders the columns otherwise or lacks some; lookups by field do the same.
TEST_F(LookupTest, ColumnIdsReadAtTheirPlaceOrByNameWhenTheFileDiffers) {
    // A Column's place counts from 0, with the id at 0, so "count" is 2 here although at() reaches
    // it as 3.
    const tables::Column code{"code", 1}, count{"count", 2}, gone{"gone", 3};
    auto row = table_.getDataById(5);
    EXPECT_EQ((*row)[code], Cell("five"));
    EXPECT_EQ((*row)[count], Cell(3));
    EXPECT_EQ(table_.getArrDataByField(count, 3).size(), 2u);

    // The package file keeps "count" at place 2 but moves "code" from 1 to 3, so one lookup can go
    // by place while the other has to go by name.
    writePackage("DB_sample",
                 R"({"keys": ["id", "note", "count", "code"], "rows": [[5, "d", 3, "five"], [6, "e", 3, "six"]]})");
    ASSERT_TRUE(table_.reload());
    // The row must be fetched again, because a row obtained before the reload keeps its old cells.
    row = table_.getDataById(5);
    EXPECT_EQ((*row)[code], Cell("five"));
    EXPECT_EQ((*row)[count], Cell(3));
    std::vector<std::int64_t> ids;
    for (auto& r : table_.getArrDataByField(code, Cell("six"))) ids.push_back(r->id());
    EXPECT_EQ(ids, std::vector<std::int64_t>{6});
    EXPECT_TRUE(logLines_.empty());

    // Place 3 is where "code" now stands. Reading by place without checking the name would return
    // "five" here instead of an empty cell.
    EXPECT_TRUE((*row)[gone].isEmpty());
    EXPECT_TRUE(logged("no column \"gone\""));
}

// With an unknown column the value is searched among the ids. 5 finds row 5, while 7 finds nothing
// although it occurs in "count". The type rule still holds, so the text "5" misses here even
// though getDataById accepts it.
TEST_F(LookupTest, GetArrDataByFieldFallsBackToIdColumnWithAWarning) {
    auto found = table_.getArrDataByField("cuont", 5);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], table_.getDataById(5));
    EXPECT_TRUE(logged("cuont"));
    EXPECT_TRUE(table_.getArrDataByField("cuont", 7).empty());
    EXPECT_TRUE(table_.getArrDataByField("cuont", Cell("5")).empty());
}

// The vector belongs to the caller and clearing it affects no later search, but its entries point
// to the same rows that getDataById returns.
TEST_F(LookupTest, GetArrDataByFieldBuildsANewListOfTheSharedRows) {
    auto first = table_.getArrDataByField("count", 3);
    first.clear();
    auto second = table_.getArrDataByField("count", 3);
    ASSERT_EQ(second.size(), 2u);
    for (auto& r : second) EXPECT_EQ(r, table_.getDataById(r->id()));
}

// There are 5 rows while the largest id is 10, so counting from 1 to getdatalen() is no way to
// visit every row.
TEST_F(LookupTest, RowCountIsNotTheLargestId) { EXPECT_EQ(table_.getdatalen(), 5u); }

// No reload is needed, since the table has not been read yet. The package file replaces the
// shipped one as a whole: one row remains, and the other four are not merged in.
TEST_F(LookupTest, PackageFileOverridesTheShippedOne) {
    writePackage("DB_sample", R"({"keys": ["id", "code"], "rows": [[1, "new"]]})");
    EXPECT_EQ(table_.getDataById(1)->cell("code"), Cell("new"));
    EXPECT_EQ(table_.getdatalen(), 1u);
}

// `before` keeps the old row alive across the reload. It can even read "count", a column that the
// new file no longer has.
TEST_F(LookupTest, ReloadShowsNewRowsWhileOldRowsKeepTheirContent) {
    auto before = table_.getDataById(1);
    writePackage("DB_sample", R"({"keys": ["id", "code"], "rows": [[1, "updated"], [2, "two"]]})");
    EXPECT_EQ(table_.getDataById(1)->cell("code"), Cell("3"));  // loaded once, not read again on its own
    ASSERT_TRUE(table_.reload());
    EXPECT_EQ(table_.getDataById(1)->cell("code"), Cell("updated"));
    EXPECT_EQ(table_.getdatalen(), 2u);
    EXPECT_EQ(before->cell("code"), Cell("3"));
    EXPECT_EQ(before->cell("count"), Cell(3));
}

// The loader remembers where it found its file: an installed package must still be read on the next
// reload, and a package file taken away must not leave the table reading nothing.
TEST_F(LookupTest, ReloadReadsAnInstalledPackageAndTheShippedFileOnceThePackageFileHasGone) {
    // This first read makes the loader find and remember the shipped file.
    ASSERT_EQ(table_.getdatalen(), 5u);
    auto& files = host::FileUtils::getInstance();
    const std::string work = files.getWritablePath() + native::pkg::kWorkDirPrefix + "test";
    // The staged file has the same relative path, Scripts/data/DB_sample.json, that it will have
    // under qmCache once committed.
    const std::string staged = work + "/" + native::pkg::kStageDirName + "/Scripts/data/DB_sample.json";
    ASSERT_TRUE(host::FileUtils::writeStringToFile(R"({"keys": ["id", "code"], "rows": [[1, "installed"]]})", staged));
    ASSERT_TRUE(table_.reload());  // after the staging write, so the shipped file is the one remembered
    // A staged file is not visible to the tables yet, so the reload still gives the shipped text
    // "3".
    EXPECT_EQ(table_.getDataById(1)->cell("code"), Cell("3"));
    // The commit puts the staged file in place under qmCache. The next reload has to look for the
    // file again instead of going back to the remembered shipped path.
    ASSERT_TRUE(native::pkg::commitStaged(work, files.getWritablePath() + "qmCache").ok);
    ASSERT_TRUE(table_.reload());
    EXPECT_EQ(table_.getDataById(1)->cell("code"), Cell("installed"));

    // std::filesystem deletes the file without going through FileUtils, so the remembered path now
    // leads nowhere and the loader has to return to the shipped file by itself.
    std::filesystem::remove(files.getWritablePath() + "qmCache/Scripts/data/DB_sample.json");
    ASSERT_TRUE(table_.reload());
    EXPECT_EQ(table_.getdatalen(), 5u);
    EXPECT_EQ(table_.getDataById(1)->cell("code"), Cell("3"));
}

// A reload replaces the rows only once the new file has been read completely. This text breaks off
// inside a row, so reload() reports false and the five old rows stay.
TEST_F(LookupTest, FailedReloadKeepsTheDataReadBefore) {
    ASSERT_EQ(table_.getdatalen(), 5u);
    writePackage("DB_sample", "{\"keys\": [\"id\"], \"rows\": [[1,");
    EXPECT_FALSE(table_.reload());
    EXPECT_EQ(table_.getdatalen(), 5u);
    EXPECT_TRUE(logged("DB_sample"));
}

// Unlike a failed reload, release() drops the data at once. The next lookup loads the table
// without an explicit load() and therefore sees the package's row 7.
TEST_F(LookupTest, ReleaseForgetsTheTableAndTheNextUseReadsItAgain) {
    ASSERT_EQ(table_.getdatalen(), 5u);
    writePackage("DB_sample", R"({"keys": ["id"], "rows": [[7]]})");
    table_.release();
    EXPECT_FALSE(table_.isLoaded());
    EXPECT_NE(table_.getDataById(7), nullptr);
}

// These faults refuse the table as a whole, among them an "id" that is not the first key, a key
// that is no text and a single cell holding an object or a list of numbers. The lookups must then
// stay harmless, giving null or an empty list instead of failing.
TEST_F(TableFixture, DamagedOrMissingFilesLeaveTheTableEmptyAndAreLogged) {
    const char* damaged[] = {
        "",
        "not json",
        "[1, 2]",
        R"({"rows": [[1]]})",
        R"({"keys": ["id"]})",
        R"({"keys": ["code", "id"], "rows": [[1, 2]]})",
        R"({"keys": ["id", 5], "rows": []})",
        R"({"keys": ["id"], "rows": [5]})",
        R"({"keys": ["id", "x"], "rows": [[1, {"a": 1}]]})",
        R"({"keys": ["id", "x"], "rows": [[1, [2]]]})",
        R"({"keys": ["id"], "rows": [[1], [2])",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        writeShipped("DB_broken", text);
        ConfigTable t("DB_broken", "broken");
        // Clearing per text makes sure that the message checked below comes from this file and not
        // from the previous one.
        logLines_.clear();
        EXPECT_FALSE(t.load());
        EXPECT_EQ(t.getdatalen(), 0u);
        EXPECT_EQ(t.getDataById(1), nullptr);
        EXPECT_TRUE(t.getArrDataByField("id", 1).empty());
        EXPECT_TRUE(logged("DB_broken"));
    }
    ConfigTable missing("DB_missing", "missing");
    // A lookup in a table without a file returns null, as for an unknown id; only the log tells
    // the two apart.
    EXPECT_EQ(missing.getDataById(1), nullptr);
    EXPECT_TRUE(logged("DB_missing"));
}

// A name that is no column reads as empty and is logged once per table and name, with the table's
// file; a copy of a row reports through the same table.
TEST_F(LookupTest, AMissingColumnIsLoggedOnceWithTheTablesFile) {
    auto row = table_.getDataById(5);
    // Counts the log lines that contain the given part, since logged() can show only that a line
    // exists, not that it came once.
    auto countOf = [&](const std::string& part) {
        return std::count_if(logLines_.begin(), logLines_.end(),
                             [&](auto& l) { return l.find(part) != std::string::npos; });
    };
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(row->cell("cuont").isEmpty());
    tables::ConfigTableRow copy = *row;  // NOLINT(performance-unnecessary-copy-initialization): a copy is tested
    EXPECT_TRUE(copy.cell("cuont").isEmpty());
    // The fallback search for the same misspelt name must not add a second line to the one from
    // the cell reads.
    table_.getArrDataByField("cuont", 5);
    EXPECT_EQ(countOf("Scripts/data/DB_sample.json: no column \"cuont\""), 1) << ::testing::PrintToString(logLines_);
    EXPECT_TRUE(row->cell("nope").isEmpty());
    EXPECT_EQ(countOf("no column \"nope\""), 1);
    // Two unknown names were used, so there are two lines in all, however many reads, copies and
    // searches took part.
    EXPECT_EQ(countOf("no column"), 2);
}

// A damaged table names its file and the JSON pointer of the bad part.
TEST_F(TableFixture, DamageIsReportedWithTheFileAndTheJsonPointer) {
    // The pointers count from 0: "/rows/1/1" is the second cell of the second row. The opening
    // bracket in the check below ties the pointer to its start, so a longer path ending the same
    // way would not pass.
    struct Case {
        const char *text, *where;
    } cases[] = {
        {R"({"keys": ["id", 5], "rows": []})", "/keys/1"},
        {R"({"keys": ["id"], "rows": [[1], 5]})", "/rows/1: not a list"},
        {R"({"keys": ["id", "x"], "rows": [[1, 2], [2, {"a": 1}]]})", "/rows/1/1: cell is neither"},
        {R"({"keys": ["id", "x"], "rows": [[1, ["a", 2]]]})", "/rows/0/1: list cell entry is not a text"},
        {R"({"keys": ["id"]})", "/rows: missing"},
    };
    for (auto& c : cases) {
        writeShipped("DB_broken", c.text);
        ConfigTable t("DB_broken", "broken");
        logLines_.clear();
        EXPECT_FALSE(t.load());
        EXPECT_TRUE(logged("Scripts/data/DB_broken.json (" + std::string(c.where)))
            << c.text << "\n"
            << ::testing::PrintToString(logLines_);
    }
    // A bad id costs only its own row. The table still loads with one row, and the message names
    // the place of the skipped id.
    writeShipped("DB_rows", R"({"keys": ["id", "a"], "rows": [[1, 2], ["x", 1]]})");
    ConfigTable rows("DB_rows", "rows");
    EXPECT_EQ(rows.getdatalen(), 1u);
    EXPECT_TRUE(logged("Scripts/data/DB_rows.json: /rows/1/0 is no whole-number id"));
}

// A list module fails on a field of the wrong kind, named by its JSON pointer; fields the file leaves
// out (or sets to null) keep their defaults, and fields the reader does not know are skipped.
TEST_F(TableFixture, ListRecordsAreTypedAndTheirDamageIsNamedByPointer) {
    struct Case {
        const char *text, *where;
    } cases[] = {
        {R"([1])", "/: not a JSON object of lists"},
        {R"({"BGList": 5})", "/BGList: not a list"},
        {R"({"BGList": [{"Id": 1}, 7]})", "/BGList/1: not a record"},
        {R"({"BGList": [{"Id": "1"}]})", "/BGList/0/Id: not a number"},
        {R"({"BGList": [{"Id": 1, "layers": [{"PosX": 0}, {"ResPath": 3}]}]})",
         "/BGList/0/layers/1/ResPath: not a text"},
        {R"({"BGList": [{"bgMusic": {"Path": true}, "Id": 1}]})", "/BGList/0/bgMusic/Path: not a text"},
    };
    for (auto& c : cases) {
        writeShipped("DB_broken", c.text);
        // BGConfigDoc is the record type of a real list module, used here with a test file, so the
        // typed reader is checked without touching the shared module.
        tables::ListModuleOf<tables::BGConfigDoc> m("DB_broken", "DB_broken");
        logLines_.clear();
        EXPECT_FALSE(m.load());
        EXPECT_TRUE(logged("Scripts/data/DB_broken.json (" + std::string(c.where)))
            << c.text << "\n"
            << ::testing::PrintToString(logLines_);
    }
    // Name is null and bgMusic and ScaleX are left out, so they read as "", unset and 1. "extra"
    // and "other" are unknown to the reader and must not make the load fail, even with nested
    // content.
    writeShipped("DB_sparse",
                 R"({"BGList": [{"Id": 3, "Name": null, "extra": {"a": [1]}, "layers": [{"Type": 4}]}], "other": 1})");
    tables::ListModuleOf<tables::BGConfigDoc> m("DB_sparse", "DB_sparse");
    ASSERT_TRUE(m.load());
    // List positions start at 1. With a single record, position 2 gives null instead of reading
    // past the end.
    auto rec = m.at(&tables::BGConfigDoc::BGList, 1);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->Id, 3);
    EXPECT_EQ(rec->Name, "");
    EXPECT_FALSE(rec->bgMusic);
    ASSERT_EQ(rec->layers.size(), 1u);
    EXPECT_EQ(rec->layers[0].Type, 4);
    EXPECT_EQ(rec->layers[0].ScaleX, 1);
    EXPECT_EQ(m.at(&tables::BGConfigDoc::BGList, 2), nullptr);
}

// Of the five rows two survive. The text id "2" and the fraction 2.5 are skipped, and the second
// row with id 3 is dropped with a "twice" message. Row 1 lacks "b" and reads it as empty, while
// the 9 beyond the last column is cut, leaving three cells.
TEST_F(TableFixture, RowsWithoutWholeIdAreSkippedAndShortRowsReadEmpty) {
    writeShipped("DB_rows",
                 R"({"keys": ["id", "a", "b"], "rows": [[1, 2], ["2", 1, 1], [2.5, 1, 1], [3, 1, 2, 9], [3, 7, 7]]})");
    ConfigTable t("DB_rows", "rows");
    EXPECT_EQ(t.getdatalen(), 2u);
    EXPECT_TRUE(t.getDataById(1)->cell("b").isEmpty());
    EXPECT_EQ(t.getDataById(3)->cell("b"), Cell(2));  // first of a repeated id kept
    EXPECT_EQ(t.getDataById(3)->size(), 3u);
    EXPECT_TRUE(logged("twice"));
}

// The ids span about a billion with only three rows, so a lookup must not rely on ids being dense
// or positive. The ids next to them have to be reported as absent.
TEST_F(TableFixture, WidelySpreadIdsAreFound) {
    writeShipped("DB_spread", R"({"keys": ["id"], "rows": [[1], [1000000000], [-5]]})");
    ConfigTable t("DB_spread", "spread");
    for (std::int64_t id : {1, 1000000000, -5}) EXPECT_NE(t.getDataById(id), nullptr) << id;
    EXPECT_NE(t.getDataById("-5"), nullptr);
    for (std::int64_t id : {0, 2, 999999999}) EXPECT_EQ(t.getDataById(id), nullptr) << id;
}

TEST_F(TableFixture, ListCellsAreListsOfTexts) {
    writeShipped("DB_anim", R"({"keys": ["id", "resPath"], "rows": [[1000, ["a.plist", "b.png"]]]})");
    ConfigTable t("DB_anim", "anim");
    auto row = t.getDataById(1000);
    ASSERT_NE(row, nullptr);
    auto paths = row->cell("resPath").list();
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.end()), (tables::Cell::List{"a.plist", "b.png"}));
}

// A table's cells view its own storage; copies of cells and rows own theirs and outlive the table.
TEST_F(TableFixture, CopiedCellsAndRowsOutliveTheirTable) {
    // The text is long so that a copy cannot hide it in a small inline buffer; "short" covers the
    // opposite case.
    const std::string longText = "a text well past any inline size, 二阶武器材料";
    writeShipped("DB_copies", R"({"keys": ["id", "name", "short", "paths"], "rows": [[1, ")" + longText +
                                  R"(", "ab", ["Ani/transform/transform1.plist", "b.png"]]]})");
    ConfigTable t("DB_copies", "copies");
    auto row = t.getDataById(1);
    ASSERT_NE(row, nullptr);
    Cell name = row->cell("name"), shortText = row->cell("short"), paths = row->cell("paths");
    tables::ConfigTableRow rowCopy = *row;
    // Moving the cell into a vector checks that the copy's text travels with it and does not point
    // back to the table or to `name`.
    std::vector<Cell> moved;
    moved.push_back(std::move(name));  // a moved cell keeps the copy's own text
    const Cell wantPaths(Cell::List{"Ani/transform/transform1.plist", "b.png"});
    EXPECT_EQ(paths, wantPaths);
    EXPECT_EQ(row->cell("paths"), wantPaths);  // a viewed list equals an owned one

    // The row and the table are both let go, then another file is loaded under the same name. A
    // copy that still viewed the old storage would now show freed or foreign bytes in the checks
    // that follow.
    row.reset();
    t.release();
    writeShipped("DB_copies", R"({"keys": ["id", "name"], "rows": [[1, "something else entirely, long enough"]]})");
    ASSERT_NE(t.getDataById(1), nullptr);

    EXPECT_EQ(moved.at(0).text(), longText);
    EXPECT_EQ(shortText, Cell("ab"));
    EXPECT_EQ(paths, wantPaths);
    EXPECT_EQ(rowCopy.cell("name").text(), longText);
    EXPECT_EQ(rowCopy.cell("paths"), wantPaths);
}

// A copied list record owns its texts and outlives its list; the loaded records view the list's texts.
TEST_F(TableFixture, CopiedListRecordsOutliveTheirList) {
    const std::string longText = "Image/Game/a path well past any small-string size/二阶.png";
    writeShipped("DB_texts", R"({"BGList": [{"Id": 1, "Name": ")" + longText +
                                 R"(", "bgMusic": {"Path": "m.mp3"}, "layers": [{"ResPath": ")" + longText +
                                 R"("}]}]})");
    tables::ListModuleOf<tables::BGConfigDoc> m("DB_texts", "DB_texts");
    auto rec = m.at(&tables::BGConfigDoc::BGList, 1);
    ASSERT_NE(rec, nullptr);
    // Copying a record goes through its nested parts, so bgMusic and the texts inside layers must
    // become independent as well.
    tables::BGRecord copy = *rec;
    std::vector<tables::ListText> moved;
    moved.push_back(tables::ListText(rec->Name));
    // Growing the capacity makes the vector move its element to new memory, which a text pointing
    // into its own old place would not survive.
    moved.reserve(8);  // moving a copied text keeps its own bytes
    // Starting from "short" tests assignment over an existing text, a different path from copy
    // construction.
    tables::ListText assigned = "short";
    assigned = rec->layers.at(0).ResPath;

    // The loaded record and the list are dropped before the check, so only texts the copies own
    // can still be right.
    rec.reset();
    m.release();
    writeShipped("DB_texts", R"({"BGList": [{"Id": 1, "Name": "something else entirely, long enough"}]})");
    ASSERT_NE(m.at(&tables::BGConfigDoc::BGList, 1), nullptr);

    EXPECT_EQ(copy.Name, longText);
    ASSERT_TRUE(copy.bgMusic);
    EXPECT_EQ(copy.bgMusic->Path, "m.mp3");
    ASSERT_EQ(copy.layers.size(), 1u);
    EXPECT_EQ(copy.layers[0].ResPath, longText);
    EXPECT_EQ(moved.at(0), longText);
    EXPECT_EQ(assigned, longText);
    EXPECT_EQ("Image/" + tables::ListText("x.png"), "Image/x.png");
}

// The shipped heads: 48 rows with ids 101 to 148.
TEST(ShippedLookup, WalksOfTheHeadTable) {
    ASSERT_EQ(DB_head::getdatalen(), 48u);
    int found = 0;
    // The positions 1 to 48 are not ids in this table, so a walk by row count finds no head at
    // all.
    for (int i = 1; i <= 48; ++i) found += DB_head::getDataById(i) != nullptr;
    EXPECT_EQ(found, 0);
    // A walk by id has to begin at 101 and stops at the first gap: 48 rows without a hole end at
    // 149. The limit of 299 only bounds the loop.
    int id = 101;
    while (id <= 299 && DB_head::getDataById(id)) ++id;
    EXPECT_EQ(id, 149);
}

TEST(ShippedLookup, ListModuleMatchRules) {
    // Text ids compared with the argument's text form.
    ASSERT_NE(DB_ResInfo::getResInfoWithId(2), nullptr);
    EXPECT_EQ(DB_ResInfo::getResInfoWithId(2), DB_ResInfo::getResInfoWithId("2"));
    // 2.0 is written as "2" before the comparison, so it matches, while the text "02" is compared
    // as it stands and does not.
    EXPECT_EQ(DB_ResInfo::getResInfoWithId(2.0), DB_ResInfo::getResInfoWithId("2"));
    EXPECT_EQ(DB_ResInfo::getResInfoWithId(5), nullptr);
    EXPECT_EQ(DB_ResInfo::getResInfoWithId("02"), nullptr);
    EXPECT_EQ(DB_ResInfo::getResInfoWithId(nullptr), nullptr);
    ASSERT_NE(DB_skillShowEffect::getDataById(10001), nullptr);
    EXPECT_EQ(DB_skillShowEffect::getDataById(10001), DB_skillShowEffect::getDataById("10001"));
    EXPECT_EQ(DB_attackShowEffect::getDataById(10031), DB_attackShowEffect::getDataById("10031"));
    EXPECT_EQ(DB_skillShowEffect::getDataById(99999), nullptr);

    // Numeric ids: a text argument finds nothing.
    ASSERT_NE(DB_BGConfig::getBGDataWithId(120), nullptr);
    EXPECT_EQ(DB_BGConfig::getBGDataWithId("120"), nullptr);
    // The tag and the Id of an NPC are separate numbers: tag 101 belongs to Id 1, and 104 is no
    // tag in the list.
    EXPECT_EQ(DB_MainSceneNPC::getNPCInfoWithTag(104), nullptr);
    EXPECT_EQ(DB_MainSceneNPC::getNPCInfoWithTag("101"), nullptr);
    ASSERT_NE(DB_MainSceneNPC::getNPCInfoWithTag(101), nullptr);
    EXPECT_EQ(DB_MainSceneNPC::getNPCInfoWithTag(101)->Id, 1);
    EXPECT_EQ(DB_MainSceneNPC::getNPCInfoWithId(3), DB_MainSceneNPC::getNPCInfoWithIdx(3));

    // Positions from 1 to the count.
    const std::int64_t n = static_cast<std::int64_t>(DB_MainSceneNPC::getNPCInfoLength());
    EXPECT_EQ(n, 6);
    EXPECT_EQ(DB_MainSceneNPC::getNPCInfoWithIdx(0), nullptr);
    EXPECT_EQ(DB_MainSceneNPC::getNPCInfoWithIdx(n + 1), nullptr);
    EXPECT_NE(DB_MainSceneNPC::getNPCInfoWithIdx(n), nullptr);
    // The drama getters take a position despite their names: the count itself is the last valid
    // argument and one more gives null.
    const std::int64_t d = static_cast<std::int64_t>(DB_drama::getDramaCount());
    EXPECT_NE(DB_drama::getDramaInfoWithId(d), nullptr);
    EXPECT_EQ(DB_drama::getDramaInfoWithId(d + 1), nullptr);
    EXPECT_EQ(DB_drama::getDramaTextWithId(static_cast<std::int64_t>(DB_drama::getDramaTextCount()) + 1), nullptr);
}

TEST_F(TableFixture, RankListIsLoadedFromItsOwnPathAndAnswersByPosition) {
    writePackage("DB_rank", R"({"rankList": [
        {"name": "A", "rankType": 1, "subRankList": [{"name": "a1", "showMyRank": true, "subType": 1}]},
        {"name": "B", "rankType": 2, "subRankList": [{"name": "b1", "showMyRank": false, "subType": 2},
                                                     {"name": "b2", "showMyRank": true, "subType": 3}]}]})");
    // The module is shared by the whole program, so anything loaded earlier must be released for
    // the package file to be read.
    DB_rankList::module().release();
    // loadModule goes by the path of the file, DB_rank, while findModule goes by the module's
    // name, DB_rankList. The last check of this test confirms that the name is not accepted as a
    // path.
    EXPECT_TRUE(tables::loadModule("Scripts/data/DB_rank"));
    EXPECT_EQ(tables::findModule("DB_rankList"), &DB_rankList::module());
    EXPECT_EQ(DB_rankList::getTotalRankCount(), 2u);
    EXPECT_EQ(DB_rankList::getDataById(2)->name, "B");
    EXPECT_EQ(DB_rankList::getDataById(3), nullptr);
    EXPECT_TRUE(DB_rankList::getShowMyRankByTypes(1, 1));
    EXPECT_FALSE(DB_rankList::getShowMyRankByTypes(2, 2));
    EXPECT_TRUE(DB_rankList::getShowMyRankByTypes(2, 3));
    // Subtype 1 exists only under rank type 1, so both types have to match. An unknown pair gives
    // false, the same answer as a known one that does not show the rank.
    EXPECT_FALSE(DB_rankList::getShowMyRankByTypes(2, 1));
    EXPECT_FALSE(DB_rankList::getShowMyRankByTypes(5, 1));
    DB_rankList::module().release();
    EXPECT_FALSE(tables::loadModule("Scripts/data/DB_rankList"));
}

TEST_F(TableFixture, ListRecordsObtainedBeforeAReloadKeepTheirContent) {
    writePackage("DB_BGConfig", R"({"BGList": [{"Id": 1, "Name": "old"}]})");
    // Without this release the lookup could answer from data read before the package file was
    // written.
    DB_BGConfig::module().release();
    auto old = DB_BGConfig::getBGDataWithId(1);
    ASSERT_NE(old, nullptr);
    writePackage("DB_BGConfig", R"({"BGList": [{"Id": 1, "Name": "new"}]})");
    // The lookup above has loaded the module, so it takes part in this reload; `old` still holds
    // the record of the earlier list.
    tables::reloadLoadedModules();
    EXPECT_EQ(DB_BGConfig::getBGDataWithId(1)->Name, "new");
    EXPECT_EQ(old->Name, "old");
    // "BGList" is a number here, so the reload fails and the records of the last good file remain
    // in use.
    writePackage("DB_BGConfig", R"({"BGList": 5})");
    EXPECT_FALSE(DB_BGConfig::module().reload());
    EXPECT_EQ(DB_BGConfig::getBGDataWithId(1)->Name, "new");
    // The test's records are dropped so that the next user of this shared module reads its file
    // again.
    DB_BGConfig::module().release();
}

}  // namespace
