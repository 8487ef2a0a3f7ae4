/*
 * Plays one streamed music track and many cached effects through SDL2_mixer. The constructor opens
 * the device, and open_ gates the calls into the mixer, so without a device they do nothing.
 * Effects are decoded once per path into chunks_, and each play writes a new handle into the slot
 * of its channel, which is how a handle is later traced back to a sound. The paused state and
 * effects volume are kept here as well, so that sounds started later follow them.
 */
#include "host/render/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "host/HostLog.h"

namespace host::sdl {

namespace {
int toMix(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warnOnce(std::string("no sound: audio cannot start: ") + SDL_GetError());
        return;
    }
    // Set before the device is opened, so that the destructor shuts the subsystem down even when
    // no device was found.
    ownsAudio_ = true;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        warnOnce(std::string("no sound: no audio device: ") + Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kMixChannels);
    channelHandle_.assign(kMixChannels, kInvalidAudioHandle);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        // Playback stops before the music and chunks are freed, since the mixer would otherwise
        // still be reading them; the device closes last.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [p, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (ownsAudio_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    stopMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        warnOnce("music cannot be played: " + path + ": " + Mix_GetError());
        return;
    }
    musicLoop_ = loop;
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) warnOnce("music cannot be played: " + path + ": " + Mix_GetError());
    // A track started during a pause is held at once and is heard after resumeAll.
    if (paused_) Mix_PauseMusic();
}

void SdlAudio::stopMusic() {
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool SdlAudio::isMusicPlaying() const {
    if (!open_ || !music_) return false;
    return Mix_PlayingMusic() != 0 || Mix_PausedMusic() != 0;
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    // The file is opened and closed here: the mixer does not close a file it could not decode.
    Mix_Chunk* c = nullptr;
    if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
        c = Mix_LoadWAV_RW(file, 0);
        SDL_RWclose(file);
    }
    if (!c) warnOnce("sound cannot be played: " + path + ": " + Mix_GetError());
    // Failures are stored as null too, so a bad file is not opened again at each play;
    // unloadEffect clears the entry.
    chunks_[path] = c;
    return c;
}

AudioHandle SdlAudio::playEffect(const std::string& path, bool loop) {
    if (!open_) return kInvalidAudioHandle;
    Mix_Chunk* c = chunk(path);
    if (!c) return kInvalidAudioHandle;
    // Asks for any free channel. With all of them busy the result is -1 and the effect is dropped.
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= static_cast<int>(channelHandle_.size())) return kInvalidAudioHandle;
    // Volume belongs to the channel, so it is set again for each play.
    Mix_Volume(ch, effectsVolume_);
    if (paused_) Mix_Pause(ch);
    AudioHandle h = next_++;
    // When the counter comes round to the invalid value it is skipped.
    if (next_ == kInvalidAudioHandle) next_ = 1;
    channelHandle_[ch] = h;
    return h;
}

// A slot keeps its handle after the sound has ended, so the channel must also be playing; a paused
// one counts. A later play overwrites the slot, so an old handle cannot stop a newer sound.
int SdlAudio::channelOf(AudioHandle handle) const {
    if (!open_ || handle == kInvalidAudioHandle) return -1;
    for (std::size_t ch = 0; ch < channelHandle_.size(); ++ch)
        if (channelHandle_[ch] == handle && Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    return -1;
}

void SdlAudio::stopEffect(AudioHandle handle) {
    int ch = channelOf(handle);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelHandle_[ch] = kInvalidAudioHandle;
}

void SdlAudio::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(channelHandle_.begin(), channelHandle_.end(), kInvalidAudioHandle);
}

void SdlAudio::setMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(toMix(volume));
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = toMix(volume);
    if (open_) Mix_Volume(-1, effectsVolume_);
}

void SdlAudio::pauseAll() {
    paused_ = true;
    if (!open_) return;
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void SdlAudio::resumeAll() {
    paused_ = false;
    if (!open_) return;
    Mix_ResumeMusic();
    Mix_Resume(-1);
}

void SdlAudio::preloadEffect(const std::string& path) {
    if (open_) chunk(path);
}

void SdlAudio::unloadEffect(const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    if (it->second) {
        // Channels using this chunk are halted before its memory goes, and their handles are
        // dropped.
        for (int ch = 0; ch < static_cast<int>(channelHandle_.size()); ++ch)
            if (Mix_GetChunk(ch) == it->second) {
                Mix_HaltChannel(ch);
                channelHandle_[ch] = kInvalidAudioHandle;
            }
        Mix_FreeChunk(it->second);
    }
    chunks_.erase(it);
}

}  // namespace host::sdl
