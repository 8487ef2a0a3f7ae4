// The stand-in's persistent state: one SQLite database in the data directory, shared by every service.
//
// A feature keeps its tables in its own files and declares them as a list of schema steps
// (migrate("heroes", {...})): the store applies the steps the database has not seen yet, each in a
// transaction, and remembers per feature how many it has applied, so a step is never changed once
// shipped, only followed by new ones. Statements take their values as bound parameters only.
//
// The database is held with an exclusive lock for the life of the process: a second stand-in on the
// same data directory fails at start instead of sharing the state. A file that is not a database or
// fails the integrity check, a database held by another process, or one made by a newer stand-in
// is an error from open(), never a silent empty store.
//
// Threads: every service thread goes through one connection; hold lock() for the whole handling of
// a request so that its reads and writes form one step.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace standin {

// An SQL failure at run time (constraint, disk full, ...). The request that met it fails.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

struct Row {
    std::vector<Value> cells;
    bool isNull(size_t i) const;
    std::int64_t integer(size_t i) const;  // 0 for NULL or a text
    double real(size_t i) const;
    std::string text(size_t i) const;  // "" for NULL; numbers in decimal
};

class Store {
public:
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (creating it when absent) `<dataDir>/standin.db`; the directory is created too. On
    // failure nullptr, with a message that names the file and what is wrong.
    static std::unique_ptr<Store> open(const std::string& dataDir, std::string& error);
    // A database in memory (unit tests).
    static std::unique_ptr<Store> openMemory(std::string& error);

    const std::string& path() const { return path_; }
    std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock(mutex_); }

    // Applies the steps of `feature` beyond the number already applied. False, with the reason,
    // when a step fails or the database has more steps of the feature than this program knows.
    bool migrate(const std::string& feature, const std::vector<std::string>& steps, std::string& error);
    // The number of schema steps applied for a feature (0 when it has none yet).
    int schemaVersion(const std::string& feature);

    // Runs one statement with its parameters bound in order (?1, ?2, ...) and returns its rows.
    std::vector<Row> query(const std::string& sql, std::initializer_list<Value> params = {});
    std::vector<Row> query(const std::string& sql, const std::vector<Value>& params);
    // Runs one statement; the number of rows it changed.
    std::int64_t exec(const std::string& sql, std::initializer_list<Value> params = {});
    std::int64_t exec(const std::string& sql, const std::vector<Value>& params);
    std::int64_t lastInsertId();

    // A transaction: commits on commit(), rolls back when it ends without one. Nested transactions
    // become savepoints.
    class Transaction {
    public:
        explicit Transaction(Store& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        Store& store_;
        std::string name_;
        bool done_ = false;
    };

private:
    Store(sqlite3* db, std::string path);
    static std::unique_ptr<Store> openAt(const std::string& path, int flags, std::string& error);
    std::vector<Row> run(const std::string& sql, const Value* params, size_t count, std::int64_t* changes);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::recursive_mutex mutex_;
    int savepoints_ = 0;
};

}  // namespace standin
