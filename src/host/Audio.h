// Sound: background music (one track, looping or not) and sound effects with handles. The engine
// resolves names through FileUtils and hands full paths to a pluggable backend: the desktop build
// plugs in SDL2_mixer, tests and headless runs use the recording null backend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

// Handle of a playing effect; 0 means "nothing is playing" (missing file, no free channel).
using AudioHandle = std::uint32_t;
inline constexpr AudioHandle kInvalidAudioHandle = 0;

// What plays the sounds. Paths are full paths (already resolved); volumes are 0..1. Calls come from
// the game thread only. A backend never throws: a file it cannot open yields 0 or silence.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Replaces the current music.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    // True while music is loaded and not stopped (also while paused) and a non-looping track has not ended.
    virtual bool isMusicPlaying() const = 0;

    virtual AudioHandle playEffect(const std::string& path, bool loop) = 0;
    virtual void stopEffect(AudioHandle handle) = 0;
    virtual void stopAllEffects() = 0;

    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Pauses or resumes music and every effect (the app going to the background and back).
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

    // Loads an effect ahead of its first play; optional.
    virtual void preloadEffect(const std::string& path) { (void)path; }
    virtual void unloadEffect(const std::string& path) { (void)path; }
};

// Records every call in order and plays nothing: the default backend, and the one tests inspect.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string op;    // "playMusic", "stopMusic", "playEffect", "stopEffect", "stopAllEffects",
                           // "setMusicVolume", "setEffectsVolume", "pauseAll", "resumeAll",
                           // "preloadEffect", "unloadEffect"
        std::string path;  // for the calls that take one
        bool loop = false;
        float volume = 0;
        AudioHandle handle = kInvalidAudioHandle;  // returned by playEffect, given to stopEffect
    };

    const char* name() const override { return "recording"; }
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    AudioHandle playEffect(const std::string& path, bool loop) override;
    void stopEffect(AudioHandle handle) override;
    void stopAllEffects() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;

    const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // Effects started and not stopped, by handle.
    const std::vector<AudioHandle>& activeEffects() const { return active_; }
    const std::string& currentMusic() const { return music_; }
    bool isPaused() const { return paused_; }

private:
    std::vector<Call> calls_;
    std::vector<AudioHandle> active_;
    std::string music_;
    bool musicPlaying_ = false;
    bool paused_ = false;
    AudioHandle next_ = 1;
};

// The game's entry to sound. Names are resolved on the search paths; a name that resolves to nothing
// is logged once and plays nothing (playEffect returns 0). Volumes are clamped to 0..1 and remembered,
// and handed to a backend when it is installed.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Installs the backend (null restores the recording one); stops whatever the old one played.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() { return *backend_; }

    void playMusic(const std::string& name, bool loop = true);
    void stopMusic();
    bool isMusicPlaying() const;
    // Name of the music last started and not stopped ("" when none).
    const std::string& getCurrentMusic() const { return currentMusic_; }

    AudioHandle playEffect(const std::string& name, bool loop = false);
    void stopEffect(AudioHandle handle);
    void stopAllEffects();
    void preloadEffect(const std::string& name);
    void unloadEffect(const std::string& name);

    void setMusicVolume(float volume);
    float getMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    void pauseAll();
    void resumeAll();

    // A fresh engine with a new recording backend and full volumes (tests).
    void reset();

private:
    AudioEngine();
    std::string resolve(const std::string& name);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<std::string> reportedMissing_;
    std::string currentMusic_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace host
