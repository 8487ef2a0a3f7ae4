// amgr: one background music track at a time, sound effects, and the player's two sound switches,
// kept in the cookie file ("Sound", "playMusic") and ("Sound", "playEffect").
#pragma once

#include <optional>
#include <string>

#include "host/Audio.h"

namespace amgr {

// Forgets the remembered tracks and reads the two switches (on unless the entry is a text other than "1").
void init();
void playMusic(const std::string& path, bool loop = false);
void stopMusic(bool release = false);
bool isMusicPlaying();
void setMusicEnable(bool on);
void setEffectEnable(bool on);
// Plays "Audio/" + name; 0 when nothing plays.
host::AudioHandle playEffect(const std::string& name, bool loop = false, bool stopOthers = false);
void stopEffect(host::AudioHandle handle);
void stopAllEffect();
void pauseMusic();
void resumeMusic();
float getMusicVolume();
float getEffectVolume();
void setMusicVolume(float volume);
void setEffectsVolume(float volume);
void commonButtonEffect();

// The record the settings screen reads.
bool canPlayeMusic();
bool canPlayeEffect();
std::optional<std::string> curMusic();
std::optional<std::string> lastMusic();

}  // namespace amgr
