#include "game/mgr/audioManager.h"

#include "game/common/cookie.h"
#include "game/common/toolText.h"

namespace amgr {
namespace {

inline constexpr const char* kSection = "Sound";
inline constexpr const char* kMusicKey = "playMusic";
inline constexpr const char* kEffectKey = "playEffect";

struct State {
    bool canPlayeMusic = true;
    bool canPlayeEffect = true;
    std::optional<std::string> curMusic, lastMusic;
};
State g;

host::AudioEngine& engine() { return host::AudioEngine::getInstance(); }

// A switch is on unless its entry holds a text other than "1".
bool switchOn(const char* key) {
    auto v = tool::readCookie(kSection, key);
    return !v || *v == "1";
}

}  // namespace

void init() {
    g = State{};
    g.canPlayeMusic = switchOn(kMusicKey);
    g.canPlayeEffect = switchOn(kEffectKey);
}

void playMusic(const std::string& path, bool loop) {
    if (path.empty() || (g.curMusic == path && isMusicPlaying())) return;
    // A copy first: the path may be the remembered track itself (setMusicEnable).
    std::string track = path;
    // The track is remembered even while music is off, so that switching it on plays it.
    g.lastMusic = std::move(g.curMusic);
    g.curMusic = track;
    if (!g.canPlayeMusic) return;
    if (isMusicPlaying()) stopMusic(true);
    engine().playMusic(track, loop);
}

// The backend always releases a stopped track's data, so the flag changes nothing here.
void stopMusic(bool) { engine().stopMusic(); }

bool isMusicPlaying() { return engine().isMusicPlaying(); }

void setMusicEnable(bool on) {
    g.canPlayeMusic = on;
    if (!on) {
        stopMusic(true);
        tool::writeCookie(kSection, kMusicKey, 0);
        return;
    }
    if (g.curMusic) playMusic(*g.curMusic, true);
    tool::writeCookie(kSection, kMusicKey, 1);
}

void setEffectEnable(bool on) {
    g.canPlayeEffect = on;
    tool::writeCookie(kSection, kEffectKey, on ? 1 : 0);
}

host::AudioHandle playEffect(const std::string& name, bool loop, bool stopOthers) {
    if (!g.canPlayeEffect || name.empty()) return host::kInvalidAudioHandle;
    if (stopOthers) stopAllEffect();
    return engine().playEffect(tool::audioPath(name), loop);
}

void stopEffect(host::AudioHandle handle) { engine().stopEffect(handle); }
void stopAllEffect() { engine().stopAllEffects(); }

// The backend pauses music and effects together.
void pauseMusic() { engine().pauseAll(); }
void resumeMusic() { engine().resumeAll(); }

float getMusicVolume() { return engine().getMusicVolume(); }
float getEffectVolume() { return engine().getEffectsVolume(); }
void setMusicVolume(float volume) { engine().setMusicVolume(volume); }
void setEffectsVolume(float volume) { engine().setEffectsVolume(volume); }

void commonButtonEffect() {}

bool canPlayeMusic() { return g.canPlayeMusic; }
bool canPlayeEffect() { return g.canPlayeEffect; }
std::optional<std::string> curMusic() { return g.curMusic; }
std::optional<std::string> lastMusic() { return g.lastMusic; }

}  // namespace amgr
