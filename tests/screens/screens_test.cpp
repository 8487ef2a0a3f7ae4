// The layer registry, the stand-in screens with the operations the frame calls on them, and the top
// bar's back and close buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/base/fellow.h"
#include "game/base/player.h"
#include "game/common/cookie.h"
#include "game/conf.h"
#include "game/data/ConfigTableRow.h"
#include "game/data/DBModules.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Dialog/CommonDialog.h"
#include "game/ui/Equip/EquipLayer.h"
#include "game/ui/Friend/UIFriendTips.h"
#include "game/ui/GameMain/MainMenu.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/Home/HomeLayer.h"
#include "game/ui/Loading/LoadingLayer.h"
#include "game/ui/Login/DownLoadUI.h"
#include "game/ui/Login/ServerListUI.h"
#include "game/ui/Login/TxLogin.h"
#include "game/ui/PlaceholderLayer.h"
#include "game/ui/PopEffect/UnlockPopLayer.h"
#include "game/ui/UIPopBar.h"
#include "game/ui/UIReconnect.h"
#include "game/ui/UIWaiting.h"
#include "host/Audio.h"
#include "host/ui/Button.h"
#include "host/ui/LayoutReader.h"
#include "host/ui/Text.h"
#include "support/GameHarness.h"

namespace {

// A value of a type the registry does not know, passed on untouched (the arena's ranking row).
struct RankRow {
    int rank;
    bool operator==(const RankRow&) const = default;
};

// Equal values of the types the screens take; callbacks are compared by calling them.
bool sameArg(const std::any& want, const std::any& got, int& calls) {
    if (want.type() != got.type()) return false;
    if (auto w = std::any_cast<int>(&want)) return *w == std::any_cast<int>(got);
    if (auto w = std::any_cast<std::int64_t>(&want)) return *w == std::any_cast<std::int64_t>(got);
    if (auto w = std::any_cast<bool>(&want)) return *w == std::any_cast<bool>(got);
    if (auto w = std::any_cast<std::string>(&want)) return *w == std::any_cast<std::string>(got);
    if (auto w = std::any_cast<tables::RowPtr>(&want)) return *w == std::any_cast<tables::RowPtr>(got);
    if (auto w = std::any_cast<FellowPtr>(&want)) return *w == std::any_cast<FellowPtr>(got);
    if (auto w = std::any_cast<RankRow>(&want)) return *w == std::any_cast<RankRow>(got);
    if (std::any_cast<std::function<void()>>(&want)) {
        auto f = std::any_cast<std::function<void()>>(got);
        if (!f) return false;
        int before = calls;
        f();
        return calls == before + 1;
    }
    return false;
}

class ScreensTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DownLoadUI::release();
        h.runScene();
        smgr::enterGame();  // adopts the running scene
    }
    void TearDown() override {
        // The standing parts of the main scene and the download screen outlive their scene.
        smgr::reset();
        smgr::registry::releaseModules();
        DownLoadUI::release();
        GameTest::TearDown();
    }
    host::ScenePtr scene() const { return smgr::getCurScenePtr(); }
    std::vector<int> stackIds() const {
        std::vector<int> ids;
        for (const auto& e : smgr::getUIList()) ids.push_back(e.layerId);
        return ids;
    }
    // The top bar and the main menu as the main scene has them.
    void openTopBar() {
        smgr::openScreen(g_common_ui_topmenu);
        h.step();
    }

    int calls = 0;
};

// ---------------------------------------------------------------- the registry

// A value for an argument of that type, distinct per position so that arguments kept out of order show;
// nothing for a type without a sample here (the test then names it).
std::optional<std::any> sampleArg(const std::type_info& type, std::size_t place, const std::function<void()>& cb) {
    const int n = 11 + int(place);
    if (type == typeid(int)) return n;
    if (type == typeid(std::int64_t)) return std::int64_t(n) << 33;
    if (type == typeid(bool)) return place % 2 == 0;
    if (type == typeid(std::string)) return "arg" + std::to_string(place);
    if (type == typeid(tables::RowPtr)) return DB_guide::getDataById(1 + int(place));
    if (type == typeid(FellowPtr)) return FellowPtr(fellow::make(105));
    if (type == typeid(std::function<void()>)) return cb;
    if (type == typeid(std::any)) return std::any(RankRow{n});  // a type the registry passes on untouched
    return std::nullopt;
}

