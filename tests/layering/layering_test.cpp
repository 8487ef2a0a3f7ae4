// The layers of the source tree: host knows nothing of native or game, native nothing of game; the
// game's common code includes nothing of the game but common/ and define/ (what it needs from above
// comes through narrow interfaces installed from there); the game's data and mgr code includes no
// screen of ui/ (only the registration functions and the guide interface that the screens implement);
// the object model (base/) and the battle (fight/, state/) include neither the scene manager nor a
// screen, what they need shown going through their seams (playerView.h, fightPresenter.h,
// fightScreens.h); the widget kit includes no screen, and the screens reach the managers through
// their interfaces, never their private state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSrc = fs::path(CLIENT_TEST_DIR) / ".." / "src";

struct Rule {
    const char* path;                    // a directory or file under src/
    std::vector<std::string> forbidden;  // include path prefixes it must not use
    std::vector<std::string> allowed;    // exceptions among them: path prefixes
};

// The .h and .cpp files of a rule's path: the file itself, or every one under the directory.
std::vector<fs::path> sources(const fs::path& path) {
    std::vector<fs::path> out;
    if (fs::is_regular_file(path)) return {path};
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) out.push_back(entry.path());
    }
    return out;
}

// Every "#include" of a project header in the rule's files that breaks the rule, as file:line: path.
std::vector<std::string> violations(const Rule& rule) {
    static const std::regex include(R"(^\s*#\s*include\s*\"([^\"]+)\")");
    std::vector<std::string> found;
    for (const auto& file : sources(kSrc / rule.path)) {
        std::ifstream in(file);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            std::string path = m[1];
            bool bad = false;
            for (const auto& prefix : rule.forbidden)
                if (path.rfind(prefix, 0) == 0) bad = true;
            for (const auto& ok : rule.allowed)
                if (path.rfind(ok, 0) == 0) bad = false;
            if (bad) found.push_back(fs::relative(file, kSrc).string() + ":" + std::to_string(n) + ": " + path);
        }
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

void expectHeld(const std::vector<Rule>& rules) {
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.path);
        ASSERT_TRUE(fs::exists(kSrc / rule.path));
        auto bad = violations(rule);
        EXPECT_TRUE(bad.empty()) << joined(bad);
    }
}

TEST(Layering, EveryLayerIncludesOnlyWhatStandsBelowIt) {
    const std::vector<std::string> noScreens = {"game/ui/screens.h", "game/ui/GuideAware.h"};
    // The scene manager is its header, its registry and its private state.
    const std::vector<std::string> noScenes = {"game/ui/", "game/mgr/scene"};
    const std::vector<std::string> privateState = {"game/mgr/sceneState.h", "game/mgr/dungeonState.h",
                                                   "game/base/playerState.h"};
    expectHeld({
        {"host", {"native/", "game/"}, {}},
        {"native", {"game/"}, {}},
        // The remembered account's section is named by the partner id, which the cookie file reads from
        // the platform module.
        {"game/common", {"game/"}, {"game/common/", "game/define/", "game/platform.h"}},
        {"game/data", {"game/ui/"}, noScreens},
        {"game/mgr", {"game/ui/"}, noScreens},
        {"game/base", noScenes, {}},
        {"game/fight", noScenes, {}},
        {"game/state", noScenes, {}},
        {"game/ui/kit", {"game/ui/"}, {"game/ui/kit/"}},
        {"game/ui", privateState, {}},
    });
}

// A header included for something else can bring the scene manager along: its calls are looked for too.
TEST(Layering, TheModelAndTheBattleCallNoSceneManager) {
    static const std::regex call(R"(\b(smgr|registry)::)");
    std::vector<std::string> found;
    for (const char* dir : {"game/base", "game/fight", "game/state"})
        for (const auto& file : sources(kSrc / dir)) {
            std::ifstream in(file);
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                if (std::regex_search(line, call))
                    found.push_back(fs::relative(file, kSrc).string() + ":" + std::to_string(n) + ": " + line);
        }
    EXPECT_TRUE(found.empty()) << joined(found);
}

// Pairs that used to include each other: a fighter asks its battle through base/roleBattle.h, a
// fighter state asks its machine through state/stateTransitions.h, and the battle's report is handed
// the fallen and opens the result through fight/fightScreens.h.
TEST(Layering, FightersTheirStatesAndTheReportDoNotIncludeWhatOwnsThem) {
    expectHeld({
        {"game/base/role.h", {"game/fight/fightManager.h"}, {}},
        {"game/base/role.cpp", {"game/fight/fightManager.h"}, {}},
        {"game/state/FellowState", {"game/state/roleStateMachine.h"}, {}},
        {"game/fight/fightReport.h", {"game/fight/fightManager.h"}, {}},
        {"game/fight/fightReport.cpp", {"game/fight/fightManager.h"}, {}},
    });
}

}  // namespace
