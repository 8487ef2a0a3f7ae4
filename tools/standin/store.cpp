/*
 * Opens, checks and guards one SQLite connection, and runs all bound statements through run(). A
 * Store leaves openAt() only once the exclusive lock is held, the integrity check has passed and
 * the schema_versions table exists; migrate() then builds each feature's tables on top. The
 * recursive mutex lets a thread that holds lock() or a Transaction go on calling query() and
 * exec(), while other threads wait. Failures while opening or migrating come back as false or
 * nullptr with a text; failures of later statements are thrown as StoreError.
 */
#include "standin/store.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace standin {

namespace {

// SQLite leaves the handle null when it cannot even allocate the connection, hence the fixed text.
std::string message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Judges what follows the first statement in run(). A null pointer counts as blank; a trailing SQL
// comment does not.
bool onlySpace(const char* p) {
    for (; p && *p; ++p)
        if (!std::isspace(static_cast<unsigned char>(*p))) return false;
    return true;
}

// Runs fixed SQL of ours (pragmas, schema steps), possibly several statements.
bool execScript(sqlite3* db, const std::string& sql, std::string& error) {
    char* err = nullptr;
    // Execution stops at the first failing statement and the earlier ones keep their effect, so a
    // script that must apply whole needs a Transaction around it. The error text belongs to SQLite
    // and is released with sqlite3_free, which accepts null.
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return true;
    error = err ? err : message(db);
    sqlite3_free(err);
    return false;
}

}  // namespace

// A column past the end reads as NULL, in line with the 0 or "" the other accessors return for it.
bool Row::isNull(size_t i) const { return i >= cells.size() || std::holds_alternative<std::nullptr_t>(cells[i]); }

std::int64_t Row::integer(size_t i) const {
    if (i >= cells.size()) return 0;
    if (auto p = std::get_if<std::int64_t>(&cells[i])) return *p;
    // The fraction is cut off, so 2.9 reads as 2.
    if (auto p = std::get_if<double>(&cells[i])) return std::int64_t(*p);
    return 0;
}

double Row::real(size_t i) const {
    if (i >= cells.size()) return 0;
    if (auto p = std::get_if<double>(&cells[i])) return *p;
    if (auto p = std::get_if<std::int64_t>(&cells[i])) return double(*p);
    return 0;
}

std::string Row::text(size_t i) const {
    if (i >= cells.size()) return "";
    if (auto p = std::get_if<std::string>(&cells[i])) return *p;
    if (auto p = std::get_if<std::int64_t>(&cells[i])) return std::to_string(*p);
    // std::to_string writes six decimals: 0.5 becomes "0.500000".
    if (auto p = std::get_if<double>(&cells[i])) return std::to_string(*p);
    return "";
}