// The default of the types whose values compare; nothing for the others.
std::optional<std::any> defaultArg(const std::type_info& type) {
    if (type == typeid(int)) return 0;
    if (type == typeid(std::int64_t)) return std::int64_t(0);
    if (type == typeid(bool)) return false;
    if (type == typeid(std::string)) return std::string();
    return std::nullopt;
}

TEST_F(ScreensTest, EveryStandInBuildsItsClassWithTheCallersArguments) {
    std::function<void()> cb = [this] { ++calls; };
    for (const auto& row : smgr::registry::screens()) {
        if (!row.standIn) continue;
        SCOPED_TRACE(row.layerId);
        EventArgs given;
        for (std::size_t i = 0; i < row.args.size(); ++i) {
            auto v = sampleArg(*row.args[i].type, i, cb);
            ASSERT_TRUE(v) << "no sample argument of type " << row.args[i].type->name();
            given.push_back(*v);
        }
        EXPECT_TRUE(smgr::registry::has(row.layerId));
        auto layer = std::dynamic_pointer_cast<PlaceholderLayer>(smgr::registry::build(row.layerId, given));
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->className(), row.className);
        EXPECT_EQ(layer->getName(), row.className);
        ASSERT_EQ(layer->args().size(), given.size());
        for (std::size_t i = 0; i < given.size(); ++i) EXPECT_TRUE(sameArg(given[i], layer->args()[i], calls)) << i;

        // Left out, the optional arguments read as their type's default.
        if (row.required == row.args.size()) continue;
        EventArgs required(given.begin(), given.begin() + std::ptrdiff_t(row.required));
        layer = std::dynamic_pointer_cast<PlaceholderLayer>(smgr::registry::build(row.layerId, required));
        ASSERT_TRUE(layer);
        ASSERT_EQ(layer->args().size(), row.args.size());
        for (std::size_t i = row.required; i < row.args.size(); ++i) {
            EXPECT_EQ(layer->args()[i].type(), *row.args[i].type) << i;
            if (auto d = defaultArg(*row.args[i].type)) {
                EXPECT_TRUE(sameArg(*d, layer->args()[i], calls)) << i;
            }
        }
    }
}

