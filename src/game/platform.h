// The target platform and the distribution channel. The desktop program is the desktop build (no update
// check, own accounts, no payment service); the settings can make it act as the Android, iPhone or iPad
// build so that their roads run in tests.
#pragma once

#include <string>

enum class TargetPlatform { Desktop, Android, IPhone, IPad };

namespace platform {

// Reads the target platform from the settings and, except on the desktop build, takes the partner id
// from the channel SDK. Run once by the entry sequence, after the settings.
void Init();
TargetPlatform getTargetPlatform();
int getPartnerId();
// The name the error reporter gives the platform: the real operating system for the desktop build.
std::string platformName();

// Parses a settings value ("desktop", "android", "iphone", "ipad"); unknown text gives Desktop.
TargetPlatform parseTargetPlatform(const std::string& text);

}  // namespace platform
