// The layers of the source tree. host knows nothing of native or game, native nothing of game. Inside
// src/game every file stands in one layer, and includes only files of its own layer or below:
//
//     define < common < data < base < mgr < fight and state < kit < ui < the program's start
//
// whatever the form of the include ("game/...", a path relative to the file, <game/...>). Where a
// lower layer needs a higher one it goes through a narrow interface (base/roleBattle.h,
// fight/fightPresenter.h) or an event; the only higher headers a lower layer may name are the seams
// the screens implement. A screen of one ui feature opens another feature's screen through the
// layer ids, never by including it: a feature includes another feature's widgets and openers, not a
// header that declares a screen. The screens reach the managers through their interfaces, never their
// private state.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSrc = fs::weakly_canonical(fs::path(CLIENT_TEST_DIR) / ".." / "src");

// ---- The rules, over a tree given as file texts by their paths under src/ ---------------------------

using Tree = std::map<std::string, std::string>;

struct Layer {
    const char* name;
    int rank;
    std::vector<std::string> paths;  // directory prefixes ("game/mgr/") or files ("game/conf.h")
};

const std::vector<Layer>& layers() {
    static const std::vector<Layer> all = {
        {"define", 0, {"game/define/"}},
        {"common",
         1,
         {"game/common/", "game/conf.h", "game/conf.cpp", "game/platform.h", "game/platform.cpp",
          "game/ResetScreenSize.h", "game/ResetScreenSize.cpp"}},
        {"data", 2, {"game/data/", "game/reloadModules.h", "game/reloadModules.cpp"}},
        {"base", 3, {"game/base/"}},
        {"mgr", 4, {"game/mgr/"}},
        {"fight", 5, {"game/fight/"}},
        {"state", 5, {"game/state/"}},
        {"kit", 6, {"game/ui/kit/"}},
        {"ui", 7, {"game/ui/"}},
        {"start", 8, {"game/start.h", "game/start.cpp", "game/main.cpp"}},
    };
    return all;
}

// The layer of a file under src/game, the longest matching path deciding; null for none.
const Layer* layerOf(const std::string& path) {
    const Layer* found = nullptr;
    std::size_t best = 0;
    for (const auto& layer : layers())
        for (const auto& p : layer.paths) {
            bool match = p.back() == '/' ? path.rfind(p, 0) == 0 : path == p;
            if (match && p.size() > best) {
                best = p.size();
                found = &layer;
            }
        }
    return found;
}

// Headers of a higher layer that a lower one may name: the registration functions every feature
// defines and the guide interface the screens implement.
const std::set<std::string> kSeams = {"game/ui/screens.h", "game/ui/GuideAware.h"};
// The managers' state, private to their own files.
const std::set<std::string> kPrivateState = {"game/mgr/sceneState.h", "game/mgr/dungeonState.h",
                                             "game/base/playerState.h", "game/fight/fightState.h"};

std::string normal(const fs::path& p) { return p.lexically_normal().generic_string(); }

struct Include {
    std::string from;    // the including file
    int line;            // its line
    std::string target;  // the included file, under src/ (empty when not in the tree)
    std::string text;    // as written
};

// Every include of a file of the tree, in any form: quoted paths relative to the including file or to
// src/, and angle paths relative to src/.
std::vector<Include> includesOf(const Tree& tree, const std::string& file) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<Include> out;
    std::istringstream in(tree.at(file));
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        std::string written = m[2];
        std::string target;
        if (m[1] == "\"") {
            std::string beside = normal(fs::path(file).parent_path() / written);
            if (tree.count(beside)) target = beside;
        }
        if (target.empty() && tree.count(normal(written))) target = normal(written);
        if (target.empty() && (written.rfind("game/", 0) == 0 || written.find("../") != std::string::npos))
            target = normal(written);  // a file that is not there still names its layer
        out.push_back({file, n, target, written});
    }
    return out;
}

std::string where(const Include& inc) { return inc.from + ":" + std::to_string(inc.line) + ": " + inc.target; }

// The ui feature of a file (game/ui/<Feature>/...), or "" for the shared ui files and the kit.
std::string featureOf(const std::string& path) {
    static const std::string ui = "game/ui/";
    if (path.rfind(ui, 0) != 0) return "";
    auto rest = path.substr(ui.size());
    auto slash = rest.find('/');
    if (slash == std::string::npos) return "";
    auto feature = rest.substr(0, slash);
    return feature == "kit" ? "" : feature;
}

