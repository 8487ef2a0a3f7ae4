/*
 * Runs HTTP requests and at most one package download at a time through a single libcurl multi
 * handle. Starting a transfer only queues it; pump() moves the data, gathers finished requests,
 * progress steps and package results into local lists, and calls the handlers last. A failure
 * found before a transfer starts goes on a deferred list, so it too reaches its handler through a
 * pump. A package is downloaded into its own work directory, then unpacked and installed inside
 * pump(). The methods share one State without a lock, so calls have to come from one thread.
 */
#include "native/CNetDataManager.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <optional>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include "host/ErrorBoundary.h"
#include "host/FileUtils.h"
#include "log/Logger.h"
#include "native/PackageUnpacker.h"
#include "native/wire/cipher.h"
#include "native/wire/digest.h"
#include "native/wire/transport.h"

namespace {
using Log = logging::Channel<logging::Origin::Native>;
}  // namespace

namespace fs = std::filesystem;

namespace {

// Package result codes.
inline constexpr int kNoCreateFile = 0;
// Stands for more than a dead connection: a bad address, a stalled or short download and an
// unexpected HTTP status end here too.
inline constexpr int kNoNetwork = 1;
inline constexpr int kNoNewVersion = 2;
// Also the result of a package larger than maxPackageBytes, which is given up before any
// unpacking.
inline constexpr int kUncompressError = 3;
inline constexpr int kSuccess = 4;

bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool isWebUrl(const std::string& url) { return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://"); }

// The length test keeps "postal" from passing as a POST. Whatever is not "post" in some letter
// case is sent as a GET.
bool isPost(const std::string& method) { return method.size() == 4 && startsWithNoCase(method, "post"); }

// The game user id travels in a header: control characters (CR, LF) would end it and start others.
bool fitsInHeader(const std::string& value) {
    for (unsigned char c : value)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// Scheme, host and path only: queries carry sessions and signatures, which stay out of the log.
std::string loggableUrl(const std::string& url) { return url.substr(0, url.find('?')); }

std::string noProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* v = std::getenv(name); v && *v) {
            list += ",";
            list += v;
            break;
        }
    }
    return list;
}

std::string uniqueName(const char* prefix) {
    static std::mt19937_64 rng{std::random_device{}()};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(rng()));
    return std::string(prefix) + buf;
}

// One transfer in the multi handle.
struct Transfer {
    enum class Kind { Request, Package } kind = Kind::Request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    // Request
    CNetDataManager::HttpCallback callback;
    std::string reply;
    // Largest body accepted, in bytes: maxReplyBytes for a request, maxPackageBytes for a package.
    // It is fixed when the transfer starts.
    size_t cap = 0;
    bool oversize = false;
    bool writeFailed = false;            // the download file could not take the data (disk full)
    std::optional<wire::CipherKey> key;  // set when the reply comes back ciphered
    // Package
    FILE* file = nullptr;
    std::string workDir;
    std::string archivePath;
    std::string target;  // where the unpacked files go, fixed when the download starts
    size_t received = 0;
    // The progress callback overwrites percent while data moves; pump() compares it with
    // reportedPercent, so several changes between two pumps become one report and an unchanged
    // value none.
    int percent = -1;
    int reportedPercent = -1;
};

}  // namespace

struct CNetDataManager::State {
    CURLM* multi = nullptr;
    // libcurl keeps the address of each Transfer as callback and private data. A list never moves
    // its elements when others are added or removed; a vector would leave those pointers dangling.
    std::list<Transfer> transfers;
    // Completions found outside a pump (bad URL, no key), delivered by the next pump.
    std::vector<std::pair<HttpCallback, std::string>> deferred;
    std::vector<int> deferredPackageResults;

    bool inFlight = false;
    std::optional<wire::CipherKey> key;
    std::string gameUserId;

    std::string packageTarget;
    ResultHandler onResult;
    ProgressHandler onProgress;

    std::function<void()> closeHook;
    bool closeRequested = false;
    SocketHandler connectHandler, netEventHandler;