TEST_F(ScreensTest, MistypedArgumentsOpenNothingAndTheLogNamesTheMisfit) {
    std::vector<std::string> lines;
    Log::setSink([&](const std::string& line) { lines.push_back(line); });
    struct Case {
        int id;
        EventArgs given;
        const char* logged;  // the line that names the misfit
    };
    const std::vector<Case> cases = {
        {1026, {std::string("7"), 3}, "layer\t1026\targument\t1\texpected\tint\tgiven\ttext"},
        {1026, {7, 3.5}, "layer\t1026\targument\t2\texpected\tint\tgiven\tdouble"},
        {5003, {8}, "layer\t5003\targument\t2\texpected\tbool\tgiven nothing"},
        {3607, {}, "layer\t3607\targument\t1\texpected"},
        {3999, {std::string("a"), 5}, "layer\t3999\targument\t2\texpected\ttext\tgiven\tint"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        lines.clear();
        EXPECT_FALSE(smgr::registry::build(c.id, c.given));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        // Opened by id, the misfit opens nothing and leaves the stack and the scene as they were.
        smgr::OpenUILayer(c.id, c.given);
        EXPECT_FALSE(smgr::checkLayerExist(c.id));
        EXPECT_TRUE(smgr::getUIList().empty());
    }
}

// What a typed opener accepts is decided when it compiles: every required argument, none extra, each
// converting to its declared type without narrowing.
static_assert(OpensWith<decltype(g_common_ui_detention_enemy), int, int>);
static_assert(!OpensWith<decltype(g_common_ui_detention_enemy), int>, "a required argument missing");
static_assert(!OpensWith<decltype(g_common_ui_detention_enemy), int, int, int>, "an argument too many");
static_assert(!OpensWith<decltype(g_common_ui_detention_enemy), long, int>, "a long narrowed into an int");
static_assert(!OpensWith<decltype(g_common_ui_detention_enemy), double, int>, "a double narrowed into an int");
static_assert(!OpensWith<decltype(g_common_ui_detention_enemy), std::string, int>, "a text for a number");
static_assert(OpensWith<decltype(g_common_ui_fellow)> && OpensWith<decltype(g_common_ui_fellow), int> &&
                  OpensWith<decltype(g_common_ui_fellow), int, int>,
              "optional arguments may be left out");
static_assert(OpensWith<decltype(g_common_ui_dialog), const char (&)[3], std::string, std::function<void()>, bool>);
static_assert(!OpensWith<decltype(g_common_ui_dialog), const char*, const char*, std::function<void()>, int>,
              "an int narrowed into a bool");
static_assert(OpensWith<decltype(g_common_ui_itemInfo), int, int, std::nullptr_t>);
static_assert(!OpensWith<decltype(g_common_ui_itemInfo), int, int, int>, "a number for a hero");
// A typed id opens only through the typed opener; OpenUILayer takes the ids that come from tables.
template <class Id>
constexpr bool opensById = requires(Id id) {
    smgr::OpenUILayer(id);
};
static_assert(!opensById<decltype(g_common_ui_bag)> && opensById<int>);

TEST_F(ScreensTest, TypedOpenerBuildsTheScreenWithTheDeclaredTypes) {
    short friendId = 4;  // widened, never narrowed
    smgr::openScreen(g_common_ui_friend_detail, friendId);
    auto tips = std::dynamic_pointer_cast<friendTips>(smgr::getUILayerByLayerId(g_common_ui_friend_detail));
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->friendId(), 4);
    // The back stack keeps what the screen was built with.
    ASSERT_EQ(smgr::getUIList().size(), 1u);
    EXPECT_EQ(std::any_cast<std::int64_t>(smgr::getUIList().back().args[0]), 4);

    bool confirmed = false;
    smgr::openScreen(
        g_common_ui_dialog, "提示", "正文", [&] { confirmed = true; }, true);
    EXPECT_TRUE(std::dynamic_pointer_cast<commonDialog>(smgr::getUILayerByLayerId(g_common_ui_dialog)));

    EventArgs got;
    eventmgr::registerEvent(g_Event_Refresh_Bag_View, this, [&](const EventArgs& a) { got = a; });
    eventmgr::dispatchEvent(g_Event_Refresh_Bag_View, 0, 7L, "名字");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(got[0]), 7);
    EXPECT_EQ(std::any_cast<std::string>(got[1]), "名字");
    eventmgr::unregisterEvent(g_Event_Refresh_Bag_View, this);
}

