// The stand-in's store: schema steps per feature, bound statements, transactions, and the errors at
// open for a damaged, locked or newer database.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "native/net_support.h"
#include "standin/store.h"

namespace {

using standin::Store;

using nettest::TempDir;

// One entry per schema version, in order. Tests pass the first alone to act as an older program
// and both as a newer one. SQLite adds a NOT NULL column only with a default, which the rows
// already there then take.
const std::vector<std::string> kNotes = {
    "CREATE TABLE notes (id INTEGER PRIMARY KEY, owner TEXT NOT NULL, body TEXT)",
    "ALTER TABLE notes ADD COLUMN stars INTEGER NOT NULL DEFAULT 0",
};

// Password hashes and sessions live in the database: its files are for their owner's eyes only.
TEST(StandinStore, TheDatabaseIsReadableByItsOwnerOnly) {
    TempDir dir;
    std::string data = dir / "data";
    // Gives the permission bits, or -1 for a path that does not exist, so a missing file fails the
    // comparison too.
    auto mode = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    std::string error;
    {
        auto store = Store::open(data, error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->migrate("notes", kNotes, error)) << error;
        EXPECT_EQ(mode(data), 0700);
        EXPECT_EQ(mode(data + "/standin.db"), 0600);
        // Checked while the store is open, because SQLite removes the -wal file when the last
        // connection closes.
        EXPECT_EQ(mode(data + "/standin.db-wal"), 0600);
    }
    // A database an older run left readable by all is narrowed at the next open.
    ASSERT_EQ(::chmod((data + "/standin.db").c_str(), 0644), 0);
    auto store = Store::open(data, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(mode(data + "/standin.db"), 0600);
}

TEST(StandinStore, SchemaStepsApplyOnceAndSurviveReopening) {
    TempDir dir;
    std::string error;
    {
        // The inner scope closes this store before the next open, which would otherwise be refused
        // as in use.
        auto store = Store::open(dir.path(), error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->migrate("notes", {kNotes[0]}, error)) << error;
        EXPECT_EQ(store->schemaVersion("notes"), 1);
        store->exec("INSERT INTO notes (owner, body) VALUES (?1, ?2)", {std::string("ann"), std::string("hi")});
    }
    auto store = Store::open(dir.path(), error);
    ASSERT_TRUE(store) << error;
    // The second step runs on the kept table; the first is not run again.
    ASSERT_TRUE(store->migrate("notes", kNotes, error)) << error;
    // A repeat with nothing left to do: running the second step again would fail on a duplicate
    // column.
    ASSERT_TRUE(store->migrate("notes", kNotes, error)) << error;
    EXPECT_EQ(store->schemaVersion("notes"), 2);
    auto rows = store->query("SELECT owner, body, stars FROM notes");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text(0), "ann");
    EXPECT_EQ(rows[0].text(1), "hi");
    // The row was written before the column existed, so its 0 is the default of the second step.
    EXPECT_EQ(rows[0].integer(2), 0);
    EXPECT_EQ(store->schemaVersion("other"), 0);
}

TEST(StandinStore, ValuesAreBoundNeverSpliced) {
    std::string error;
    auto store = Store::openMemory(error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(store->migrate("notes", kNotes, error)) << error;
    std::string hostile = "x'); DROP TABLE notes; --";
    // nullptr is stored as NULL, which isNull tells apart from an empty text below.
    store->exec("INSERT INTO notes (owner, body, stars) VALUES (?1, ?2, ?3)", {hostile, nullptr, std::int64_t(3)});
    auto rows = store->query("SELECT owner, body, stars FROM notes WHERE owner = ?1", {hostile});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text(0), hostile);
    EXPECT_TRUE(rows[0].isNull(1));
    EXPECT_EQ(rows[0].integer(2), 3);
    // One statement per call, and every parameter given.
    EXPECT_THROW(store->exec("DELETE FROM notes; DROP TABLE notes"), standin::StoreError);
    // SQLite itself reads an unbound parameter as NULL, so the statement would run and quietly
    // match nothing; the store has to refuse it. The count of 1 below also shows that the DELETE
    // in front of the second statement above did not run.
    EXPECT_THROW(store->exec("DELETE FROM notes WHERE owner = ?1"), standin::StoreError);
    EXPECT_EQ(store->query("SELECT COUNT(*) FROM notes")[0].integer(0), 1);
}

TEST(StandinStore, TransactionsCommitOrRollBackNested) {
    std::string error;
    auto store = Store::openMemory(error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(store->migrate("notes", kNotes, error)) << error;
    auto count = [&] { return store->query("SELECT COUNT(*) FROM notes")[0].integer(0); };
    {
        Store::Transaction outer(*store);
        store->exec("INSERT INTO notes (owner) VALUES ('a')");
        {
            // Left without commit(), so its end undoes 'b' alone; 'a', written by the outer
            // transaction, stays and is committed with it.
            Store::Transaction inner(*store);
            store->exec("INSERT INTO notes (owner) VALUES ('b')");
        }  // rolled back
        EXPECT_EQ(count(), 1);
        outer.commit();
    }
    EXPECT_EQ(count(), 1);
    try {
        Store::Transaction t(*store);
        store->exec("INSERT INTO notes (owner) VALUES ('c')");
        // The exception skips commit(), and t is destroyed on the way to the catch, which takes
        // the valid 'c' back as well.
        store->exec("INSERT INTO notes (owner) VALUES (NULL)");  // violates NOT NULL
        t.commit();
    } catch (const standin::StoreError&) {}
    EXPECT_EQ(count(), 1);
}

TEST(StandinStore, OpenRefusesDamagedLockedAndNewerDatabases) {
    std::string error;
    {
        TempDir dir;
        // 4096 bytes without the SQLite header. The temporary stream is closed at the end of the
        // statement, so the bytes are on file before the open.
        std::ofstream(dir.path() + "/standin.db") << std::string(4096, 'x');
        EXPECT_FALSE(Store::open(dir.path(), error));
        EXPECT_NE(error.find("standin.db"), std::string::npos) << error;
    }
    {
        TempDir dir;
        auto first = Store::open(dir.path(), error);
        ASSERT_TRUE(first) << error;
        // first is still alive here and holds the database, so a second open is refused even
        // within one process.
        EXPECT_FALSE(Store::open(dir.path(), error));
        EXPECT_NE(error.find("in use by another process"), std::string::npos) << error;
    }
    {
        TempDir dir;
        {
            auto store = Store::open(dir.path(), error);
            ASSERT_TRUE(store && store->migrate("notes", kNotes, error)) << error;
        }
        auto store = Store::open(dir.path(), error);
        ASSERT_TRUE(store) << error;
        // The database is at version 2 and this caller knows one step, so it must be refused and
        // not used as it is.
        EXPECT_FALSE(store->migrate("notes", {kNotes[0]}, error));
        EXPECT_NE(error.find("newer"), std::string::npos) << error;
    }
}

}  // namespace