// The headers of ui/ that declare a screen: a class that derives, at any remove, from the host's
// layer or the kit's screen base.
std::set<std::string> screenHeaders(const Tree& tree) {
    static const std::regex cls(R"(class\s+(\w+)\s*(?:final\s*)?:\s*([^{]+)\{)");
    static const std::regex base(R"((?:public|protected|private)\s+([\w:]+))");
    std::map<std::string, std::vector<std::string>> basesOf;
    std::map<std::string, std::string> headerOf;
    for (const auto& [path, text] : tree) {
        if (path.rfind("game/ui/", 0) != 0 || !path.ends_with(".h")) continue;
        for (std::sregex_iterator it(text.begin(), text.end(), cls), end; it != end; ++it) {
            std::string name = (*it)[1], list = (*it)[2];
            headerOf[name] = path;
            for (std::sregex_iterator b(list.begin(), list.end(), base); b != end; ++b) {
                std::string bn = (*b)[1];
                basesOf[name].push_back(bn.substr(bn.rfind(':') == std::string::npos ? 0 : bn.rfind(':') + 1));
            }
        }
    }
    std::set<std::string> screens = {"Layer", "ScreenBase"};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, bases] : basesOf)
            if (!screens.count(name) &&
                std::any_of(bases.begin(), bases.end(), [&](const std::string& b) { return screens.count(b) > 0; })) {
                screens.insert(name);
                grew = true;
            }
    }
    std::set<std::string> out;
    for (const auto& [name, header] : headerOf)
        if (screens.count(name) && header.rfind("game/ui/kit/", 0) != 0) out.insert(header);
    return out;
}

// Every include of the tree that breaks a rule, as file:line: include (why).
std::vector<std::string> violations(const Tree& tree) {
    std::vector<std::string> found;
    auto screens = screenHeaders(tree);
    for (const auto& [file, text] : tree) {
        bool host = file.rfind("host/", 0) == 0, native = file.rfind("native/", 0) == 0;
        bool game = file.rfind("game/", 0) == 0;
        const Layer* own = game ? layerOf(file) : nullptr;
        if (game && !own) found.push_back(file + ": stands in no layer");
        for (const auto& inc : includesOf(tree, file)) {
            const std::string& t = inc.target;
            if (t.empty()) continue;
            if ((host && (t.rfind("native/", 0) == 0 || t.rfind("game/", 0) == 0)) ||
                (native && t.rfind("game/", 0) == 0)) {
                found.push_back(where(inc) + " (below the game)");
                continue;
            }
            if (!own || t.rfind("game/", 0) != 0) continue;
            const Layer* theirs = layerOf(t);
            if (theirs && theirs->rank > own->rank && !kSeams.count(t))
                found.push_back(where(inc) + " (" + own->name + " includes " + theirs->name + ")");
            if (kPrivateState.count(t) && file.rfind("game/ui/", 0) == 0)
                found.push_back(where(inc) + " (a manager's private state)");
            std::string mine = featureOf(file), other = featureOf(t);
            if (!mine.empty() && !other.empty() && mine != other && screens.count(t))
                found.push_back(where(inc) + " (another feature's screen)");
        }
    }
    return found;
}

// Pairs of modules (a header with its source) that include each other, as "a <-> b".
std::set<std::string> cycles(const Tree& tree) {
    auto module = [](const std::string& p) { return p.substr(0, p.rfind('.')); };
    std::map<std::string, std::set<std::string>> uses;
    for (const auto& [file, text] : tree) {
        if (file.rfind("game/", 0) != 0) continue;
        for (const auto& inc : includesOf(tree, file))
            if (!inc.target.empty() && module(inc.target) != module(file))
                uses[module(file)].insert(module(inc.target));
    }
    std::set<std::string> out;
    for (const auto& [a, targets] : uses)
        for (const auto& b : targets)
            if (a < b && uses.count(b) && uses.at(b).count(a)) out.insert(a + " <-> " + b);
    return out;
}

// ---- The tree as it stands ---------------------------------------------------------------------------

