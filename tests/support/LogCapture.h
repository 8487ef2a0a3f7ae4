// Captures what the process logger receives while it lives (host warnings, native and game lines),
// then puts the sink it replaced back:
//
//   testsupport::LogCapture log;
//   LayoutReader::load("Image/bad.ExportJson");
//   EXPECT_EQ(log.count("layout Image/bad.ExportJson"), 1u);
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "log/Logger.h"

namespace testsupport {

class LogCapture {
public:
    struct Entry {
        logging::Level level;
        logging::Origin origin;
        std::string message;
    };

    LogCapture() {
        previous_ = logging::setSink([this](const logging::Record& r) {
            entries_.push_back({r.level, r.origin, std::string(r.message)});
        });
    }
    ~LogCapture() { logging::setSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    // The number of records whose message contains the text (of one origin when given).
    std::size_t count(std::string_view text) const {
        std::size_t n = 0;
        for (auto& e : entries_) n += e.message.find(text) != std::string::npos;
        return n;
    }
    std::size_t count(logging::Origin origin, std::string_view text) const {
        std::size_t n = 0;
        for (auto& e : entries_) n += e.origin == origin && e.message.find(text) != std::string::npos;
        return n;
    }
    // Every message, one per line (for failure output).
    std::string text() const {
        std::string out;
        for (auto& e : entries_) out += e.message + "\n";
        return out;
    }
    void clear() { entries_.clear(); }

private:
    logging::Sink previous_;
    std::vector<Entry> entries_;
};

}  // namespace testsupport