Store::Store(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

Store::~Store() { sqlite3_close_v2(db_); }

std::unique_ptr<Store> Store::openAt(const std::string& path, int flags, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = path + ": cannot open the database: " + message(db);
        // SQLite may hand out a handle even when opening fails. It still has to be closed, after
        // its message has been read.
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // From here the Store owns the connection, so each early return below closes it.
    std::unique_ptr<Store> store(new Store(db, path));
    std::string why;
    // The lock is taken by the first write and then kept: a second process meets SQLITE_BUSY here.
    if (!execScript(db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA foreign_keys=ON;", why) ||
        !execScript(db, "BEGIN EXCLUSIVE; COMMIT;", why)) {
        // With extended result codes on, the primary code sits in the low byte: 261
        // (SQLITE_BUSY_RECOVERY) masks to 5, SQLITE_BUSY.
        int code = sqlite3_errcode(db) & 0xff;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            error = path +
                    ": the database is in use by another process (is another stand-in running on this "
                    "data directory?)";
        else
            error = path + ": the database cannot be used: " + why;
        return nullptr;
    }
    // quick_check yields a single row "ok" or one row per problem. A failure while stepping ends
    // the loop too and shows up in sqlite3_finalize. An empty result means the check passed.
    auto check = [&]() -> std::string {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return message(db);
        std::string result;
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (t && std::string(t) != "ok") result += (result.empty() ? "" : "; ") + std::string(t);
        }
        if (sqlite3_finalize(st) != SQLITE_OK && result.empty()) result = message(db);
        return result;
    }();
    if (!check.empty()) {
        error = path + ": the database is damaged: " + check;
        return nullptr;
    }
    // These statements may write to the file, so they come after the check: a database that fails
    // it is left without them.
    if (!execScript(db,
                    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                    "CREATE TABLE IF NOT EXISTS schema_versions (feature TEXT PRIMARY KEY, version INTEGER NOT NULL);",
                    why)) {
        error = path + ": the database cannot be used: " + why;
        return nullptr;
    }
    return store;
}

std::unique_ptr<Store> Store::open(const std::string& dataDir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // create_directories returns true only when it made the directory, so an existing one keeps
    // the permissions it has.
    if (fs::create_directories(dataDir, ec)) fs::permissions(dataDir, fs::perms::owner_all, ec);
    if (ec || !fs::is_directory(dataDir)) {
        error = dataDir + ": cannot create the data directory" + (ec ? ": " + ec.message() : "");
        return nullptr;
    }
    std::string path = (fs::path(dataDir) / "standin.db").string();
    // The database holds the players' password hashes and sessions: readable by its owner only. SQLite
    // gives its journal files the mode of the database; those left by an older run are narrowed too.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // The mode given to open() applies only to a file it creates; fchmod narrows one that was
    // already there. The message is built before close(), which could change errno.
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        error = path + ": cannot create the database: " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    ::close(fd);
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(path + suffix, ec))
            fs::permissions(path + suffix, fs::perms::owner_read | fs::perms::owner_write, ec);
    return openAt(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
}

std::unique_ptr<Store> Store::openMemory(std::string& error) {
    return openAt(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, error);
}

int Store::schemaVersion(const std::string& feature) {
    auto rows = query("SELECT version FROM schema_versions WHERE feature = ?1", {feature});
    return rows.empty() ? 0 : int(rows[0].integer(0));
}

bool Store::migrate(const std::string& feature, const std::vector<std::string>& steps, std::string& error) {
    // Held over all steps, so no other thread uses the connection between two of them.
    auto guard = lock();
    try {
        int have = schemaVersion(feature);
        if (have > int(steps.size())) {
            error = path_ + ": the tables of " + feature + " are at version " + std::to_string(have) +
                    ", newer than this stand-in knows (" + std::to_string(steps.size()) + ")";
            return false;
        }
        // With 1 step applied and 3 known, steps[1] and steps[2] run and versions 2 and 3 are
        // recorded.
        for (int i = have; i < int(steps.size()); ++i) {
            Transaction t(*this);
            std::string why;
            if (!execScript(db_, steps[size_t(i)], why)) {
                error = path_ + ": schema step " + std::to_string(i + 1) + " of " + feature + " failed: " + why;
                return false;
            }
            // The version is written in the same transaction as the step, so both take effect or
            // neither does. Steps committed before a failing one stay, and the next start resumes
            // after them.
            exec(
                "INSERT INTO schema_versions (feature, version) VALUES (?1, ?2) "
                "ON CONFLICT(feature) DO UPDATE SET version = excluded.version",
                {feature, std::int64_t(i + 1)});
            t.commit();
        }
        return true;
    } catch (const StoreError& e) {
        error = path_ + ": " + e.what();
        return false;
    }
}

// The common path of query() and exec(). The lock covers preparing, stepping and reading the
// change count, since errors and counts belong to the connection, not to the statement.
std::vector<Row> Store::run(const std::string& sql, const Value* params, size_t count, std::int64_t* changes) {
    auto guard = lock();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &st, &tail) != SQLITE_OK)
        throw StoreError("cannot prepare statement: " + message(db_));
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> holder(st, sqlite3_finalize);
    // An empty SQL text prepares to a null statement. Text after the first statement would
    // otherwise be dropped without notice.
    if (!st || !onlySpace(tail)) throw StoreError("one statement expected");
    // SQLite reports the highest parameter number, so ?1 used twice still takes one value.
    if (int(count) != sqlite3_bind_parameter_count(st)) throw StoreError("wrong number of parameters");
    for (size_t i = 0; i < count; ++i) {
        int at = int(i + 1), rc = SQLITE_OK;
        const Value& v = params[i];
        if (std::holds_alternative<std::nullptr_t>(v))
            rc = sqlite3_bind_null(st, at);
        else if (auto p = std::get_if<std::int64_t>(&v))
            rc = sqlite3_bind_int64(st, at, *p);
        else if (auto p = std::get_if<double>(&v))
            rc = sqlite3_bind_double(st, at, *p);
        else {
            const auto& s = std::get<std::string>(v);
            // SQLITE_TRANSIENT makes SQLite take its own copy, and the explicit length keeps zero
            // bytes inside the text.
            rc = sqlite3_bind_text(st, at, s.data(), int(s.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) throw StoreError("cannot bind a parameter: " + message(db_));
    }
    std::vector<Row> rows;
    for (;;) {
        int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw StoreError(message(db_));
        Row row;
        int n = sqlite3_column_count(st);
        row.cells.reserve(size_t(n));
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: row.cells.emplace_back(std::int64_t(sqlite3_column_int64(st, c))); break;
                case SQLITE_FLOAT: row.cells.emplace_back(sqlite3_column_double(st, c)); break;
                case SQLITE_NULL: row.cells.emplace_back(nullptr); break;
                default: {
                    // Text and blobs both land here. The pointer is fetched before the length
                    // because column_text may convert the value. An empty blob gives a null
                    // pointer with length 0.
                    auto p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                    row.cells.emplace_back(std::string(p ? p : "", size_t(sqlite3_column_bytes(st, c))));
                }
            }
        }
        rows.push_back(std::move(row));
    }
    // SQLite updates this count only for INSERT, UPDATE and DELETE; after another kind of
    // statement it still holds the earlier figure.
    if (changes) *changes = sqlite3_changes64(db_);
    return rows;
}

