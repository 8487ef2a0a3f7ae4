// The layers of the source tree: host knows nothing of native or game, native nothing of game; the
// game's common code includes nothing of the game but common/ and define/ (what it needs from above
// comes through narrow interfaces installed from there); and the game's data and mgr code includes no
// screen of ui/ (only the registration functions and the guide interface that the screens implement).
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
    const char* dir;                      // under src/
    std::vector<std::string> forbidden;   // include path prefixes it must not use
    std::vector<std::string> allowed;     // exceptions among them: path prefixes
};

// Every "#include" of a project header in the files under dir that breaks the rule, as file:line: path.
std::vector<std::string> violations(const Rule& rule) {
    static const std::regex include(R"(^\s*#\s*include\s*\"([^\"]+)\")");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(kSrc / rule.dir)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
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
            if (bad)
                found.push_back(fs::relative(entry.path(), kSrc).string() + ":" + std::to_string(n) + ": " + path);
        }
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(Layering, EveryLayerIncludesOnlyWhatStandsBelowIt) {
    const std::vector<std::string> noScreens = {"game/ui/screens.h", "game/ui/GuideAware.h"};
    const Rule rules[] = {
        {"host", {"native/", "game/"}, {}},
        {"native", {"game/"}, {}},
        // The remembered account's section is named by the partner id, which the cookie file reads from
        // the platform module.
        {"game/common", {"game/"}, {"game/common/", "game/define/", "game/platform.h"}},
        {"game/data", {"game/ui/"}, noScreens},
        {"game/mgr", {"game/ui/"}, noScreens},
    };
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.dir);
        ASSERT_TRUE(fs::is_directory(kSrc / rule.dir));
        auto bad = violations(rule);
        EXPECT_TRUE(bad.empty()) << joined(bad);
    }
}

}  // namespace
