// Sound through SDL2_mixer: one music track and effects on mixing channels, each effect play known
// by a handle. Without an audio device, or for a file that cannot be opened, it logs once and stays
// silent; the game plays on.
#pragma once

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "host/Audio.h"

namespace host::sdl {

inline constexpr int kMixChannels = 32;

class SdlAudio : public AudioBackend {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    const char* name() const override { return "sdl"; }
    // False when no audio device could be opened (every call is then silent).
    bool isOpen() const { return open_; }

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    AudioHandle playEffect(const std::string& path, bool loop) override;
    void stopEffect(AudioHandle handle) override;
    void stopAllEffects() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;

    // Channel of a playing effect; -1 when the handle is not playing.
    int channelOf(AudioHandle handle) const;

private:
    Mix_Chunk* chunk(const std::string& path);

    bool open_ = false;
    bool ownsAudio_ = false;
    Mix_Music* music_ = nullptr;
    bool musicLoop_ = false;
    bool paused_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: could not be opened
    std::vector<AudioHandle> channelHandle_;              // by channel: the handle that last played there
    AudioHandle next_ = 1;
    int effectsVolume_ = MIX_MAX_VOLUME;
};

}  // namespace host::sdl