    NetOptions options;
    std::string noProxy = noProxyList();

    void applyCommon(CURL* easy, const std::string& url) const {
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are held to the same two schemes as the first address, so a reply cannot lead
        // the transfer to another kind of URL.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
    }

    // Gives up everything pending without calling any handler, and deletes the work directories of
    // unfinished packages. The multi handle stays usable, which reset() relies on.
    void dropAll() {
        for (auto& t : transfers) {
            // An easy handle has to leave the multi handle before it is cleaned up, and the header
            // list may be freed only once no transfer uses it.
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            curl_slist_free_all(t.headers);
            if (t.file) std::fclose(t.file);
            if (!t.workDir.empty()) {
                std::error_code ec;
                fs::remove_all(t.workDir, ec);
            }
        }
        transfers.clear();
        deferred.clear();
        deferredPackageResults.clear();
    }
};

namespace {

size_t onReplyData(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t len = size * n;
    // The limit itself is allowed: with a cap of 10, chunks of 6 and 4 bytes fit, while 6 and 5
    // abort. This count also covers replies that announce no length, which
    // CURLOPT_MAXFILESIZE_LARGE cannot turn away up front.
    if (t->reply.size() + len > t->cap) {
        t->oversize = true;
        return 0;  // aborts the transfer
    }
    t->reply.append(data, len);
    return len;
}

}  // namespace

// Callbacks of package transfers; they only record, the pump delivers.
struct PackageCallbacks {
    static size_t onData(char* data, size_t size, size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t len = size * n;
        if (t->received + len > t->cap) {
            t->oversize = true;
            return 0;
        }
        if (std::fwrite(data, 1, len, t->file) != len) {
            // The short return makes libcurl report a write error, which looks the same as the
            // oversize abort above; the two flags let pump() tell them apart.
            t->writeFailed = true;
            return 0;
        }
        t->received += len;
        return len;
    }
    static int onProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(user);
        // Stops a package whose announced size is already too big; a nonzero return aborts the
        // transfer.
        if (dltotal > 0 && size_t(dltotal) > t->cap) {
            t->oversize = true;
            return 1;
        }
        // dltotal is 0 while the size is unknown, and percent then keeps its value. With 512 of
        // 2048 bytes in, it becomes 25.
        if (dltotal > 0) t->percent = int(std::min<curl_off_t>(100, dlnow * 100 / dltotal));
        return 0;
    }
};

CNetDataManager& CNetDataManager::getInstance() {
    static CNetDataManager instance;
    return instance;
}

CNetDataManager::CNetDataManager() : s_(std::make_unique<State>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    s_->multi = curl_multi_init();
}

CNetDataManager::~CNetDataManager() {
    // The easy handles must be gone before the multi handle they belong to is cleaned up.
    s_->dropAll();
    curl_multi_cleanup(s_->multi);
}

