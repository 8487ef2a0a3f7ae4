// Sound through SDL2_mixer on SDL's dummy device (effects with handles, looping music, missing files,
// no device at all), and the desktop run's command-line options.
#ifdef CLIENT_HAVE_SDL
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/Audio.h"
#include "host/FileUtils.h"
#include "host/render/sdl/SdlAudio.h"
#include "host/render/sdl/SdlBackend.h"

namespace {

using host::sdl::SdlAudio;

// A short mono 16-bit WAV of a tone.
void writeWav(const std::string& path) {
    // A quarter of a second: 22050 / 4 in whole numbers gives 5512 samples, so 11024 bytes of
    // data.
    const std::uint32_t rate = 22050, samples = rate / 4;
    std::ofstream f(path, std::ios::binary);
    // Both writers put out the value's bytes as they lie in memory; WAV wants the low byte first,
    // so this relies on a little-endian host.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own first 8 bytes: "WAVE" 4, the format chunk 24 and the data
    // header 8 make 36, plus two bytes a sample, here 11060.
    f.write("RIFF", 4), u32(36 + samples * 2), f.write("WAVE", 4);
    f.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f.write("data", 4), u32(samples * 2);
    // A square wave of 50 samples a period, 22050 / 50 = 441 Hz. The cast wraps -6000 to 59536,
    // which has the same 16 bits.
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50 < 25) ? 6000 : -6000));
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before a test constructs SdlAudio, since SDL picks its driver when audio is
        // opened. Setting it for every test also undoes the bad driver name one of them leaves
        // behind.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes running at once out of each other's files.
        dir_ = std::filesystem::temp_directory_path() / ("sdl_audio_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        wav_ = (dir_ / "click.wav").string();
        writeWav(wav_);
    }
    void TearDown() override {
        // The engine is one instance for the whole process, so what a test gave it must not reach
        // the next.
        host::AudioEngine::getInstance().reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
    std::string wav_;
};

TEST_F(SdlAudioTest, EffectsHaveHandlesThatStopTheirOwnPlay) {
    SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    host::AudioHandle a = audio.playEffect(wav_, true);
    host::AudioHandle b = audio.playEffect(wav_, true);
    // Checked before the channels are compared, as the rest means nothing without two real plays.
    ASSERT_NE(a, host::kInvalidAudioHandle);
    ASSERT_NE(b, host::kInvalidAudioHandle);
    EXPECT_NE(a, b);
    EXPECT_GE(audio.channelOf(a), 0);
    EXPECT_NE(audio.channelOf(a), audio.channelOf(b));
    audio.stopEffect(a);
    EXPECT_EQ(audio.channelOf(a), -1);
    EXPECT_GE(audio.channelOf(b), 0);
    audio.stopEffect(a);  // again: nothing happens to the other play
    EXPECT_GE(audio.channelOf(b), 0);
    audio.stopAllEffects();
    EXPECT_EQ(audio.channelOf(b), -1);
}

