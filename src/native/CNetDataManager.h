// The native net manager: HTTP requests of the game, the session body cipher, the signature digest,
// resource-package downloads and the end of the application.
//
// HTTP runs on libcurl's multi interface without blocking. Nothing happens between calls to pump(),
// which the application frame calls once a frame before the game tick: every callback (request reply,
// package progress and result) runs inside pump(), on the thread that pumps. Each request's callback is
// called exactly once, with the reply text, or with the transport-failure form of native/wire/transport.h
// when the request failed in transport; the in-flight flag is cleared just before it runs.
//
// Cipher flag: a POST with the flag on is sent ciphered (native/wire/cipher.h) under the key of the last
// SetEncrptyKey, and its reply is deciphered under the same key; a reply that fails authentication gives
// the failure form. With the flag on and no key, an empty body goes out as it is and a non-empty body is
// not sent at all (failure form "cipher"), so nothing meant to be ciphered ever travels in clear; the same
// holds when the game user id of the key cannot travel in a header (control characters). GET requests
// carry no body and are never ciphered, whatever the flag says. A key stays in force until the next
// SetEncrptyKey, so a failed key exchange leaves the earlier key as it was.
//
// Signature digest (GetMd5String): lowercase hex MD5 of the text, then `length` characters from `offset`
// (native/wire/digest.h).
//
// Packages: a zip or tar.gz archive is downloaded to a temporary file under the writable directory,
// checked against its announced size, unpacked into a temporary directory beside it, and only when every
// entry is sound moved into the target directory ("qmCache/" of the writable directory), all or nothing
// across a kill (native/PackageUnpacker.h; the start-up calls recoverInstalls). Entries must be
// regular files or directories under relative paths; an absolute path, "..", a link, a device, an entry
// above the size cap, a damaged archive or the client's settings file fails the whole package with code 3,
// and nothing is written into the target. Result codes: 0 the file could not be created, written or
// moved into place (or no target directory was given), 1 no network (transport failure, bad status,
// short download), 2 no new version (the address answers 404 or 410), 3 unpacking failed, 4 downloaded
// and unpacked. Progress goes 0 to 100 while downloading; unpacking is done within the pump that sees
// the download end.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// Limits and time-outs; tests shorten them.
struct NetOptions {
    long connectTimeoutMs = 4000;
    long totalTimeoutMs = 10000;    // a request gives up before the 12 s waiting spinner does
    long packageStallSeconds = 20;  // a package download fails when it receives nothing for this long
    long maxRedirects = 3;
    size_t maxReplyBytes = size_t(16) << 20;
    size_t maxPackageBytes = size_t(512) << 20;
    size_t maxEntryBytes = size_t(128) << 20;
    size_t maxUnpackedBytes = size_t(1) << 30;
    size_t maxEntries = 100000;
};

class CNetDataManager {
public:
    using HttpCallback = std::function<void(const std::string& reply)>;
    using ResultHandler = std::function<void(int code)>;
    using ProgressHandler = std::function<void(int percent)>;
    using SocketHandler = std::function<void(int event)>;

    static CNetDataManager& getInstance();

    // One HTTP request. method "post" (any case) posts `body`; anything else is a GET without body.
    // The callback always runs from a later pump, never inside this call.
    void CreatReqHttpForScript(HttpCallback callback, const std::string& url, const std::string& method,
                               const std::string& body, bool encrypt);

    bool GetSendNetEvent() const;
    void SetSendNetEvent(bool inFlight);

    // Session key from the key exchange's reply and the game user id in decimal.
    void SetEncrptyKey(const std::string& keyText, const std::string& gameUserId);
    void SetEncrptyKey(const std::string& keyText, long long gameUserId);
    // Forgets the key (tests and tools; the key exchange itself is never ciphered, so it needs none).
    void ClearEncrptyKey();
    bool HasEncrptyKey() const;

    std::string GetMd5String(const std::string& text, int offset, int length) const;

    void InitAssetsMgrInfo(const std::string& packageUrl, const std::string& targetDir, ResultHandler onResult,
                           ProgressHandler onProgress);
    void DownloadNextAssetsFile(const std::string& packageUrl);

    // Ends the application: runs the hook the application installed, and sets closeRequested().
    void CloseGame();
    void setCloseGameHook(std::function<void()> hook);
    bool closeRequested() const;

    // The socket side: the client registers its handlers at start and never connects.
    void RegisterConnectScriptHandler(SocketHandler handler);
    void RegisterNetEventHandler(SocketHandler handler);

    // Runs transfers as far as they go without blocking and delivers what has completed.
    void pump();
    // Waits at most timeoutMs for network activity, then pumps (tests and tools).
    void pumpWait(int timeoutMs);
    // Requests and package downloads not yet delivered.
    size_t pendingCount() const;

    void setOptions(const NetOptions& options);
    const NetOptions& options() const;

    // Drops every transfer without calling its callback, forgets key, handlers, hook and flags, and
    // restores the default options.
    void reset();

private:
    CNetDataManager();
    ~CNetDataManager();
    CNetDataManager(const CNetDataManager&) = delete;
    CNetDataManager& operator=(const CNetDataManager&) = delete;

    struct State;
    std::unique_ptr<State> s_;
};