// The callback never runs inside this call, not even for a bad address: each early failure is
// deferred with a failure text as its reply. A GET ignores both body and encrypt, so its reply is
// never deciphered.
void CNetDataManager::CreatReqHttpForScript(HttpCallback callback, const std::string& url, const std::string& method,
                                            const std::string& body, bool encrypt) {
    auto& s = *s_;
    if (!isWebUrl(url)) {
        Log::warn("http: not an http or https address", loggableUrl(url));
        s.deferred.emplace_back(std::move(callback), wire::transportFailure("url"));
        return;
    }
    bool post = isPost(method);
    std::string payload;
    std::optional<wire::CipherKey> key;
    if (post) {
        payload = body;
        if (encrypt && s.key) {
            key = s.key;
            payload = wire::sealBody(*key, body);
            if (payload.empty() || !fitsInHeader(s.gameUserId)) {
                Log::warn("http: cannot cipher the request, not sent", loggableUrl(url));
                s.deferred.emplace_back(std::move(callback), wire::transportFailure("cipher"));
                return;
            }
        } else if (encrypt && !body.empty()) {
            // A body meant to be ciphered is never sent in plain text for want of a key. An empty
            // body has nothing to cipher and goes out as an ordinary form post.
            Log::warn("http: ciphered request without a session key, not sent", loggableUrl(url));
            s.deferred.emplace_back(std::move(callback), wire::transportFailure("cipher"));
            return;
        }
    }

    CURL* easy = curl_easy_init();
    if (!easy) {
        Log::error("http: cannot start a transfer", loggableUrl(url));
        s.deferred.emplace_back(std::move(callback), wire::transportFailure("io"));
        return;
    }
    Transfer& t = s.transfers.emplace_back();
    t.kind = Transfer::Kind::Request;
    t.callback = std::move(callback);
    t.url = url;
    t.cap = s.options.maxReplyBytes;
    // The transfer keeps its own copy of the key, so the reply is opened with the key its request
    // was sealed with, even if SetEncrptyKey() or ClearEncrptyKey() runs in the meantime.
    t.key = key;
    t.easy = easy;
    s.applyCommon(t.easy, url);
    curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, s.options.totalTimeoutMs);
    curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.cap));
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, onReplyData);
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
    // A header name with no value removes that header. Otherwise libcurl may send "Expect:
    // 100-continue" with larger posts and wait for the server's go-ahead before the body.
    t.headers = curl_slist_append(t.headers, "Expect:");
    if (post) {
        if (key) {
            t.headers = curl_slist_append(t.headers, "Content-Type: text/plain");
            t.headers =
                curl_slist_append(t.headers, (std::string(wire::kGameUserHeader) + ": " + s.gameUserId).c_str());
        } else {
            t.headers = curl_slist_append(t.headers, "Content-Type: application/x-www-form-urlencoded");
        }
        curl_easy_setopt(t.easy, CURLOPT_POST, 1L);
        // The size has to be set before CURLOPT_COPYPOSTFIELDS, which copies that many bytes;
        // without it the copy would stop at the first zero byte. A copy is needed because payload
        // ends with this call.
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(payload.size()));
        curl_easy_setopt(t.easy, CURLOPT_COPYPOSTFIELDS, payload.c_str());
    } else {
        curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
    }
    // libcurl does not copy the header list, so it stays in the Transfer and is freed only after
    // the easy handle is cleaned up.
    curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
    if (curl_multi_add_handle(s.multi, t.easy) != CURLM_OK) {
        Log::error("http: cannot start a transfer", loggableUrl(url));
        // The callback was moved into the Transfer above, so it has to be taken back from there
        // before the entry is removed.
        s.deferred.emplace_back(std::move(t.callback), wire::transportFailure("io"));
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
        s.transfers.pop_back();
    }
}

bool CNetDataManager::GetSendNetEvent() const { return s_->inFlight; }
void CNetDataManager::SetSendNetEvent(bool inFlight) { s_->inFlight = inFlight; }

void CNetDataManager::SetEncrptyKey(const std::string& keyText, const std::string& gameUserId) {
    // The key is derived from both texts, and the user id is kept as well because each ciphered
    // request names it in a header.
    s_->key = wire::deriveKey(keyText, gameUserId);
    s_->gameUserId = gameUserId;
}

void CNetDataManager::SetEncrptyKey(const std::string& keyText, long long gameUserId) {
    SetEncrptyKey(keyText, std::to_string(gameUserId));
}

void CNetDataManager::ClearEncrptyKey() {
    s_->key.reset();
    s_->gameUserId.clear();
}

bool CNetDataManager::HasEncrptyKey() const { return s_->key.has_value(); }

std::string CNetDataManager::GetMd5String(const std::string& text, int offset, int length) const {
    return wire::md5Slice(text, offset, length);
}

// Target and handlers are stored first because DownloadNextAssetsFile() and pump() read them from
// State. A package already running keeps the target it started with, but its further progress and
// result go to the new handlers.
void CNetDataManager::InitAssetsMgrInfo(const std::string& packageUrl, const std::string& targetDir,
                                        ResultHandler onResult, ProgressHandler onProgress) {
    s_->packageTarget = targetDir;
    s_->onResult = std::move(onResult);
    s_->onProgress = std::move(onProgress);
    DownloadNextAssetsFile(packageUrl);
}

