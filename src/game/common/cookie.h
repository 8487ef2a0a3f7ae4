// The cookie file "cookies.txt" in the writable directory: one entry a line, section, key and value
// separated by tabs; the last matching line wins. A write rewrites the whole file atomically (a
// temporary file flushed and renamed over it), readable by its owner only; a section, key or value
// holding a tab, carriage return or line feed is refused and nothing is written.
//
// The remembered own account lives under the section "nPartnerId_" + partner id, keys "key_account"
// and "key_Pwd". The password is stored only in a protected form: AES-256-GCM under a random key made
// once per installation and kept in "cookies.key" in the writable directory, readable by its owner only.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace tool {

// A section, key or value: a text, or a number in its decimal form.
struct CookieText {
    std::string text;
    CookieText(const std::string& s) : text(s) {}
    CookieText(const char* s) : text(s ? s : "") {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    CookieText(T v) : text(std::to_string(v)) {}
    CookieText(double v);
};

std::optional<std::string> readCookie(const CookieText& section, const CookieText& key);
// False when refused or when the file could not be written (the file then stays as it was).
bool writeCookie(const CookieText& section, const CookieText& key, const CookieText& value);
struct CookieEntry {
    std::string section, key, value;
};
// Sets every entry, in order, in one rewrite of the file; refused as a whole when one is refused.
bool writeCookies(const std::vector<CookieEntry>& entries);

struct RememberedAccount {
    std::string account;
    std::string password;  // empty when none is stored or it cannot be opened
};
// Under the current partner id's section; the account and the sealed password are written in one
// replace of the file, so a reader never sees one without the other.
bool rememberAccount(const std::string& account, const std::string& password);
std::optional<RememberedAccount> readRememberedAccount();

// Removes temporary files of the cookie and key writers that a killed run left in the writable
// directory. Called at start, once this process holds the writable directory.
void sweepStaleTemporaries();

}  // namespace tool
