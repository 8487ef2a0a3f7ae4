// Placeholder bodies; being written.
#include "game/mgr/audioManager.h"

namespace amgr {
namespace {
struct State {
    std::optional<std::string> cur, last;
};
State g;
}  // namespace

void init() { g = State{}; }
void playMusic(const std::string& path, bool) { g.cur = path; }
void stopMusic(bool) {}
bool isMusicPlaying() { return false; }
void setMusicEnable(bool) {}
void setEffectEnable(bool) {}
host::AudioHandle playEffect(const std::string&, bool, bool) { return 0; }
void stopEffect(host::AudioHandle) {}
void stopAllEffect() {}
void pauseMusic() {}
void resumeMusic() {}
float getMusicVolume() { return 1; }
float getEffectVolume() { return 1; }
void setMusicVolume(float) {}
void setEffectsVolume(float) {}
void commonButtonEffect() {}
bool canPlayeMusic() { return true; }
bool canPlayeEffect() { return true; }
std::optional<std::string> curMusic() { return g.cur; }
std::optional<std::string> lastMusic() { return g.last; }

}  // namespace amgr
