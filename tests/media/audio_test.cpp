/*
 * Drives the amgr calls against a recording audio backend and compares both the state amgr reports
 * and the operations the backend received. The fixture writes tiny files under qmCache, so a
 * relative name given to amgr shows up in the recorded calls as a full path. The two on/off
 * switches are kept in the "Sound" part of the cookies, and amgr::init reads them again, which
 * lets a test imitate a restart. Several tests clear the recorded calls just before the step they
 * measure, so the expected list covers that step alone.
 */
#include <optional>
#include <string>

#include "fixture.h"
#include "game/common/cookie.h"
#include "game/mgr/audioManager.h"

namespace {

inline const std::string kMain = "Audio/Pavine.mp3";
inline const std::string kLogin = "Audio/Ostrel.mp3";

class AudioTest : public MediaTest {
protected:
    // The base set-up comes first because it initialises amgr and rmgr; the recorded calls are
    // cleared last, so nothing logged during start-up can count in a test.
    void SetUp() override {
        MediaTest::SetUp();
        mainPath = put(kMain, "music");
        loginPath = put(kLogin, "music");
        clickPath = put("Audio/ui_click.mp3", "effect");
        put("Audio/ui_open.mp3", "effect");
        audio().clear();
    }
    // Reads the stored switch without going through amgr, which tells a saved change from one held
    // only in memory.
    std::optional<std::string> cookie(const char* key) { return tool::readCookie("Sound", key); }

    std::string mainPath, loginPath, clickPath;
};

TEST_F(AudioTest, SwitchesReadFromCookies) {
    struct Case {
        std::optional<std::string> stored;
        bool on;
    };
    // An absent value means on, and of the stored texts tried only "1" does. "01" reads as off, so
    // the value is matched as text and not as a number.
    const Case cases[] = {{std::nullopt, true}, {"1", true}, {"0", false}, {"true", false}, {"", false}, {"01", false}};
    for (const char* key : {"playMusic", "playEffect"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(key) + " = " + c.stored.value_or("(absent)"));
            // Without this removal a value would leak into later cases: the "01" left by the last
            // playMusic case would make music read as off when the loop moves on to playEffect,
            // and the check of the other switch would fail.
            std::filesystem::remove(std::filesystem::path(h.writableDir()) / "cookies.txt");
            if (c.stored) {
                ASSERT_TRUE(tool::writeCookie("Sound", key, *c.stored));
            }
            amgr::init();
            bool music = std::string(key) == "playMusic";
            EXPECT_EQ(music ? amgr::canPlayeMusic() : amgr::canPlayeEffect(), c.on);
            EXPECT_EQ(music ? amgr::canPlayeEffect() : amgr::canPlayeMusic(), true);
        }
    }
}

