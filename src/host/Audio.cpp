/*
 * Passes sound requests from the game to a replaceable backend, and supplies a backend that logs
 * calls instead of playing. The engine turns names into full paths before they reach the backend,
 * and a name that cannot be resolved stops there. It also keeps the volumes and the current music
 * name itself, so they do not depend on which backend is installed. Its methods use backend_
 * unchecked, which holds because the constructor, setBackend and reset each leave one in place.
 */
#include "host/Audio.h"

#include <algorithm>

#include "host/FileUtils.h"
#include "host/HostLog.h"

namespace host {

// ---------------------------------------------------------------- recording backend

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    calls_.push_back({"playMusic", path, loop, 0, kInvalidAudioHandle});
    music_ = path;
    // Nothing here tracks a track's end, so even non-looping music counts as playing until
    // stopMusic.
    musicPlaying_ = true;
}

void RecordingAudioBackend::stopMusic() {
    calls_.push_back({"stopMusic", {}, false, 0, kInvalidAudioHandle});
    music_.clear();
    musicPlaying_ = false;
}

AudioHandle RecordingAudioBackend::playEffect(const std::string& path, bool loop) {
    AudioHandle h = next_++;
    // After 4294967295 the counter wraps to 0, the value reserved for "nothing is playing", so it
    // moves on to 1.
    if (next_ == kInvalidAudioHandle) next_ = 1;
    calls_.push_back({"playEffect", path, loop, 0, h});
    // Effects do not end by themselves here: a non-looping one also stays listed until it is
    // stopped.
    active_.push_back(h);
    return h;
}

void RecordingAudioBackend::stopEffect(AudioHandle handle) {
    calls_.push_back({"stopEffect", {}, false, 0, handle});
    // An unknown or already stopped handle removes nothing, but the call is still recorded.
    active_.erase(std::remove(active_.begin(), active_.end(), handle), active_.end());
}

void RecordingAudioBackend::stopAllEffects() {
    calls_.push_back({"stopAllEffects", {}, false, 0, kInvalidAudioHandle});
    active_.clear();
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    calls_.push_back({"setMusicVolume", {}, false, volume, kInvalidAudioHandle});
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    calls_.push_back({"setEffectsVolume", {}, false, volume, kInvalidAudioHandle});
}

void RecordingAudioBackend::pauseAll() {
    calls_.push_back({"pauseAll", {}, false, 0, kInvalidAudioHandle});
    // Pausing leaves musicPlaying_ and the active effects alone, so isMusicPlaying() stays true as
    // the interface requires.
    paused_ = true;
}

void RecordingAudioBackend::resumeAll() {
    calls_.push_back({"resumeAll", {}, false, 0, kInvalidAudioHandle});
    paused_ = false;
}

void RecordingAudioBackend::preloadEffect(const std::string& path) {
    calls_.push_back({"preloadEffect", path, false, 0, kInvalidAudioHandle});
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    calls_.push_back({"unloadEffect", path, false, 0, kInvalidAudioHandle});
}

// ---------------------------------------------------------------- engine

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_) {
        // The old backend is silenced before the assignment below destroys it.
        backend_->stopAllEffects();
        backend_->stopMusic();
    }
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    // The music is not restarted on the new backend, so no name may remain. The volumes do carry
    // over and are handed on below.
    currentMusic_.clear();
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

std::string AudioEngine::resolve(const std::string& name) {
    // An empty name gives an empty path without a warning, so callers treat it as nothing to play.
    if (name.empty()) return {};
    std::string full = FileUtils::getInstance().fullPathForFilename(name);
    if (full.empty() && std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
        reportedMissing_.push_back(name);
        warn("sound file not found: " + name);
    }
    return full;
}

void AudioEngine::playMusic(const std::string& name, bool loop) {
    std::string full = resolve(name);
    if (full.empty()) return;  // the music playing carries on
    backend_->playMusic(full, loop);
    // Stores the name as the game gave it, not the resolved path, and only once the file has been
    // found.
    currentMusic_ = name;
}

void AudioEngine::stopMusic() {
    backend_->stopMusic();
    currentMusic_.clear();
}

bool AudioEngine::isMusicPlaying() const { return backend_->isMusicPlaying(); }

AudioHandle AudioEngine::playEffect(const std::string& name, bool loop) {
    std::string full = resolve(name);
    if (full.empty()) return kInvalidAudioHandle;
    return backend_->playEffect(full, loop);
}

void AudioEngine::stopEffect(AudioHandle handle) {
    if (handle != kInvalidAudioHandle) backend_->stopEffect(handle);
}

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::preloadEffect(const std::string& name) {
    std::string full = resolve(name);
    if (!full.empty()) backend_->preloadEffect(full);
}

void AudioEngine::unloadEffect(const std::string& name) {
    // Bypasses resolve(), so unloading a file that does not exist logs nothing and does not use up
    // the one warning for that name.
    std::string full = FileUtils::getInstance().fullPathForFilename(name);
    if (!full.empty()) backend_->unloadEffect(full);
}

void AudioEngine::setMusicVolume(float volume) {
    // The clamped value is kept for a later setBackend: 1.7 is stored as 1 and -0.5 as 0.
    musicVolume_ = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN counts as 0
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::pauseAll() { backend_->pauseAll(); }
void AudioEngine::resumeAll() { backend_->resumeAll(); }

void AudioEngine::reset() {
    // Unlike setBackend(nullptr), this sends no stop calls to the old backend and no volumes to
    // the new one, so the new call log starts empty.
    backend_ = std::make_unique<RecordingAudioBackend>();
    // Forgetting the reported names lets a missing file be logged again after a reset.
    reportedMissing_.clear();
    currentMusic_.clear();
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
}

}  // namespace host
