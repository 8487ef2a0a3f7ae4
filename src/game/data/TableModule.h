// What every configuration-table module shares: its name ("DB_unlock"), the path it loads from
// ("Scripts/data/DB_unlock", read as "Scripts/data/DB_unlock.json" through the search paths, so a
// package in qmCache/ overrides the shipped file), and the load state.
//
// Loading is idempotent and happens on first use at the latest. A missing or damaged file is logged
// and leaves the module empty (still counted as loaded, so it is not read again on every lookup);
// reading again after a package update keeps the old data when the new file cannot be read.
// Every module reads through one parser and one buffer kept for the process (the game thread loads).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace simdjson::dom {
class element;
}

namespace tables {

class TableModule {
public:
    TableModule(std::string moduleName, const std::string& fileStem);
    virtual ~TableModule() = default;
    TableModule(const TableModule&) = delete;
    TableModule& operator=(const TableModule&) = delete;

    const std::string& name() const { return name_; }
    // "Scripts/data/" + file stem; the file stem is the module name but for the rank list ("DB_rank").
    const std::string& path() const { return path_; }
    virtual bool isGenerated() const = 0;

    bool isLoaded() const { return loaded_; }
    // True when the module holds data read from its file.
    bool hasData() const { return hasData_; }

    // Reads the file unless already loaded; returns hasData().
    bool load();
    // Reads the file again now (after a package update). On failure the old data stays.
    bool reload();
    // Forgets the data; the next use reads the file again.
    void release();

    // Raised by every read and release of any module: while it stays the same, no table's data has
    // changed (for caches of converted rows).
    static std::uint64_t dataGeneration() { return generation_; }

protected:
    void ensureLoaded() {
        if (!loaded_) load();
    }
    // Replaces the data from the parsed file (file: its name along the search paths, for messages).
    // Returns false with error set (the JSON pointer of the bad part and what is wrong with it) when
    // the document is not a valid module; the data then stays as it was.
    virtual bool parse(const simdjson::dom::element& root, const std::string& file, std::string& error) = 0;
    virtual void clearData() = 0;

private:
    bool readFile(bool keepOldOnFailure);

    std::string name_;
    std::string path_;
    std::string file_;  // path_ + ".json"
    bool loaded_ = false;
    bool hasData_ = false;
    static inline std::uint64_t generation_ = 0;
};

}  // namespace tables
