/*
 * Checks the audio engine through a backend that records calls instead of being listened to. The
 * engine filters what reaches the backend: missing files are dropped and volumes clamped, so the
 * recorded list shows both. The second case swaps backends and compares what the old and the new
 * one received.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "host/Audio.h"

using namespace host;

namespace {

class AudioTest : public hosttest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The engine is a singleton, so recorded calls, volumes and any swapped backend would
        // otherwise carry over.
        AudioEngine::getInstance().reset();
        bgm = file("bgm.mp3", "x");
        click = file("click.wav", "x");
    }
    void TearDown() override {
        AudioEngine::getInstance().reset();
        HostFixture::TearDown();
    }
    RecordingAudioBackend& rec() {
        // An unchecked cast, valid only while the installed backend is a RecordingAudioBackend or
        // derives from it. Fetch it anew after setBackend(), which replaces the object.
        return static_cast<RecordingAudioBackend&>(AudioEngine::getInstance().getBackend());
    }
    std::string bgm, click;
};

TEST_F(AudioTest, RecordsEveryCallInOrderAndMissingFilesPlayNothing) {
    auto& a = AudioEngine::getInstance();
    a.playMusic(bgm);
    AudioHandle h1 = a.playEffect(click);
    AudioHandle h2 = a.playEffect(click, true);
    EXPECT_NE(h1, kInvalidAudioHandle);
    EXPECT_NE(h1, h2);
    EXPECT_EQ(a.playEffect(dir + "/none.wav"), kInvalidAudioHandle);
    a.playMusic(dir + "/none.mp3");  // the music playing carries on
    EXPECT_TRUE(a.isMusicPlaying());
    EXPECT_EQ(a.getCurrentMusic(), bgm);
    a.stopEffect(h1);
    EXPECT_EQ(rec().activeEffects(), std::vector<AudioHandle>{h2});
    // Out of range on purpose: the backend must receive 1.0 and 0.0.
    a.setMusicVolume(1.5f);
    a.setEffectsVolume(-1);
    a.pauseAll();
    a.resumeAll();
    a.stopAllEffects();
    a.stopMusic();
    EXPECT_FALSE(a.isMusicPlaying());

    std::vector<std::string> ops;
    for (auto& c : rec().calls()) ops.push_back(c.op);
    // The two missing files leave no entry, so the positions used below stay fixed.
    EXPECT_EQ(ops,
              (std::vector<std::string>{"playMusic", "playEffect", "playEffect", "stopEffect", "setMusicVolume",
                                        "setEffectsVolume", "pauseAll", "resumeAll", "stopAllEffects", "stopMusic"}));
    auto& c = rec().calls();
    EXPECT_EQ(c[0].path, bgm);
    // Music loops by default and effects do not; the third call asked for it.
    EXPECT_TRUE(c[0].loop);
    EXPECT_FALSE(c[1].loop);
    EXPECT_TRUE(c[2].loop);
    EXPECT_EQ(c[3].handle, h1);
    EXPECT_EQ(c[4].volume, 1.0f);
    EXPECT_EQ(c[5].volume, 0.0f);
    EXPECT_TRUE(rec().activeEffects().empty());
}

// Keeps the calls it received after it is swapped out and destroyed.
struct KeptBackend : RecordingAudioBackend {
    explicit KeptBackend(std::vector<Call>* out) : out(out) {}
    // The engine destroys the old backend during the swap, so this is the last chance to copy its
    // calls. The target vector must outlive the backend.
    ~KeptBackend() override { *out = calls(); }
    std::vector<Call>* out;
};

// A new backend stops what the old one played and is handed the volumes in force.
TEST_F(AudioTest, SwappingTheBackendStopsTheOldOneAndCarriesTheVolumes) {
    auto& a = AudioEngine::getInstance();
    std::vector<RecordingAudioBackend::Call> oldCalls;
    // This swap hands over the volumes as well, which accounts for the first pair of volume calls
    // in the old list; the next two lines make the second pair.
    a.setBackend(std::make_unique<KeptBackend>(&oldCalls));
    a.setMusicVolume(0.25f);
    a.setEffectsVolume(0.5f);
    a.playMusic(bgm, false);
    a.playEffect(click);
    a.setBackend(std::make_unique<RecordingAudioBackend>());
    std::vector<std::string> oldOps;
    oldOps.reserve(oldCalls.size());
    for (auto& c : oldCalls) oldOps.push_back(c.op);
    EXPECT_EQ(oldOps,
              (std::vector<std::string>{"setMusicVolume", "setEffectsVolume", "setMusicVolume", "setEffectsVolume",
                                        "playMusic", "playEffect", "stopAllEffects", "stopMusic"}));
    std::vector<std::pair<std::string, float>> got;
    for (auto& c : rec().calls()) got.emplace_back(c.op, c.volume);
    // Exactly two calls: the new backend gets the volumes but is not told to resume the music.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, float>>{{"setMusicVolume", 0.25f}, {"setEffectsVolume", 0.5f}}));
    EXPECT_EQ(a.getCurrentMusic(), "");
    EXPECT_FALSE(a.isMusicPlaying());
}

}  // namespace