const Tree& sourceTree() {
    static Tree tree;
    if (!tree.empty()) return tree;
    for (const char* top : {"host", "native", "game"})
        for (const auto& entry : fs::recursive_directory_iterator(kSrc / top)) {
            auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            tree[normal(fs::relative(entry.path(), kSrc))] = text.str();
        }
    return tree;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// What the model still includes of the managers and the battle, and the managers of the battle, to be
// moved behind narrow interfaces as role.cpp's battle was: an entry that no longer holds must leave
// this list, and nothing may join it.
const std::set<std::string> kStillToMend = {
    "game/base/bag.cpp: game/mgr/bagManager.h",
    "game/base/fellow.cpp: game/mgr/bagManager.h",
    "game/base/fellow.cpp: game/mgr/eventManager.h",
    "game/base/playerFormation.cpp: game/mgr/DetentionHouseManager.h",
    "game/base/playerLoad.cpp: game/mgr/attrManager.h",
    "game/base/playerLoad.cpp: game/mgr/bagManager.h",
    "game/base/playerLoad.cpp: game/mgr/dungeonManager.h",
    "game/base/playerLoad.cpp: game/mgr/eventManager.h",
    "game/base/playerLoad.cpp: game/mgr/fateManager.h",
    "game/base/playerLoad.cpp: game/mgr/guideManager.h",
    "game/base/playerLoad.cpp: game/mgr/netManager.h",
    "game/base/playerLoad.cpp: game/mgr/request.h",
    "game/base/playerLoad.cpp: game/mgr/taskManager.h",
    "game/base/playerChecks.cpp: game/mgr/bagManager.h",
    "game/base/playerChecks.cpp: game/mgr/dungeonManager.h",
    "game/base/playerChecks.cpp: game/mgr/guideManager.h",
    "game/base/playerChecks.cpp: game/mgr/mainLayerManager.h",
    "game/base/remoteFellow.cpp: game/mgr/fateManager.h",
    "game/base/player.cpp: game/mgr/dungeonManager.h",
    "game/base/player.cpp: game/mgr/eventManager.h",
    "game/base/player.cpp: game/mgr/guideManager.h",
    "game/base/player.cpp: game/mgr/request.h",
    "game/base/player.cpp: game/mgr/taskManager.h",
    "game/base/skill.cpp: game/fight/fightManager.h",
    "game/base/skill.cpp: game/mgr/animationManager.h",
    "game/base/skill.cpp: game/mgr/audioManager.h",
    "game/base/skill.cpp: game/mgr/eventManager.h",
    "game/base/role.h: game/fight/fightDefine.h",
    "game/base/role.h: game/fight/fighterDesc.h",
    "game/base/role.cpp: game/fight/fightTables.h",
    "game/base/role.cpp: game/mgr/animationManager.h",
    "game/base/role.cpp: game/mgr/dungeonManager.h",
    "game/base/role.cpp: game/mgr/eventManager.h",
    "game/base/role.cpp: game/mgr/roleManager.h",
    "game/base/role.cpp: game/state/roleStateMachine.h",
    "game/base/role.cpp: game/state/stateDefine.h",
    "game/mgr/dungeonResults.cpp: game/fight/fightManager.h",
    "game/mgr/game.cpp: game/fight/fightManager.h",
    "game/mgr/game.cpp: game/fight/roleStatePresenter.h",
    "game/mgr/game.cpp: game/state/messageDispatcher.h",
    "game/mgr/sceneRoads.cpp: game/fight/fightManager.h",
};

// The file and include of a violation line, as the list above names them.
std::string entryOf(const std::string& violation) {
    auto colon = violation.find(':');
    auto text = violation.find(": ", colon + 1);
    auto why = violation.rfind(" (");
    return violation.substr(0, colon) + ": " + violation.substr(text + 2, why - text - 2);
}

TEST(Layering, EveryFileIncludesOnlyItsLayerAndWhatStandsBelowIt) {
    auto found = violations(sourceTree());
    std::vector<std::string> unexpected;
    std::set<std::string> listedSeen;
    for (const auto& v : found) {
        if (kStillToMend.count(entryOf(v)))
            listedSeen.insert(entryOf(v));
        else
            unexpected.push_back(v);
    }
    EXPECT_TRUE(unexpected.empty()) << joined(unexpected);
    std::vector<std::string> mended;
    for (const auto& e : kStillToMend)
        if (!listedSeen.count(e)) mended.push_back(e);
    EXPECT_TRUE(mended.empty()) << "mended: take these off the list\n" << joined(mended);
}

// The pairs of modules that still include each other; none may join them.
const std::set<std::string> kCyclesLeft = {
    "game/base/bag <-> game/mgr/bagManager",
    "game/base/equipment <-> game/base/fellow",
    "game/base/fellow <-> game/base/player",
    "game/base/player <-> game/base/playerState",
    "game/base/player <-> game/mgr/dungeonManager",
    "game/base/player <-> game/mgr/guideManager",
    "game/base/role <-> game/state/roleStateMachine",
    "game/mgr/activityManager <-> game/mgr/mainLayerManager",
    "game/mgr/arenaManager <-> game/mgr/mainLayerManager",
    "game/mgr/dungeonManager <-> game/mgr/dungeonState",
    "game/mgr/eventManager <-> game/mgr/sceneManager",
    "game/mgr/guideManager <-> game/mgr/mainLayerManager",
    "game/mgr/mainLayerManager <-> game/mgr/netManager",
    "game/mgr/sceneManager <-> game/mgr/sceneState",
    "game/state/messageDispatcher <-> game/state/roleStateMachine",
};

TEST(Layering, NoTwoModulesIncludeEachOther) {
    auto found = cycles(sourceTree());
    std::vector<std::string> joinedNow, mended;
    for (const auto& c : found)
        if (!kCyclesLeft.count(c)) joinedNow.push_back(c);
    for (const auto& c : kCyclesLeft)
        if (!found.count(c)) mended.push_back(c);
    EXPECT_TRUE(joinedNow.empty()) << joined(joinedNow);
    EXPECT_TRUE(mended.empty()) << "mended: take these off the list\n" << joined(mended);
}

// A header included for something else can bring the scene manager along: its calls are looked for too.
TEST(Layering, TheModelAndTheBattleCallNoSceneManager) {
    static const std::regex call(R"(\b(smgr|registry)::)");
    std::vector<std::string> found;
    for (const auto& [file, text] : sourceTree()) {
        if (file.rfind("game/base/", 0) != 0 && file.rfind("game/fight/", 0) != 0 && file.rfind("game/state/", 0) != 0)
            continue;
        std::istringstream in(text);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, call)) found.push_back(file + ":" + std::to_string(n) + ": " + line);
    }
    EXPECT_TRUE(found.empty()) << joined(found);
}

