/*
 * Passes login, payment and report calls to the scripted SDK double when one is installed and
 * marked present; otherwise it returns defaults or drops the call. Login and payment never call
 * back directly: each takes at most one scripted code from the double and queues it, and pump()
 * hands the queued codes to the handler registered by then. One State object holds the double, the
 * handlers and both queues.
 */
#include "native/CAppSdkManager.h"

#include <utility>

#include "host/ErrorBoundary.h"
#include "log/Logger.h"

namespace {
using Log = logging::Channel<logging::Origin::Native>;
}  // namespace

namespace {
inline constexpr int kNoSdkPartnerId = 1;
}

struct CAppSdkManager::State {
    std::shared_ptr<SdkTestDouble> sdk;  // nullptr: no SDK (desktop build)
    CodeHandler loginHandler, purchaseHandler;
    std::deque<int> pendingLogins, pendingPurchases;

    // A double whose present flag is false counts as no SDK. The flag is read anew on each call,
    // so a test can switch the SDK off and on without installing another double.
    SdkTestDouble* present() const { return sdk && sdk->present ? sdk.get() : nullptr; }
};

CAppSdkManager& CAppSdkManager::getInstance() {
    static CAppSdkManager instance;
    return instance;
}

CAppSdkManager::CAppSdkManager() : s_(std::make_unique<State>()) {}
CAppSdkManager::~CAppSdkManager() = default;

bool CAppSdkManager::isSdkPresent() const { return s_->present() != nullptr; }

int CAppSdkManager::getPartnerID() const {
    auto* sdk = s_->present();
    return sdk ? sdk->partnerId : kNoSdkPartnerId;
}

void CAppSdkManager::RegisterThirdPartyLogin(CodeHandler handler) { s_->loginHandler = std::move(handler); }

void CAppSdkManager::doSdkLogin(int kind) {
    auto* sdk = s_->present();
    if (!sdk) {
        Log::warn("sdk: no channel SDK, login ignored", kind);
        return;
    }
    sdk->loginCalls.push_back(kind);
    // Each login uses up one scripted code: with loginCodes {0, 5} the first call queues 0, the
    // second 5, and a third is recorded but gets no answer.
    if (!sdk->loginCodes.empty()) {
        s_->pendingLogins.push_back(sdk->loginCodes.front());
        sdk->loginCodes.pop_front();
    }
}

std::string CAppSdkManager::getSdkUserID() const {
    auto* sdk = s_->present();
    return sdk ? sdk->userId : "";
}

std::string CAppSdkManager::getSdkSession() const {
    auto* sdk = s_->present();
    return sdk ? sdk->session : "";
}

std::string CAppSdkManager::getSdkExtraInfo() const {
    auto* sdk = s_->present();
    return sdk ? sdk->extraInfo : "";
}

void CAppSdkManager::setThirdPartyUID(const std::string& extra) {
    if (auto* sdk = s_->present()) sdk->thirdPartyUids.push_back(extra);
}

void CAppSdkManager::doEnterGame(const std::string& info) {
    if (auto* sdk = s_->present()) sdk->enterGameReports.push_back(info);
}

void CAppSdkManager::doPlayerLevelUp(int level) {
    if (auto* sdk = s_->present()) sdk->levelUps.push_back(level);
}

void CAppSdkManager::doSdkPay(const std::string& payText) {
    auto* sdk = s_->present();
    if (!sdk) {
        Log::warn("sdk: no channel SDK, payment not started");
        return;
    }
    sdk->payments.push_back(payText);
    // The app-store road registers its purchase handler after starting the payment; the result goes to
    // the handler registered when the pump delivers it.
    if (!sdk->appStoreCodes.empty()) {
        s_->pendingPurchases.push_back(sdk->appStoreCodes.front());
        sdk->appStoreCodes.pop_front();
    }
}

void CAppSdkManager::RegisterAppStorePurchase(CodeHandler handler) { s_->purchaseHandler = std::move(handler); }

void CAppSdkManager::doSdkLogout() {
    if (auto* sdk = s_->present()) ++sdk->logouts;
}

void CAppSdkManager::pump() {
    // Both queues are emptied before any handler runs, so a login started from inside a handler
    // queues its code for the next pump instead of changing the list being walked.
    auto logins = std::exchange(s_->pendingLogins, {});
    auto purchases = std::exchange(s_->pendingPurchases, {});
    for (int code : logins) {
        auto handler = s_->loginHandler;  // a handler may register the next one
        if (handler) host::guard("sdk login result", [&] { handler(code); });
    }
    for (int code : purchases) {
        auto handler = s_->purchaseHandler;
        // A code that finds no handler is dropped, not kept for a later pump.
        if (handler) host::guard("app-store purchase result", [&] { handler(code); });
    }
}

void CAppSdkManager::useTestDouble(std::shared_ptr<SdkTestDouble> sdk) {
    s_->sdk = std::move(sdk);
    s_->loginHandler = nullptr;
    s_->purchaseHandler = nullptr;
    // Codes taken from the former double must not reach handlers registered for the new one.
    s_->pendingLogins.clear();
    s_->pendingPurchases.clear();
}