TEST_F(ScreensTest, FrameScreensAreBuiltWithTheirArguments) {
    auto toast = std::dynamic_pointer_cast<UIPopBar>(smgr::registry::build(5000, {std::string("体力不足")}));
    ASSERT_TRUE(toast);
    EXPECT_TRUE(toast->checkSameText("体力不足"));
    // A literal that came through unconverted is still the text.
    auto literal = std::dynamic_pointer_cast<UIPopBar>(smgr::registry::build(5000, {"钞票不足"}));
    ASSERT_TRUE(literal);
    EXPECT_TRUE(literal->checkSameText("钞票不足"));

    auto reconnect = std::dynamic_pointer_cast<UIReconnectLayer>(smgr::registry::build(5006, {3}));
    ASSERT_TRUE(reconnect);
    EXPECT_EQ(reconnect->getType(), 3);

    bool confirmed = false;
    auto dialog = std::dynamic_pointer_cast<commonDialog>(smgr::registry::build(
        3999, {std::string("标题"), std::string("正文"), std::function<void()>([&] { confirmed = true; }), true}));
    EXPECT_TRUE(dialog);

    EXPECT_TRUE(std::dynamic_pointer_cast<loadingLayer>(smgr::registry::build(5004, {true})));
    EXPECT_TRUE(std::dynamic_pointer_cast<UIWaitingLayer>(smgr::registry::build(5005, {})));
    EXPECT_TRUE(std::dynamic_pointer_cast<unlockLayer>(smgr::registry::build(4003, {11})));

    // The module layers are the modules' one layer, the same at every build.
    EXPECT_EQ(smgr::registry::build(3000, {}), topMenu::get());
    EXPECT_EQ(smgr::registry::build(102, {}), DownLoadUI::get());
    EXPECT_EQ(smgr::registry::build(102, {}), smgr::registry::build(102, {}));
}

TEST_F(ScreensTest, OnlyTheRegisteredIdsHaveAnEntry) {
    // The screens are the ids declared with their argument types (ScreenId<...> name{id}) in the id
    // header: each has a row, and no other id has one.
    std::set<int> declared;
    {
        std::ifstream in(std::string(CLIENT_TEST_DIR) + "/../src/game/define/layerIds.h");
        ASSERT_TRUE(in);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::regex screenId(R"(ScreenId<[^;]*>\s+\w+\{(\d+)\})");
        for (std::sregex_iterator it(text.begin(), text.end(), screenId), end; it != end; ++it)
            declared.insert(std::stoi((*it)[1]));
    }
    ASSERT_GT(declared.size(), 50u) << "the declarations were read";
    // The parts their scene builders place have a row that OpenUILayer does not build: the logo screen,
    // the duel simulator, the home scene, the main menu, the battlefield and the battle controls.
    const std::set<int> placedByBuilder = {100, 110, 200, 206, 3500, 3502};
    std::set<int> registered;
    for (int id : declared)
        if (!placedByBuilder.count(id)) registered.insert(id);
    for (int id : placedByBuilder) {
        smgr::OpenUILayer(id, id == 3500 ? EventArgs{120} : EventArgs{});
        EXPECT_FALSE(smgr::checkLayerExist(id)) << id;
    }
    // Every other id has none: those that others add (guide overlay, black battle layer, sell pop-up,
    // floating texts) and the unused ones.
    for (int id = -5; id <= 5100; ++id) {
        SCOPED_TRACE(id);
        bool want = registered.count(id) > 0;
        ASSERT_EQ(smgr::registry::has(id), want);
        bool placed = placedByBuilder.count(id) > 0;
        ASSERT_EQ(smgr::registry::find(id) != nullptr, want || placed);
        if (!want && !placed) {
            ASSERT_FALSE(smgr::registry::build(id, {}));
        }
    }
}

// ---------------------------------------------------------------- the top bar

TEST_F(ScreensTest, TopBarButtonsStandAtTheTopCorners) {
    openTopBar();
    auto back = h.findWidget<host::ui::Button>(topMenu::kBackButtonTag);
    auto close = h.findWidget<host::ui::Button>(topMenu::kCloseButtonTag);
    ASSERT_TRUE(back && close);
    host::Size vs = host::Director::getInstance().getVisibleSize();
    EXPECT_EQ(back->getWorldCenter(), host::Vec2(49, vs.height - 50));
    EXPECT_EQ(close->getWorldCenter(), host::Vec2(vs.width - 49, vs.height - 50));
    EXPECT_EQ(back->getNormalFile(), "ui_botton_back.png");
    EXPECT_EQ(back->getPressedFile(), "ui_botton_back02.png");
    EXPECT_EQ(close->getNormalFile(), "ui_botton_close.png");
    EXPECT_EQ(close->getPressedFile(), "ui_botton_close02.png");
}

