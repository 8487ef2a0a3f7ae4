/*
 * Loads a module's JSON file and tracks whether a read was tried and whether data is held. Both
 * load and reload end in readFile, which fills the shared Reader, parses its buffer and passes the
 * root element to the derived class's parse. The next read by any module overwrites that buffer
 * and the parsed document, so parse must copy what it keeps, and two threads must not load at
 * once.
 */
#include "game/data/TableModule.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <vector>

#include <simdjson.h>

#include "game/common/log.h"
#include "host/FileUtils.h"

namespace tables {

namespace {

// The parser and the padded byte buffer every module reads through.
struct Reader {
    simdjson::dom::parser parser;
    std::vector<char> buffer;
    std::size_t size = 0;

    // Reads the first file of that name along the search paths, found once and then remembered. A
    // remembered file that has gone is looked for again. False when no directory has it or it cannot be
    // read.
    bool read(const std::string& name, std::string& error) {
        const host::FileUtils& files = host::FileUtils::getInstance();
        std::string full = files.rememberedFullPath(name);
        bool opened = false;
        if (!full.empty() && readAt(full, opened, error)) return true;
        // A file that opened but could not be read ends the search with readAt's error; only a
        // path that would not open is forgotten and looked up once more.
        if (opened) return false;
        files.forgetFullPath(name);
        full = files.rememberedFullPath(name);
        if (!full.empty() && readAt(full, opened, error)) return true;
        if (!opened) error = full.empty() ? "file not found" : "cannot open the file";
        return false;
    }

    // Reads the whole file into the buffer; opened tells whether it could be opened at all.
    bool readAt(const std::string& full, bool& opened, std::string& error) {
        int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
        opened = fd >= 0;
        if (!opened) return false;
        struct stat st {};
        bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        if (ok) {
            size = static_cast<std::size_t>(st.st_size);
            // The parse call passes false for its copy option, so simdjson works on this buffer
            // directly and needs the padding after the text. The buffer only grows, so size, not
            // buffer.size(), is the length of the text.
            if (buffer.size() < size + simdjson::SIMDJSON_PADDING) buffer.resize(size + simdjson::SIMDJSON_PADDING);
            std::size_t got = 0;
            while (got < size) {
                ssize_t n = ::read(fd, buffer.data() + got, size - got);
                if (n <= 0) break;
                got += static_cast<std::size_t>(n);
            }
            ok = got == size;
        }
        ::close(fd);
        if (!ok) error = "cannot read the file";
        return ok;
    }
};

Reader& reader() {
    static Reader r;
    return r;
}

}  // namespace

TableModule::TableModule(std::string moduleName, const std::string& fileStem)
    : name_(std::move(moduleName)), path_("Scripts/data/" + fileStem), file_(path_ + ".json") {}

bool TableModule::load() {
    if (loaded_) return hasData_;
    return readFile(false);
}

bool TableModule::reload() { return readFile(true); }

void TableModule::release() {
    ++generation_;
    clearData();
    loaded_ = false;
    hasData_ = false;
}

bool TableModule::readFile(bool keepOldOnFailure) {
    ++generation_;
    // Set before the read, so load does not retry a failed file and an ensureLoaded call from
    // within parse returns at once.
    loaded_ = true;
    const std::string& file = file_;
    std::string error;
    bool ok = false;
    Reader& r = reader();
    if (r.read(file, error)) {
        simdjson::dom::element root;
        if (auto e = r.parser.parse(r.buffer.data(), r.size, false).get(root)) {
            error = std::string("not JSON: ") + simdjson::error_message(e);
        } else {
            try {
                ok = parse(root, file, error);
            } catch (const std::exception& e) {
                error = e.what();
            } catch (...) {
                error = "unknown failure";
            }
        }
    }
    if (ok) {
        hasData_ = true;
        return true;
    }
    // Keeping the old data relies on parse leaving it whole when it fails or throws. A reload of a
    // module that holds nothing goes on to the clearing below.
    if (keepOldOnFailure && hasData_) {
        Log::error("config table " + name_ + ": cannot read " + file + " (" + error +
                   "); keeping the data read before");
        return false;
    }
    Log::error("config table " + name_ + ": cannot read " + file + " (" + error + "); the table is empty");
    clearData();
    hasData_ = false;
    return false;
}

}  // namespace tables