std::vector<Row> Store::query(const std::string& sql, std::initializer_list<Value> params) {
    return run(sql, params.begin(), params.size(), nullptr);
}
std::vector<Row> Store::query(const std::string& sql, const std::vector<Value>& params) {
    return run(sql, params.data(), params.size(), nullptr);
}
std::int64_t Store::exec(const std::string& sql, std::initializer_list<Value> params) {
    std::int64_t n = 0;
    run(sql, params.begin(), params.size(), &n);
    return n;
}
std::int64_t Store::exec(const std::string& sql, const std::vector<Value>& params) {
    std::int64_t n = 0;
    run(sql, params.data(), params.size(), &n);
    return n;
}

std::int64_t Store::lastInsertId() {
    // The id belongs to the connection, so a caller must hold lock() from its insert to this call,
    // or another thread's insert may come between.
    auto guard = lock();
    return sqlite3_last_insert_rowid(db_);
}

Store::Transaction::Transaction(Store& store) : store_(store) {
    // Locked by hand because the mutex stays held until the destructor, even after commit(). The
    // object must therefore end on the thread that made it.
    store_.mutex_.lock();
    // The nesting depth makes the name: the outer transaction is sp1, one inside it sp2.
    name_ = "sp" + std::to_string(++store_.savepoints_);
    std::string why;
    // A constructor that throws gets no destructor call, so the depth and the lock are undone
    // here.
    if (!execScript(store_.db_, "SAVEPOINT " + name_, why)) {
        --store_.savepoints_;
        store_.mutex_.unlock();
        throw StoreError("cannot begin a transaction: " + why);
    }
}

Store::Transaction::~Transaction() {
    if (!done_) {
        std::string why;
        // ROLLBACK TO undoes the changes but keeps the savepoint open; RELEASE then removes it
        // and, for the outermost, ends the transaction.
        execScript(store_.db_, "ROLLBACK TO " + name_ + "; RELEASE " + name_, why);
    }
    --store_.savepoints_;
    store_.mutex_.unlock();
}

void Store::Transaction::commit() {
    std::string why;
    // Releasing the outermost savepoint commits to the database; releasing an inner one only
    // merges it into the enclosing transaction, which can still roll back. done_ is set after
    // success, so a failed commit is rolled back by the destructor.
    if (!execScript(store_.db_, "RELEASE " + name_, why)) throw StoreError("cannot commit: " + why);
    done_ = true;
}

}  // namespace standin