TEST_F(ScreensTest, BackClosesTheTopScreenAndCloseClosesThemAll) {
    openTopBar();
    // The equipment screen's first-visit introduction would stand over the bar.
    tool::writeCookie(std::to_string(netmgr::getCurUserInfo().character_ID), equipLayer::kGuideCookie, 1);
    smgr::openScreen(g_common_ui_bag);
    smgr::openScreen(g_common_ui_equip);
    smgr::openScreen(g_common_ui_task);
    h.step();
    EXPECT_TRUE(topMenu::getBtnShowState());

    ASSERT_TRUE(h.tap(topMenu::kBackButtonTag));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_task));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_equip));
    EXPECT_EQ(stackIds(), (std::vector<int>{g_common_ui_bag, g_common_ui_equip}));

    ASSERT_TRUE(h.tap(topMenu::kCloseButtonTag));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_equip));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_bag));
    EXPECT_TRUE(stackIds().empty());
    EXPECT_FALSE(topMenu::getBtnShowState());
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_topmenu));
}

TEST_F(ScreensTest, BackRebuildsAScreenThatRemovedItselfWithItsArguments) {
    openTopBar();
    smgr::openScreen(g_common_ui_friend_detail, 42);
    smgr::openScreen(g_common_ui_bag);
    smgr::removeLayerByTag(g_common_ui_friend_detail);  // removed itself, id left on the stack
    smgr::removeLayerByTag(g_common_waiting);           // its request, never answered here
    h.step();
    ASSERT_TRUE(h.tap(topMenu::kBackButtonTag));
    auto rebuilt = std::dynamic_pointer_cast<friendTips>(smgr::getUILayerByLayerId(g_common_ui_friend_detail));
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->friendId(), 42);
}

TEST_F(ScreensTest, PressShrinksTheButtonAndReleasePlaysTheCloseSound) {
    // A sound file where the search paths find it, so the play reaches the recording backend.
    auto cache = std::filesystem::path(h.writableDir()) / "qmCache" / "Audio";
    std::filesystem::create_directories(cache);
    std::ofstream(cache / "ui_close.mp3") << "x";
    openTopBar();
    smgr::openScreen(g_common_ui_bag);
    h.step();
    auto back = h.findWidget<host::ui::Button>(topMenu::kBackButtonTag);
    ASSERT_TRUE(back);
    h.touchBegan(back->getWorldCenter());
    EXPECT_FLOAT_EQ(back->getScale(), 0.95f);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_bag));  // nothing happens before the release
    h.touchEnded(back->getWorldCenter());
    EXPECT_FLOAT_EQ(back->getScale(), 1.0f);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_bag));
    auto& rec = static_cast<host::RecordingAudioBackend&>(host::AudioEngine::getInstance().getBackend());
    auto played = std::count_if(rec.calls().begin(), rec.calls().end(), [](const auto& c) {
        return c.op == "playEffect" && c.path.ends_with("Audio/ui_close.mp3");
    });
    EXPECT_EQ(played, 1);
}

TEST_F(ScreensTest, HiddenButtonsTakeNoTouchUntilShownAgain) {
    openTopBar();
    smgr::openScreen(g_common_ui_bag);
    h.step();
    auto back = h.findWidget<host::ui::Button>(topMenu::kBackButtonTag);
    host::Vec2 at = back->getWorldCenter();

    topMenu::SetTopMenuVisible(false);
    EXPECT_FALSE(topMenu::getBtnShowState());
    EXPECT_FALSE(back->isVisible());
    h.tapAt(at);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_bag));

    topMenu::SetTopMenuVisible(true);
    EXPECT_TRUE(back->isVisible());
    h.tapAt(at);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_bag));
}