// Reuses the target and handlers of the last InitAssetsMgrInfo(). A call made while a package is
// running is only logged and yields no result code; the other failures queue one for the next
// pump.
void CNetDataManager::DownloadNextAssetsFile(const std::string& packageUrl) {
    auto& s = *s_;
    for (auto& t : s.transfers) {
        if (t.kind == Transfer::Kind::Package) {
            Log::warn("package: a download is already running, ignored", loggableUrl(packageUrl));
            return;
        }
    }
    if (!isWebUrl(packageUrl)) {
        Log::warn("package: not an http or https address", loggableUrl(packageUrl));
        s.deferredPackageResults.push_back(kNoNetwork);
        return;
    }
    // Without a target the files would land relative to the working directory.
    if (s.packageTarget.empty()) {
        Log::error("package: no target directory", loggableUrl(packageUrl));
        s.deferredPackageResults.push_back(kNoCreateFile);
        return;
    }
    std::string work =
        host::joinPath(host::FileUtils::getInstance().getWritablePath(), uniqueName(native::pkg::kWorkDirPrefix));
    std::error_code ec;
    fs::create_directories(work, ec);
    std::string archivePath = host::joinPath(work, "package");
    FILE* file = nullptr;
    // If the directory could not be made, easy and then file stay null, so every setup failure
    // ends in the one cleanup branch below.
    CURL* easy = ec ? nullptr : curl_easy_init();
    if (easy) {
        // O_EXCL makes the open fail if the file already exists, instead of writing into it.
        int fd = ::open(archivePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) file = ::fdopen(fd, "wb");
        // Without a FILE to own the descriptor, it has to be closed by hand.
        if (fd >= 0 && !file) ::close(fd);
    }
    if (!file) {
        Log::warn("package: cannot create the download file", archivePath);
        if (easy) curl_easy_cleanup(easy);
        fs::remove_all(work, ec);
        s.deferredPackageResults.push_back(kNoCreateFile);
        return;
    }

    Transfer& t = s.transfers.emplace_back();
    t.kind = Transfer::Kind::Package;
    t.url = packageUrl;
    t.file = file;
    t.workDir = work;
    t.archivePath = archivePath;
    t.target = s.packageTarget;
    t.cap = s.options.maxPackageBytes;
    // Differs from the initial reportedPercent of -1, so the next pump has a first step to report
    // even if the server never announces a size.
    t.percent = 0;
    t.easy = easy;
    s.applyCommon(t.easy, packageUrl);
    // A package has no total time limit, since a large one may rightly take long. It ends with a
    // timeout only after staying below one byte a second for packageStallSeconds.
    curl_easy_setopt(t.easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(t.easy, CURLOPT_LOW_SPEED_TIME, s.options.packageStallSeconds);
    curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.cap));
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, PackageCallbacks::onData);
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
    // libcurl calls the progress function only when this is switched off.
    curl_easy_setopt(t.easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(t.easy, CURLOPT_XFERINFOFUNCTION, PackageCallbacks::onProgress);
    curl_easy_setopt(t.easy, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
    if (curl_multi_add_handle(s.multi, t.easy) != CURLM_OK) {
        Log::error("package: cannot start the download", loggableUrl(packageUrl));
        curl_easy_cleanup(t.easy);
        std::fclose(t.file);
        fs::remove_all(t.workDir, ec);
        s.transfers.pop_back();
        s.deferredPackageResults.push_back(kNoNetwork);
    }
}

void CNetDataManager::CloseGame() {
    // Set before the hook runs, so closeRequested() is already true inside it and stays true if
    // the hook fails or none is installed.
    s_->closeRequested = true;
    if (s_->closeHook) host::guard("CloseGame", s_->closeHook);
}

void CNetDataManager::setCloseGameHook(std::function<void()> hook) { s_->closeHook = std::move(hook); }
bool CNetDataManager::closeRequested() const { return s_->closeRequested; }

void CNetDataManager::RegisterConnectScriptHandler(SocketHandler handler) { s_->connectHandler = std::move(handler); }
void CNetDataManager::RegisterNetEventHandler(SocketHandler handler) { s_->netEventHandler = std::move(handler); }

namespace {

std::string failureReason(CURLcode rc, bool oversize) {
    // Checked first because an abort by onReplyData arrives as a write error, which the switch
    // would turn into "io".
    if (oversize || rc == CURLE_FILESIZE_EXCEEDED) return "oversize";
    switch (rc) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return "refused";
        case CURLE_OPERATION_TIMEDOUT: return "timeout";
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return "url";
        default: return "io";
    }
}

}  // namespace

