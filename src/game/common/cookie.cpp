/*
 * Keeps settings as section, key and value lines in one text file, plus a remembered login whose
 * password is sealed under a key from a second file. Nothing is cached: each read parses the file
 * afresh, and each write reads it, merges the updates and replaces it. The login functions sit on
 * top of these, fetching the key first and then sealing or opening the password. The sweep stands
 * apart and only clears leftover temporary files.
 */
#include "game/common/cookie.h"

#include <openssl/rand.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "game/common/log.h"
#include "game/common/toolText.h"
#include "game/platform.h"
#include "host/FileUtils.h"
#include "native/wire/cipher.h"

namespace tool {
namespace {
constexpr unsigned kOwnerOnly = 0600;
constexpr const char* kProtectedPrefix = "gcm1:";

std::string cookiePath() { return host::joinPath(host::FileUtils::getInstance().getWritablePath(), "cookies.txt"); }
std::string keyPath() { return host::joinPath(host::FileUtils::getInstance().getWritablePath(), "cookies.key"); }

// The whole file; "" when it does not exist, nothing when it exists but cannot be read in full (a
// rewrite from a partial reading would throw the unread entries away).
std::optional<std::string> readWhole(const std::string& path) {
    // Binary mode matters because the key file holds raw bytes that must arrive unchanged.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        // A file not yet made is a normal first run, so it reads as empty; any other open error
        // must stay distinct from that.
        if (errno == ENOENT) return std::string();
        return std::nullopt;
    }
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    // fread gives 0 both at the end and on an error, so the stream has to be asked before it is
    // closed.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return out;
}

struct Line {
    std::string section, key, value;
};

// Nothing when the file exists but cannot be read.
std::optional<std::vector<Line>> readEntries() {
    std::vector<Line> out;
    auto text = readWhole(cookiePath());
    if (!text) return std::nullopt;
    if (text->empty()) return out;
    for (const std::string& line : split(*text, "\n")) {
        auto f = split(line, "\t");
        // A line without exactly three fields is left out, and since writeCookies rebuilds the
        // file from this list, it is gone after the next write.
        if (f.size() == 3) out.push_back({f[0], f[1], f[2]});
    }
    return out;
}

// A tab inside a value would give its line four fields, which readEntries drops; a line feed would
// start another line.
bool clean(const std::string& s) { return s.find_first_of("\t\r\n") == std::string::npos; }

std::string sectionForAccount() { return "nPartnerId_" + std::to_string(platform::getPartnerId()); }

// The installation's password key; made on first use when `create` is set.
std::optional<wire::CipherKey> installationKey(bool create) {
    auto read = readWhole(keyPath());
    if (!read) {
        // Never replace a key that exists but cannot be read: the stored password would be lost.
        Log::error("password key file cannot be read");
        return std::nullopt;
    }
    const std::string& raw = *read;
    wire::CipherKey key{};
    // The key is stored bare, so its length is the only check on it.
    if (raw.size() == key.size()) {
        std::copy(raw.begin(), raw.end(), key.begin());
        return key;
    }
    // A reader stops here and leaves the disk untouched: a new key could not open a password
    // sealed under an earlier one.
    if (!create) return std::nullopt;
    if (!raw.empty()) Log::warn("password key file damaged; a new key is made");
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) return std::nullopt;
    // The key is handed out only once it is on disk, so no password gets sealed under a key that
    // was not saved.
    if (!host::FileUtils::writeStringToFile(std::string(key.begin(), key.end()), keyPath(), kOwnerOnly))
        return std::nullopt;
    return key;
}
}  // namespace

CookieText::CookieText(double v) : text(tool::numberText(v)) {}

std::optional<std::string> readCookie(const CookieText& section, const CookieText& key) {
    std::optional<std::string> found;
    auto entries = readEntries();
    if (!entries) {
        Log::error("cookie file cannot be read");
        return found;
    }
    // No early exit: a later match overwrites an earlier one.
    for (auto& e : *entries)
        if (e.section == section.text && e.key == key.text) found = e.value;
    return found;
}