TEST_F(ScreensTest, ABarBuiltAfterTheButtonsWereHiddenStartsHiddenUntilForgotten) {
    topMenu::SetTopMenuVisible(false);
    smgr::openScreen(g_common_ui_topmenu);
    h.step();
    EXPECT_FALSE(h.findWidget(topMenu::kBackButtonTag)->isVisible());
    EXPECT_FALSE(h.findWidget(topMenu::kCloseButtonTag)->isVisible());
    topMenu::release();
    EXPECT_FALSE(topMenu::isLoaded());
    EXPECT_TRUE(topMenu::getBtnShowState());
}

TEST_F(ScreensTest, CheckInRulesHideTheButtonsWhileTheyShow) {
    openTopBar();
    smgr::openScreen(g_common_ui_checkin);
    smgr::openScreen(g_common_ui_checkin_rule);
    EXPECT_FALSE(topMenu::getBtnShowState());
    smgr::closeCurUILayer();
    EXPECT_TRUE(topMenu::getBtnShowState());
}

// ---------------------------------------------------------------- the home scene and the main menu

TEST_F(ScreensTest, HomeSceneStartsTheMainMusicAndOpensItsEntrances) {
    homeLayer::initLayer();
    homeLayer::addRoleView();
    EXPECT_EQ(amgr::curMusic().value_or(""), "Audio/Pavine.mp3");
    scene()->addChild(homeLayer::getForeLayer(), g_main_ui_homeLayer, g_main_ui_homeLayer);
    h.step();
    ASSERT_TRUE(h.tap(100));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_dungeon));
    // With a stacked screen over it the home scene ignores taps.
    ASSERT_TRUE(h.tap(102));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_sdungeon_entry));
}

TEST_F(ScreensTest, LockedEntrancesOpenNothing) {
    player::setLevel(1);
    homeLayer::initLayer();
    homeLayer::addRoleView();
    scene()->addChild(homeLayer::getForeLayer(), g_main_ui_homeLayer, g_main_ui_homeLayer);
    scene()->addChild(mainmenuLayer::get(), g_main_ui_menu, g_main_ui_menu);
    h.step();
    ASSERT_TRUE(h.tap(103));  // summon needs level 3
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_summon_something));
    ASSERT_TRUE(h.tap(400));  // tasks need level 6
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_task));
    ASSERT_TRUE(h.tap(503));  // the bag is always open
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_bag));
}

// ---------------------------------------------------------------- the tutorial hooks

TEST_F(ScreensTest, AStandInLetsItsStepsGoAndTheChainMovesOn) {
    smgr::openScreen(g_common_ui_task);
    auto screen = std::dynamic_pointer_cast<PlaceholderLayer>(smgr::getUILayerByLayerId(g_common_ui_task));
    ASSERT_TRUE(screen);

    guideMgr::setCurGuideId(9999);  // no row: nothing
    screen->doGuide();
    EXPECT_FALSE(smgr::checkGuiderLayerExist());

    // The task screen's steps (171 to 173) cannot be shown on the stand-in: the chain ends there.
    guideMgr::setCurGuideId(171);
    screen->doGuide();
    EXPECT_FALSE(smgr::checkGuiderLayerExist());
    EXPECT_EQ(guideMgr::getCurGuideId(), 0);
}

// ---------------------------------------------------------------- pop-ups and battle layers

TEST_F(ScreensTest, ClosingTheLevelUpPopUpRunsTheStepThenAnnouncesTheUnlock) {
    player::setLevel(1);
    guideMgr::IniteUnlockedIdList();
    const std::size_t before = guideMgr::getUnlockedIdList().size();
    player::setLevel(3);  // reaches the summon, which is announced
    smgr::openScreen(g_common_ui_dungeon_secondray);
    guideMgr::setCurGuideId(5);  // a step on the chapter-stages screen
    smgr::openScreen(g_common_ui_levelUp);
    h.stepSeconds(1.3f);  // past its entrance

    h.tapAt({100, 100});
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_levelUp));
    // The step ran on its screen before the unlock closed the stacked screens, which took its overlay along.
    EXPECT_FALSE(smgr::checkGuiderLayerExist());
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_dungeon_secondray));
    EXPECT_TRUE(std::dynamic_pointer_cast<unlockLayer>(smgr::getUILayerByLayerId(g_common_ui_unlockFunc)));
    const auto& after = guideMgr::getUnlockedIdList();
    EXPECT_EQ(after.size(), before + 1);
    EXPECT_NE(std::find(after.begin(), after.end(), g_Func_Summon_Id), after.end());
}