// Pairs that used to include each other: a fighter asks its battle through base/roleBattle.h, a
// fighter state asks its machine through state/stateTransitions.h, and the battle's report is handed
// the fallen and opens the result through fight/fightScreens.h.
TEST(Layering, FightersTheirStatesAndTheReportDoNotIncludeWhatOwnsThem) {
    const std::vector<std::pair<std::string, std::string>> mended = {
        {"game/base/role.h", "game/fight/fightManager.h"},
        {"game/base/role.cpp", "game/fight/fightManager.h"},
        {"game/state/FellowState/", "game/state/roleStateMachine.h"},
        {"game/fight/fightReport.h", "game/fight/fightManager.h"},
        {"game/fight/fightReport.cpp", "game/fight/fightManager.h"},
    };
    const auto& tree = sourceTree();
    std::vector<std::string> found;
    for (const auto& [file, text] : tree)
        for (const auto& [who, what] : mended)
            if (file.rfind(who, 0) == 0)
                for (const auto& inc : includesOf(tree, file))
                    if (inc.target == what) found.push_back(where(inc));
    EXPECT_TRUE(found.empty()) << joined(found);
}

// ---- The rules themselves, on a small tree with one forbidden include planted at a time ---------------

TEST(Layering, APlantedForbiddenIncludeIsCaughtInEveryForm) {
    const Tree base = {
        {"host/Node.h", ""},
        {"native/Sdk.h", ""},
        {"game/define/ids.h", ""},
        {"game/common/log.h", ""},
        {"game/conf.h", ""},
        {"game/data/tables.h", "#include \"game/common/log.h\"\n"},
        {"game/base/fellow.h", "#include \"../data/tables.h\"\n"},
        {"game/base/fellowTurns.h", ""},
        {"game/mgr/bagManager.h", "#include <game/base/fellow.h>\n#include \"game/ui/GuideAware.h\"\n"},
        {"game/mgr/sceneState.h", ""},
        {"game/fight/fightManager.h", "#include \"../state/machine.h\"\n"},
        {"game/state/machine.h", "#include \"game/fight/fightManager.h\"\n"},
        {"game/ui/GuideAware.h", ""},
        {"game/ui/kit/Press.h", ""},
        {"game/ui/Bag/BagLayer.h",
         "#include \"game/ui/kit/ScreenBase.h\"\nclass bagLayer : public kit::ScreenBase {};\n"},
        {"game/ui/Bag/BagGrid.h", "class bagGrid : public host::ui::Widget {};\n"},
        {"game/ui/Bag/SellLayer.h", "class sellPopup : public bagPopup {};\n"},
        {"game/ui/Bag/Popup.h", "class bagPopup : public host::Layer {};\n"},
        {"game/ui/Shop/ShopUI.cpp", "#include \"game/ui/Bag/BagGrid.h\"\n#include \"BagSame.h\"\n"},
        {"game/ui/Shop/BagSame.h", ""},
        {"game/ui/kit/ScreenBase.h", "class ScreenBase : public host::Layer {};\n"},
        {"game/start.cpp", "#include \"game/ui/Bag/BagLayer.h\"\n"},
    };
    ASSERT_TRUE(violations(base).empty()) << joined(violations(base));

    struct Case {
        const char* file;
        const char* include;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"host/Node.h", "#include \"native/Sdk.h\"", "below the game"},
        {"host/Node.h", "#include <game/define/ids.h>", "below the game"},
        {"native/Sdk.h", "#include \"game/conf.h\"", "below the game"},
        {"game/define/ids.h", "#include \"game/common/log.h\"", "define includes common"},
        {"game/common/log.h", "#include \"../data/tables.h\"", "common includes data"},
        {"game/conf.h", "#include <game/base/fellow.h>", "common includes base"},
        {"game/data/tables.h", "#include \"game/base/fellow.h\"", "data includes base"},
        {"game/base/fellow.h", "#include \"game/mgr/bagManager.h\"", "base includes mgr"},
        {"game/base/fellow.h", "#include \"../mgr/bagManager.h\"", "base includes mgr"},
        {"game/base/fellow.h", "#include <game/fight/fightManager.h>", "base includes fight"},
        {"game/base/fellow.h", "#include \"../state/machine.h\"", "base includes state"},
        {"game/mgr/bagManager.h", "#include \"game/fight/fightManager.h\"", "mgr includes fight"},
        {"game/mgr/bagManager.h", "#include \"../ui/Bag/BagLayer.h\"", "mgr includes ui"},
        {"game/mgr/bagManager.h", "#include <game/ui/kit/Press.h>", "mgr includes kit"},
        {"game/fight/fightManager.h", "#include \"game/ui/kit/Press.h\"", "fight includes kit"},
        {"game/state/machine.h", "#include <game/ui/Bag/BagLayer.h>", "state includes ui"},
        {"game/ui/kit/Press.h", "#include \"../Bag/BagLayer.h\"", "kit includes ui"},
        {"game/ui/kit/Press.h", "#include \"game/start.h\"", "kit includes start"},
        {"game/ui/Shop/ShopUI.cpp", "#include \"game/ui/Bag/BagLayer.h\"", "another feature's screen"},
        {"game/ui/Shop/ShopUI.cpp", "#include \"../Bag/SellLayer.h\"", "another feature's screen"},
        {"game/ui/Shop/ShopUI.cpp", "#include <game/ui/Bag/Popup.h>", "another feature's screen"},
        {"game/ui/Shop/ShopUI.cpp", "#include \"game/mgr/sceneState.h\"", "a manager's private state"},
        {"game/Stray.cpp", "", "stands in no layer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " <- " + c.include);
        Tree planted = base;
        planted[c.file] += std::string(c.include) + "\n";
        auto found = violations(planted);
        ASSERT_EQ(found.size(), 1u) << joined(found);
        EXPECT_NE(found[0].find(c.why), std::string::npos) << found[0];
    }
}

TEST(Layering, TwoModulesThatIncludeEachOtherAreFound) {
    const Tree tree = {
        {"game/base/bag.h", ""},
        {"game/base/bag.cpp", "#include \"game/base/bag.h\"\n#include \"../mgr/bagManager.h\"\n"},
        {"game/mgr/bagManager.h", "#include <game/base/bag.h>\n"},
        {"game/mgr/bagManager.cpp", "#include \"bagManager.h\"\n"},
        {"game/mgr/eventManager.h", "#include \"sceneManager.h\"\n"},
        {"game/mgr/sceneManager.cpp", "#include \"game/mgr/eventManager.h\"\n"},
        {"game/mgr/sceneManager.h", ""},
        {"game/mgr/audioManager.cpp", "#include \"game/mgr/eventManager.h\"\n"},
    };
    EXPECT_EQ(cycles(tree), (std::set<std::string>{"game/base/bag <-> game/mgr/bagManager",
                                                   "game/mgr/eventManager <-> game/mgr/sceneManager"}));
}

}  // namespace