void CNetDataManager::pump() {
    auto& s = *s_;
    int running = 0;
    // Does what can be done without waiting and returns; the data and progress callbacks above run
    // inside this call.
    curl_multi_perform(s.multi, &running);

    struct Done {
        HttpCallback callback;
        std::string reply;
    };
    std::vector<Done> replies;
    std::vector<std::pair<int, int>> progress;  // (percent, -1) or (-1, result code), in order
    for (auto& [cb, text] : s.deferred) replies.push_back({std::move(cb), std::move(text)});
    s.deferred.clear();
    for (int code : s.deferredPackageResults) progress.emplace_back(-1, code);
    s.deferredPackageResults.clear();

    // Has to come before the completion loop, which erases finished transfers. Only values that
    // changed since the last report are taken.
    for (auto& t : s.transfers) {
        if (t.kind == Transfer::Kind::Package && t.percent != t.reportedPercent && t.percent >= 0) {
            t.reportedPercent = t.percent;
            progress.emplace_back(t.percent, -1);
        }
    }

    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* tp = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&tp));
        Transfer& t = *tp;
        // The message is no longer valid once its handle is removed from the multi handle, and the
        // status and length need a living easy handle, so all three are read before the cleanup.
        CURLcode rc = msg->data.result;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t announced = -1;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        curl_multi_remove_handle(s.multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        curl_slist_free_all(t.headers);
        t.headers = nullptr;

        if (t.kind == Transfer::Kind::Request) {
            std::string reply;
            if (rc != CURLE_OK) {
                reply = wire::transportFailure(failureReason(rc, t.oversize));
            } else if (status < 200 || status > 299) {
                reply = wire::transportFailure("status " + std::to_string(status));
            } else if (t.key) {
                auto plain = wire::openBody(*t.key, t.reply);
                reply = plain ? std::move(*plain) : wire::transportFailure("cipher");
            } else {
                reply = std::move(t.reply);
            }
            if (wire::isTransportFailure(reply)) Log::warn("http: request failed", loggableUrl(t.url), reply);
            replies.push_back({std::move(t.callback), std::move(reply)});
        } else {
            // Closing writes out what is still buffered, so it can fail on a full disk although
            // every fwrite succeeded. It also has to happen before the archive is read for
            // unpacking.
            bool closed = std::fclose(t.file) == 0;
            t.file = nullptr;
            int code = kSuccess;
            // Tested before rc, because a failed file write also makes rc an error and would
            // otherwise be reported as kNoNetwork.
            if (t.writeFailed) {
                code = kNoCreateFile;
            } else if (rc != CURLE_OK) {
                code = (t.oversize || rc == CURLE_FILESIZE_EXCEEDED) ? kUncompressError : kNoNetwork;
            } else if (status == 404 || status == 410) {
                code = kNoNewVersion;
            } else if (status < 200 || status > 299) {
                code = kNoNetwork;
            } else if (!closed) {
                // announced is -1 when the server names no length, and the comparison is then
                // skipped.
                code = kNoCreateFile;
            } else if (announced >= 0 && curl_off_t(t.received) != announced) {
                code = kNoNetwork;  // short download
            }
            if (code == kSuccess) {
                // A package of unannounced size stays at 0 until it is complete; its handlers then
                // get 100 followed by the result code. The test avoids reporting 100 twice.
                if (t.reportedPercent != 100) progress.emplace_back(100, -1);
                // Unpacking and installing run within this pump, which does not return until they
                // are done. The three limits are read from the options now, not when the download
                // started.
                native::pkg::Limits limits{s.options.maxEntryBytes, s.options.maxUnpackedBytes, s.options.maxEntries};
                std::string stage = host::joinPath(t.workDir, native::pkg::kStageDirName);
                // Unpacks into a stage directory below the work directory; only a package that
                // unpacks in full is handed to commitStaged() for the target.
                auto unpacked = native::pkg::unpackPackage(t.archivePath, stage, limits);
                if (!unpacked.ok) {
                    Log::warn("package: refused", loggableUrl(t.url), unpacked.error);
                    code = kUncompressError;
                } else {
                    auto installed = native::pkg::commitStaged(t.workDir, t.target);
                    if (!installed.ok) {
                        Log::error("package: cannot install", loggableUrl(t.url), installed.error);
                        code = kNoCreateFile;
                    }
                }
            } else {
                Log::warn("package: download failed", loggableUrl(t.url), int(rc), status);
            }
            std::error_code ec;
            // The work directory goes whatever the outcome, so a failed package has to be
            // downloaded again from the start.
            fs::remove_all(t.workDir, ec);
            t.workDir.clear();
            progress.emplace_back(-1, code);
        }
        // Erased before any handler runs; otherwise a result handler asking for the next package
        // would be told that a download is already running.
        s.transfers.remove_if([&](const Transfer& x) { return &x == tp; });
    }

    for (const auto& step : progress) {
        const int percent = step.first, code = step.second;
        if (percent >= 0) {
            auto handler = s.onProgress;  // the handler may give new handlers
            if (handler) host::guard("package progress", [&] { handler(percent); });
        } else if (s.onResult) {
            auto handler = s.onResult;  // the handler may start the next download
            host::guard("package result", [&] { handler(code); });
        }
    }
    for (auto& d : replies) {
        // Cleared before the callback, which may send the next request and set the flag again;
        // clearing it afterwards would undo that.
        s.inFlight = false;
        if (d.callback) host::guard("http callback", [&] { d.callback(d.reply); });
    }
}