TEST_F(SdlAudioTest, MusicLoopsPausesAndStops) {
    SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    audio.playMusic(wav_, true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseAll();
    EXPECT_TRUE(audio.isMusicPlaying());  // paused still counts as playing
    audio.resumeAll();
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

// Standard error of the process while fn runs.
template <class F>
std::string stderrOf(const std::filesystem::path& file, F fn) {
    // Text buffered earlier goes to the real stderr, not into the file.
    std::fflush(stderr);
    int saved = dup(2);
    // Truncating lets a second call reuse the same file and still return only its own output.
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Redirecting the descriptor itself also catches what libraries write without going through
    // this stream.
    dup2(fd, 2);
    close(fd);
    fn();
    // Has to happen while descriptor 2 is still the file, or the last lines would land in the real
    // stderr.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines of the text that mention what.
std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    std::istringstream in(text);
    // Adds 0 or 1 a line, so a line naming it twice counts once.
    for (std::string line; std::getline(in, line);) n += line.find(what) != std::string::npos;
    return n;
}

TEST_F(SdlAudioTest, MissingFilesAndAMissingDeviceStaySilent) {
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.isOpen());
        // Asked for again and again (a button's click, a screen's music): reported once each.
        std::string log = stderrOf(dir_ / "log.txt", [&] {
            // Six failing requests in all, yet one line for each file is expected below.
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(audio.playEffect((dir_ / "none.wav").string(), false), host::kInvalidAudioHandle);
                audio.playMusic((dir_ / "none.ogg").string(), true);
            }
        });
        EXPECT_EQ(count(log, "none.wav"), 1u) << log;
        EXPECT_EQ(count(log, "none.ogg"), 1u) << log;
        EXPECT_FALSE(audio.isMusicPlaying());
        // A damaged file is the same as a missing one.
        std::ofstream((dir_ / "bad.wav").string()) << "not a sound";
        EXPECT_EQ(audio.playEffect((dir_ / "bad.wav").string(), false), host::kInvalidAudioHandle);
    }
    // Set only after the block above has destroyed the working SdlAudio.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string log = stderrOf(dir_ / "log.txt", [] {
        // Two separate objects fail to open, so the single line expected below means the report is
        // remembered beyond one object.
        for (int i = 0; i < 2; ++i) EXPECT_FALSE(SdlAudio().isOpen());
    });
    EXPECT_EQ(count(log, "no sound"), 1u) << log;
    SdlAudio silent;
    EXPECT_FALSE(silent.isOpen());
    EXPECT_EQ(silent.playEffect(wav_, false), host::kInvalidAudioHandle);
    silent.playMusic(wav_, true);
    EXPECT_FALSE(silent.isMusicPlaying());
    // These have nothing to check; with no device they only have to return.
    silent.stopAllEffects();
    silent.pauseAll();
    silent.resumeAll();
}

TEST_F(SdlAudioTest, EnginePlaysNamesThroughTheMixer) {
    auto& engine = host::AudioEngine::getInstance();
    host::FileUtils::getInstance().addSearchPath(dir_.string(), true);
    engine.setBackend(std::make_unique<SdlAudio>());
    host::AudioHandle h = engine.playEffect("click.wav", true);
    EXPECT_NE(h, host::kInvalidAudioHandle);
    // The engine owns the backend, so this pointer only borrows it; the cast gives null if the
    // backend is of another type.
    auto* mixer = dynamic_cast<SdlAudio*>(&engine.getBackend());
    ASSERT_TRUE(mixer);
    // The engine's handle is looked up directly in the mixer, so it must be the mixer's own,
    // passed on unchanged.
    EXPECT_GE(mixer->channelOf(h), 0);
    engine.stopEffect(h);
    EXPECT_EQ(mixer->channelOf(h), -1);
    host::FileUtils::getInstance().clearExtraSearchPaths();
}

TEST(SdlRunArgs, FlagsAreTakenOutAndCheckedTheRestStays) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::vector<std::string> rest;
        std::string shot;
        int fps;
        std::string font;
    };
    // Options meant for others, such as --frames with its value, stay in order; an absent flag
    // leaves 60 or an empty string. In the refused rows only the false counts.
    const Case cases[] = {
        {{"--headless", "--frames", "30"}, true, {"--headless", "--frames", "30"}, "", 60, ""},
        {{"--screenshot", "a.png", "--frames", "30"}, true, {"--frames", "30"}, "a.png", 60, ""},
        {{"--fps", "30", "--font", "/f.ttc", "--x"}, true, {"--x"}, "", 30, "/f.ttc"},
        {{"--fps", "0"}, false, {}, "", 60, ""},
        {{"--fps", "fast"}, false, {}, "", 60, ""},
        {{"--screenshot"}, false, {}, "", 60, ""},
        {{"--screenshot", ""}, false, {}, "", 60, ""},
    };
    for (const auto& c : cases) {
        // A copy, because parsing removes the flags it takes from the vector it is given.
        std::vector<std::string> args = c.args;
        host::sdl::SdlOptions sdl;
        host::sdl::RunOptions run;
        std::string why;
        bool ok = host::sdl::parseRunArgs(args, sdl, run, &why);
        std::string what = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        ASSERT_EQ(ok, c.ok) << what;
        // A refusal must give its reason; what is left in the arguments and options is then not
        // looked at.
        if (!ok) {
            EXPECT_FALSE(why.empty()) << what;
            continue;
        }
        EXPECT_EQ(args, c.rest) << what;
        EXPECT_EQ(run.screenshotPath, c.shot) << what;
        EXPECT_EQ(run.maxFps, c.fps) << what;
        EXPECT_EQ(sdl.fontPath, c.font) << what;
    }
}

}  // namespace
#endif  // CLIENT_HAVE_SDL