bool writeCookie(const CookieText& section, const CookieText& key, const CookieText& value) {
    return writeCookies({{section.text, key.text, value.text}});
}

bool writeCookies(const std::vector<CookieEntry>& updates) {
    for (const auto& u : updates)
        if (!clean(u.section) || !clean(u.key) || !clean(u.value)) {
            Log::error("cookie entry refused: a field holds a tab or a line break");
            return false;
        }
    auto entries = readEntries();
    if (!entries) {
        Log::error("cookie file cannot be read; nothing written");
        return false;
    }
    std::string out;
    // Every other entry is kept as it stands (a carriage return read from a file written elsewhere
    // included: it cannot start a line of its own); a later update of the same entry wins.
    auto updated = [&](const std::string& section, const std::string& key, std::size_t from) {
        for (std::size_t i = from; i < updates.size(); ++i)
            if (updates[i].section == section && updates[i].key == key) return true;
        return false;
    };
    // Every old line of an updated entry goes, duplicates included; the rest keep their order and
    // the new values follow them.
    for (auto& e : *entries)
        if (!updated(e.section, e.key, 0)) out += e.section + "\t" + e.key + "\t" + e.value + "\n";
    // Each update looks only at those after it. With A=1, B=2, A=3, the first A finds the third
    // entry and is skipped, so B=2 and A=3 are written.
    for (std::size_t i = 0; i < updates.size(); ++i)
        if (!updated(updates[i].section, updates[i].key, i + 1))
            out += updates[i].section + "\t" + updates[i].key + "\t" + updates[i].value + "\n";
    if (!host::FileUtils::writeStringToFile(out, cookiePath(), kOwnerOnly)) {
        Log::error("cookie file could not be written");
        return false;
    }
    return true;
}

bool rememberAccount(const std::string& account, const std::string& password) {
    auto key = installationKey(true);
    if (!key) {
        Log::error("password key unavailable; the account is not remembered");
        return false;
    }
    std::string sealed = wire::sealBody(*key, password);
    // An empty result counts as a failed sealing, and the stored login stays as it was.
    if (sealed.empty()) return false;
    std::string section = sectionForAccount();
    return writeCookies({{section, "key_account", account}, {section, "key_Pwd", kProtectedPrefix + sealed}});
}

std::optional<RememberedAccount> readRememberedAccount() {
    std::string section = sectionForAccount();
    auto account = readCookie(section, "key_account");
    if (!account) return std::nullopt;
    RememberedAccount out{*account, ""};
    auto stored = readCookie(section, "key_Pwd");
    std::string prefix = kProtectedPrefix;
    // A stored value without the prefix is not used as a password; the account still comes back,
    // with an empty one.
    if (stored && stored->compare(0, prefix.size(), prefix) == 0) {
        if (auto key = installationKey(false))
            if (auto plain = wire::openBody(*key, std::string_view(*stored).substr(prefix.size())))
                out.password = *plain;
    }
    return out;
}

void sweepStaleTemporaries() {
    // host::FileUtils::writeStringToFile writes through "<file>.tmp.<pid>"; a kill leaves that behind.
    std::error_code ec;
    std::string dir = host::FileUtils::getInstance().getWritablePath();
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        for (const char* file : {"cookies.txt.tmp.", "cookies.key.tmp."}) {
            std::string prefix = file;
            // At least one digit and nothing else must follow the prefix: "cookies.txt.tmp.4711"
            // matches, "cookies.txt.tmp." and "cookies.txt.tmp.47a" do not.
            if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
                name.find_first_not_of("0123456789", prefix.size()) == std::string::npos) {
                // A separate error code, because the loop stops on ec and one failed removal
                // should not end the sweep.
                std::error_code rm;
                if (it->is_regular_file(rm)) std::filesystem::remove(it->path(), rm);
            }
        }
    }
}

}  // namespace tool