TEST_F(ScreensTest, LevelUpPopUpRemovedByTheAccountSwitchAnnouncesNothing) {
    player::setLevel(1);
    guideMgr::IniteUnlockedIdList();
    player::setLevel(3);
    smgr::openScreen(g_common_ui_levelUp);
    h.stepSeconds(1.3f);
    smgr::switchCount();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_levelUp));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_unlockFunc));
    EXPECT_FALSE(smgr::checkGuiderLayerExist());
}

TEST_F(ScreensTest, LoginScreensTakeTheCallsOfTheLoginRoad) {
    // The channel login's partner: the server list's bottom buttons wait for its login.
    int partner = conf.partnerId;
    conf.partnerId = g_PartnerId_TX;
    smgr::openScreen(g_menu_ui_Server_List);
    conf.partnerId = partner;
    smgr::openScreen(g_menu_ui_TxCount);
    auto list = std::dynamic_pointer_cast<ServerListLayer>(smgr::getUILayerByLayerId(g_menu_ui_Server_List));
    auto tx = std::dynamic_pointer_cast<txLoginLayer>(smgr::getUILayerByLayerId(g_menu_ui_TxCount));
    ASSERT_TRUE(list && tx);
    EXPECT_FALSE(list->isViewVisible());
    tx->setBtnTouchEnabled(false);
    smgr::TxLoginSuccess(false);
    EXPECT_TRUE(tx->isBtnTouchEnabled());
    EXPECT_FALSE(list->isViewVisible());
    smgr::TxLoginSuccess(true);
    EXPECT_FALSE(smgr::checkLayerExist(g_menu_ui_TxCount));
    EXPECT_TRUE(list->isViewVisible());
}

TEST_F(ScreensTest, ServerListPartsComeFromItsLayoutAndADamagedLayoutBreaksNothing) {
    smgr::openScreen(g_menu_ui_Server_List);
    auto list = smgr::getUILayerByLayerId(g_menu_ui_Server_List);
    ASSERT_TRUE(list);
    auto root = host::ui::seekWidgetByName(list.get(), "serverListScreen");
    ASSERT_TRUE(root) << "the layout's root";
    for (int tag : {ServerListLayer::kEnterTag, ServerListLayer::kChangeTag, ServerListLayer::kServerNameTag,
                    ServerListLayer::kVersionTag, ServerListLayer::kPanelTag, ServerListLayer::kLeftTag,
                    ServerListLayer::kRightTag, ServerListLayer::kLastServerTag})
        EXPECT_TRUE(host::ui::seekWidgetByTag(root.get(), tag)) << tag;
    auto version = host::ui::seekWidgetByTag<host::ui::Text>(root.get(), ServerListLayer::kVersionTag);
    ASSERT_TRUE(version);
    EXPECT_FALSE(version->getString().empty());
    smgr::removeLayerByTag(g_menu_ui_Server_List);

    replaceLayout(ServerListLayer::kLayoutFile,
                  R"({"version": 1, "root": {"type": "Panel", "children": [{"type": "Button", "tag": 1}]}})");
    smgr::openScreen(g_menu_ui_Server_List);
    auto damaged = std::dynamic_pointer_cast<ServerListLayer>(smgr::getUILayerByLayerId(g_menu_ui_Server_List));
    ASSERT_TRUE(damaged);
    damaged->switchLayer(2);
    damaged->SetServerView();
    EXPECT_TRUE(logged("layout lacks"));
}

}  // namespace
