/*
 * Turns the configured platform text into one process-wide target that the getters read
 * afterwards. Until Init runs the target is Desktop, and Init needs the settings loaded first.
 */
#include "game/platform.h"

#include <cctype>

#include "game/common/log.h"
#include "game/common/toolNode.h"
#include "game/conf.h"
#include "native/CAppSdkManager.h"

namespace platform {
namespace {
TargetPlatform g_target = TargetPlatform::Desktop;
}

TargetPlatform parseTargetPlatform(const std::string& text) {
    std::string t;
    // Case is ignored, so "iPad" matches "ipad". Empty text gives Desktop without the warning that
    // unknown text causes.
    for (unsigned char c : text) t += static_cast<char>(std::tolower(c));
    if (t == "android") return TargetPlatform::Android;
    if (t == "iphone") return TargetPlatform::IPhone;
    if (t == "ipad") return TargetPlatform::IPad;
    if (t != "desktop" && t != "windows" && !t.empty()) Log::warn("unknown target platform, using desktop:", text);
    return TargetPlatform::Desktop;
}

void Init() {
    g_target = parseTargetPlatform(conf.targetPlatform);
    tool::setAndroidTextLines(g_target == TargetPlatform::Android);
    // The desktop build keeps the configured partner id even when an SDK is there.
    auto& sdk = CAppSdkManager::getInstance();
    // The SDK's id overwrites the one in conf, so Init has to follow each reading of the settings,
    // as tool::reload does.
    if (g_target != TargetPlatform::Desktop && sdk.isSdkPresent()) conf.partnerId = sdk.getPartnerID();
}

TargetPlatform getTargetPlatform() { return g_target; }
int getPartnerId() { return conf.partnerId; }

std::string platformName() {
    // Only Desktop leaves the switch and reaches the name chosen at compile time.
    switch (g_target) {
        case TargetPlatform::Android: return "Android";
        case TargetPlatform::IPhone: return "iPhone";
        case TargetPlatform::IPad: return "iPad";
        case TargetPlatform::Desktop: break;
    }
#if defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "MacOS";
#elif defined(__linux__)
    return "Linux";
#else
    return "Unknow";
#endif
}

}  // namespace platform