TEST_F(AudioTest, EffectsOffAtStartPlayNothing) {
    ASSERT_TRUE(tool::writeCookie("Sound", "playEffect", "0"));
    amgr::init();
    EXPECT_EQ(amgr::playEffect("ui_click.mp3"), host::kInvalidAudioHandle);
    // No recorded call means amgr itself refuses the effect, before the backend is asked.
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(AudioTest, MusicOffRemembersTrackAndSwitchingOnPlaysItLooped) {
    amgr::setMusicEnable(false);
    EXPECT_EQ(cookie("playMusic"), "0");
    amgr::playMusic(kMain, false);
    EXPECT_EQ(amgr::curMusic(), kMain);
    EXPECT_FALSE(amgr::isMusicPlaying());
    for (auto& c : audio().calls()) EXPECT_NE(c.op, "playMusic");

    audio().clear();
    amgr::setMusicEnable(true);
    ASSERT_EQ(audioOps(), std::vector<std::string>{"playMusic"});
    EXPECT_EQ(audio().calls()[0].path, mainPath);
    // The track was requested with loop false, yet turning the switch on starts it looped: the
    // flag of the earlier request does not carry over.
    EXPECT_TRUE(audio().calls()[0].loop);
    EXPECT_EQ(amgr::curMusic(), kMain);
    EXPECT_EQ(cookie("playMusic"), "1");

    // The switch outlives the process through the cookie file; the track does not.
    amgr::init();
    EXPECT_TRUE(amgr::canPlayeMusic());
    EXPECT_EQ(amgr::curMusic(), std::nullopt);
}

TEST_F(AudioTest, SwitchingMusicOnBeforeAnyTrackPlaysNothingAndStoresOn) {
    ASSERT_TRUE(tool::writeCookie("Sound", "playMusic", "0"));
    amgr::init();
    amgr::setMusicEnable(true);
    EXPECT_TRUE(amgr::canPlayeMusic());
    EXPECT_TRUE(audio().calls().empty());
    EXPECT_EQ(cookie("playMusic"), "1");
}

TEST_F(AudioTest, SameTrackKeepsPlayingAnotherReplacesIt) {
    amgr::playMusic(kLogin, true);
    ASSERT_TRUE(amgr::isMusicPlaying());
    audio().clear();

    // Asking again for the track that is already playing must not restart it, so not even a stop
    // is recorded.
    amgr::playMusic(kLogin, true);
    EXPECT_TRUE(audio().calls().empty());

    amgr::playMusic(kMain, true);
    // The order matters here: the old track is stopped before the new one starts.
    EXPECT_EQ(audioOps(), (std::vector<std::string>{"stopMusic", "playMusic"}));
    EXPECT_EQ(audio().currentMusic(), mainPath);
    EXPECT_EQ(amgr::curMusic(), kMain);
    EXPECT_EQ(amgr::lastMusic(), kLogin);

    // Not looping when the flag is absent; an empty path changes nothing.
    amgr::playMusic(kLogin);
    EXPECT_FALSE(audio().calls().back().loop);
    audio().clear();
    amgr::playMusic("");
    EXPECT_TRUE(audio().calls().empty());
    EXPECT_EQ(amgr::curMusic(), kLogin);
}

TEST_F(AudioTest, RememberedTrackPlaysAgainAfterItStopped) {
    amgr::playMusic(kMain, true);
    amgr::stopMusic();
    audio().clear();
    amgr::playMusic(kMain, true);
    // Having the same name as the remembered track is not enough to skip the call; the track must
    // also still be playing. Nothing is playing now, so no stop comes first.
    EXPECT_EQ(audioOps(), std::vector<std::string>{"playMusic"});
}

TEST_F(AudioTest, SwitchingMusicOffStopsItAndStoresOff) {
    amgr::playMusic(kMain, true);
    amgr::setMusicEnable(false);
    EXPECT_FALSE(amgr::canPlayeMusic());
    EXPECT_FALSE(amgr::isMusicPlaying());
    EXPECT_EQ(cookie("playMusic"), "0");
    amgr::init();
    EXPECT_FALSE(amgr::canPlayeMusic());
}

TEST_F(AudioTest, EffectsPlayFromTheAudioFolder) {
    auto click = amgr::playEffect("ui_click.mp3");
    EXPECT_NE(click, host::kInvalidAudioHandle);
    ASSERT_EQ(audio().calls().size(), 1u);
    EXPECT_EQ(audio().calls()[0].path, clickPath);
    EXPECT_FALSE(audio().calls()[0].loop);

    auto open = amgr::playEffect("ui_open.mp3", true);
    EXPECT_TRUE(audio().calls().back().loop);
    EXPECT_EQ(audio().activeEffects().size(), 2u);

    amgr::stopEffect(open);
    EXPECT_EQ(audio().activeEffects(), std::vector<host::AudioHandle>{click});

    // Stop-others stops every effect before the new one starts.
    audio().clear();
    amgr::playEffect("ui_open.mp3", false, true);
    EXPECT_EQ(audioOps(), (std::vector<std::string>{"stopAllEffects", "playEffect"}));
    EXPECT_EQ(audio().activeEffects().size(), 1u);

    audio().clear();
    EXPECT_EQ(amgr::playEffect(""), host::kInvalidAudioHandle);
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(AudioTest, SwitchingEffectsOffLetsPlayingOnesGoOn) {
    amgr::playEffect("ui_click.mp3", true);
    audio().clear();
    amgr::setEffectEnable(false);
    // The switch gates new effects only: the looping click goes on, while the later ui_open
    // request gets the invalid handle.
    EXPECT_TRUE(audio().calls().empty());
    EXPECT_EQ(audio().activeEffects().size(), 1u);
    EXPECT_EQ(cookie("playEffect"), "0");
    EXPECT_EQ(amgr::playEffect("ui_open.mp3"), host::kInvalidAudioHandle);

    amgr::setEffectEnable(true);
    EXPECT_EQ(cookie("playEffect"), "1");
    EXPECT_NE(amgr::playEffect("ui_open.mp3"), host::kInvalidAudioHandle);
}

}  // namespace