void CNetDataManager::pumpWait(int timeoutMs) {
    auto& s = *s_;
    // Deferred results are ready now, so there is nothing to wait for. Otherwise curl_multi_poll
    // sleeps until there is activity or the time is up, even with no transfer running, and a
    // negative timeout is raised to 0 because libcurl rejects it.
    if (s.deferred.empty() && s.deferredPackageResults.empty())
        curl_multi_poll(s.multi, nullptr, 0, std::max(0, timeoutMs), nullptr);
    pump();
}

// Counts undelivered early failures as well as running transfers, so 0 means that no result is
// still to come from a later pump. Inside a handler, the result being delivered is no longer
// counted.
size_t CNetDataManager::pendingCount() const {
    return s_->transfers.size() + s_->deferred.size() + s_->deferredPackageResults.size();
}

// Size caps, timeouts and the redirect limit are copied into a transfer when it starts, so a
// change reaches only later ones; the unpacking limits also apply to a package already on its way.
void CNetDataManager::setOptions(const NetOptions& options) { s_->options = options; }
const NetOptions& CNetDataManager::options() const { return s_->options; }

// Returns to the state after construction apart from the multi handle and the proxy exceptions,
// which are kept. Callbacks of requests still pending are dropped without being called.
void CNetDataManager::reset() {
    auto& s = *s_;
    s.dropAll();
    s.inFlight = false;
    s.key.reset();
    s.gameUserId.clear();
    s.packageTarget.clear();
    s.onResult = nullptr;
    s.onProgress = nullptr;
    s.closeHook = nullptr;
    s.closeRequested = false;
    s.connectHandler = nullptr;
    s.netEventHandler = nullptr;
    s.options = NetOptions{};
}
