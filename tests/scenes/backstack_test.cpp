/*
 * Drives the scene manager's stack of open screens through its opening and closing calls and
 * checks what each leaves behind: the stacked ids, the nodes in the scene, the top bar's buttons
 * and the number of evolution checks. A stack entry and its screen's node are separate things, and
 * several tests remove the node by hand so that the entry stays alone. The closing roads differ in
 * their side effects, which the tests compare through counts taken just before each call. The rest
 * covers what hangs on opening and closing: the fight-value float, the gates on some screens, the
 * level-up pop-up and the guide and wave-text layers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/attrManager.h"
#include "game/ui/Friend/UIFriendTips.h"
#include "host/Label.h"
#include "host/LabelBMFont.h"

namespace {

class BackStack : public SceneTest {
protected:
    // The base set-up comes first because it puts up the scene that the top bar opens into. The
    // buttons start hidden, so when a test sees them shown, a later call did it.
    void SetUp() override {
        SceneTest::SetUp();
        smgr::openScreen(g_common_ui_topmenu);
        topMenu::SetTopMenuVisible(false);
    }
    bool buttonsShown() const { return topMenu::getBtnShowState(); }
    // A normal team of one star-1 hero per level given (careers 101, 102, ...); returns its fight value.
    int setFormation(std::vector<int> levels) {
        // Dropping the player model first makes a second call replace the team instead of adding
        // to it: {10, 5} then {10, 9} gives two heroes, 101 and 102, both times. The sum is worked
        // out here hero by hero, so it can be held against the scene manager's own figure.
        player::release();
        int sum = 0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            auto id = std::int64_t(101 + i);
            auto hero = fellow::make(id);
            hero->setStarLevel(1);
            hero->setLevel(levels[i]);
            player::addFellow(id, hero);
            player::getBattleIdListByType(g_Formation_Type_Normal)->push_back(id);
            sum += attrMgr::getFightValueByFellow(hero);
        }
        return sum;
    }
    // A negative number brings its own minus sign from to_string, so only the plus is added; 0
    // stays a bare "0".
    static std::string signedText(int d) { return (d > 0 ? "+" : "") + std::to_string(d); }
    // The text of the fight-value float standing at 4010, or "" when none stands.
    std::string floatText() const {
        // The number inside the first panel.
        auto host = smgr::getUILayerByLayerId(g_common_ui_fvWaveTxt);
        // An empty result can mean no layer, a layer without a panel or a panel without a number.
        // A test that needs to know the float is absent asks checkLayerExist instead.
        if (!host || host->getChildren().empty()) return "";
        for (const auto& c : host->getChildren().front()->getChildren())
            if (auto number = std::dynamic_pointer_cast<host::LabelBMFont>(c)) return number->getString();
        return "";
    }
};

TEST_F(BackStack, OpeningShowsTheButtonsAndPushesOneInstancePerId) {
    smgr::openScreen(g_common_ui_summon_something);
    ASSERT_NE(placeholder(g_common_ui_summon_something), nullptr);
    EXPECT_EQ(placeholder(g_common_ui_summon_something)->className(), "summonLayer");
    EXPECT_TRUE(buttonsShown());
    EXPECT_EQ(stackIds(), (std::vector<int>{g_common_ui_summon_something}));

    auto first = smgr::getUILayerByLayerId(g_common_ui_summon_something);
    // Hidden by hand so that the second opening has something to change: were it to show the
    // buttons again, the check below would see true.
    topMenu::SetTopMenuVisible(false);
    smgr::openScreen(g_common_ui_summon_something);
    EXPECT_EQ(countWithTag(g_common_ui_summon_something), 1);
    EXPECT_EQ(smgr::getUILayerByLayerId(g_common_ui_summon_something), first);
    EXPECT_EQ(stackIds(), (std::vector<int>{g_common_ui_summon_something}));
    EXPECT_FALSE(buttonsShown()) << "an id already shown leaves the buttons as they are";

    // Tag and z-order equal the id.
    EXPECT_EQ(first->getLocalZOrder(), g_common_ui_summon_something);
}

TEST_F(BackStack, BackRebuildsARemovedNeighbourWithItsArgumentsThenClosesIt) {
    smgr::openScreen(g_common_ui_friend_detail, 32);
    smgr::getUILayerByLayerId(g_common_ui_friend_detail)->removeFromParent();  // removed itself
    smgr::openScreen(g_common_ui_dungeon_secondray);
    // The friend screen's node is gone but its entry remains, with the argument 32 it was opened
    // with. Back has to build the screen again from that entry.
    ASSERT_EQ(stackIds(), (std::vector<int>{g_common_ui_friend_detail, g_common_ui_dungeon_secondray}));

    int checks = player::evolutionCheckCount();
    smgr::openLastLayer();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_dungeon_secondray));
    auto rebuilt = layer<friendTips>(g_common_ui_friend_detail);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->friendId(), 32);
    EXPECT_EQ(stackIds(), (std::vector<int>{g_common_ui_friend_detail}));
    EXPECT_TRUE(buttonsShown());
    EXPECT_EQ(player::evolutionCheckCount(), checks) << "no recount while a screen is left";

    // This step back takes the last entry, which is when the buttons are hidden and the recount
    // runs; the step before left one screen and did neither.
    smgr::openLastLayer();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_friend_detail));
    EXPECT_TRUE(smgr::getUIList().empty());
    EXPECT_FALSE(buttonsShown());
    EXPECT_EQ(player::evolutionCheckCount(), checks + 1);

    // Back on an empty stack removes nothing, hides the buttons and recounts.
    topMenu::SetTopMenuVisible(true);
    smgr::openLastLayer();
    EXPECT_FALSE(buttonsShown());
    EXPECT_EQ(player::evolutionCheckCount(), checks + 2);
}

TEST_F(BackStack, ClosingRoads) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the closing lambdas capture nothing.
        void (*close)();
        bool recount;
        bool buttonsAfter;
    };
    // Each road empties the stack, but with other side effects: close-all recounts and hides the
    // buttons, self-close recounts and leaves them, and closing by id does neither.
    const Case cases[] = {
        {"close-all", [] { smgr::closeAllUILayer(); }, true, false},
        {"self-close of the last", [] { smgr::closeCurUILayer(); }, true, true},
        {"closed by id", [] { smgr::closeUILayerByLayerId(g_common_ui_bag); }, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening the bag also shows the buttons again, which the close-all round left hidden, so
        // every round starts from the same state.
        smgr::openScreen(g_common_ui_bag);
        int checks = player::evolutionCheckCount();
        c.close();
        EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_bag));
        EXPECT_TRUE(smgr::getUIList().empty());
        EXPECT_EQ(player::evolutionCheckCount(), checks + (c.recount ? 1 : 0));
        EXPECT_EQ(buttonsShown(), c.buttonsAfter);
    }
}

TEST_F(BackStack, CloseAllRemovesEveryStackedScreenAndCloseCurOnlyTheTop) {
    smgr::openScreen(g_common_ui_bag);
    smgr::openScreen(g_common_ui_fellow);
    smgr::openScreen(g_common_ui_equip);
    smgr::closeCurUILayer();
    EXPECT_EQ(stackIds(), (std::vector<int>{g_common_ui_bag, g_common_ui_fellow}));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_fellow));

    // A top entry whose screen is gone: closing the current screen changes nothing.
    smgr::getUILayerByLayerId(g_common_ui_fellow)->removeFromParent();
    smgr::closeCurUILayer();
    EXPECT_EQ(stackIds(), (std::vector<int>{g_common_ui_bag, g_common_ui_fellow}));

    // The fellow entry has no node any more. Close-all must get past it and still remove the bag
    // and empty the list.
    smgr::closeAllUILayer();
    EXPECT_TRUE(smgr::getUIList().empty());
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_bag));
}

// A node that runs a hook when it leaves the scene (a screen's own exit handling).
class ExitHook : public host::Node {
public:
    explicit ExitHook(std::function<void()> fn) : fn_(std::move(fn)) {}
    // The base handling runs before the hook. The test on fn_ matters because calling an empty
    // std::function throws.
    void onExit() override {
        host::Node::onExit();
        if (fn_) fn_();
    }

private:
    std::function<void()> fn_;
};

TEST_F(BackStack, ExitHandlingThatChangesTheStackWhileClosing) {
    // Each hook opens screens as its screen leaves, so the stack grows under the closing road.
    auto hookOn = [](int layerId) {
        // Four more screens open in the middle of the close, so the closing code cannot rely on
        // the list keeping the size it had at the start.
        smgr::getUILayerByLayerId(layerId)->addChild(std::make_shared<ExitHook>([] {
            for (int id : {g_common_ui_shop, g_common_ui_rank, g_common_ui_task, g_common_ui_mailBox})
                smgr::OpenUILayer(id);
        }));
    };
    smgr::openScreen(g_common_ui_bag);
    smgr::openScreen(g_common_ui_fellow);
    hookOn(g_common_ui_bag);
    smgr::closeAllUILayer();
    // The entries pushed by the hook must be gone too, not only the two that were stacked when the
    // close began.
    EXPECT_TRUE(smgr::getUIList().empty());
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_bag));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_fellow));

    // The hook's screens are cleared by tag so that the second half begins with none of them in
    // the scene.
    for (int id : {g_common_ui_shop, g_common_ui_rank, g_common_ui_task, g_common_ui_mailBox})
        smgr::removeLayerByTag(id);
    smgr::openScreen(g_common_ui_bag);
    // Here the list shrinks instead: the bag's exit handling takes out its own entry while Back is
    // closing it, leaving Back nothing more to pop.
    smgr::getUILayerByLayerId(g_common_ui_bag)->addChild(std::make_shared<ExitHook>([] {
        smgr::closeUILayerByLayerId(g_common_ui_bag);
    }));
    smgr::openLastLayer();
    EXPECT_TRUE(smgr::getUIList().empty());
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_bag));
}

TEST_F(BackStack, BackOnAScreenWhoseExitHandlingRemovesItsOwnEntryPopsExactlyOneScreen) {
    smgr::openScreen(g_common_ui_bag);
    smgr::openScreen(g_common_ui_fellow);
    smgr::openScreen(g_common_ui_equip);
    smgr::getUILayerByLayerId(g_common_ui_equip)->addChild(std::make_shared<ExitHook>([] {
        smgr::closeUILayerByLayerId(g_common_ui_equip);
    }));
    smgr::openLastLayer();
    // A Back that popped once more after the hook had removed the equip entry would take the
    // fellow screen as well and leave only the bag.
    EXPECT_EQ(stackIds(), (std::vector<int>{g_common_ui_bag, g_common_ui_fellow}));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_equip));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_fellow));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_bag));
}

TEST_F(BackStack, TheTaskScreenIsNotPushedTwiceOnTopButOtherIdsAre) {
    smgr::openScreen(g_common_ui_task);
    // With its node still standing the id would count as already shown and no push would be tried.
    // Taking the node away, but not the entry, brings the opening to the rule under test.
    smgr::getUILayerByLayerId(g_common_ui_task)->removeFromParent();
    smgr::openScreen(g_common_ui_task);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_task));
    EXPECT_EQ(stackIds(), (std::vector<int>{g_common_ui_task}));

    smgr::openScreen(g_common_ui_shop);
    smgr::getUILayerByLayerId(g_common_ui_shop)->removeFromParent();
    smgr::openScreen(g_common_ui_shop);
    // The same steps with the shop give two entries, so the rule against a repeat on top is tied
    // to the task id.
    EXPECT_EQ(stackIds(), (std::vector<int>{g_common_ui_task, g_common_ui_shop, g_common_ui_shop}));
}

TEST_F(BackStack, FightValueBaselineAndFloat) {
    // Opening the bag on an empty stack records this team's value. The fellow screen opens on top
    // of it, so the stronger team does not move the baseline.
    int baseline = setFormation({10, 5});
    smgr::openScreen(g_common_ui_bag);
    EXPECT_EQ(smgr::getFormerFightValue(), baseline);
    int stronger = setFormation({10, 9});
    ASSERT_GT(stronger, baseline);
    smgr::openScreen(g_common_ui_fellow);
    EXPECT_EQ(smgr::getFormerFightValue(), baseline) << "only the first screen of a visit records the baseline";

    smgr::closeAllUILayer();
    EXPECT_EQ(smgr::getCurFightValue(), stronger);
    // With made-up values of 300 for the baseline and 340 for the stronger team, the float would
    // read "+40".
    EXPECT_EQ(floatText(), signedText(stronger - baseline));
    // The old float and the wave-text manager's state are cleared so that floatText() reads the
    // next float and not this one.
    smgr::removeLayerByTag(g_common_ui_fvWaveTxt);
    waveTextMgr::release();

    // Close-all on an empty stack compares with the same baseline again.
    int weaker = setFormation({10});
    smgr::closeAllUILayer();
    // The difference is taken from the {10, 5} team, not from {10, 9}; a baseline moved along by
    // the previous close would give another text.
    EXPECT_EQ(floatText(), signedText(weaker - baseline));
    smgr::removeLayerByTag(g_common_ui_fvWaveTxt);
    waveTextMgr::release();

    // The same levels as the baseline give the same value, so the difference is 0.
    setFormation({10, 5});
    smgr::closeAllUILayer();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_fvWaveTxt)) << "no change, no float";
}

TEST_F(BackStack, ExchangeIsGatedByItsFunctionAndLoadingCanBeInvisible) {
    player::setLevel(1);
    smgr::openScreen(g_common_ui_exchange, g_Virtual_Item_Coin);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_exchange));
    EXPECT_TRUE(toastShows("钞票不足"));
    smgr::openScreen(g_common_ui_exchange, g_Virtual_Item_Strength);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_exchange));
    EXPECT_TRUE(toastShows("体力不足"));
    smgr::openScreen(g_common_ui_exchange, g_Virtual_Item_ArenaMoney);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_exchange)) << "other items open without a check";
    // Without this removal the level 7 check would find the screen opened for the arena money and
    // pass whatever the gate did.
    smgr::removeLayerByTag(g_common_ui_exchange);
    player::setLevel(7);
    smgr::openScreen(g_common_ui_exchange, g_Virtual_Item_Coin);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_exchange));

    smgr::openScreen(g_common_ui_loading, true);
    EXPECT_FALSE(smgr::getUILayerByLayerId(g_common_ui_loading)->isVisible());
    smgr::removeLoadingLayer();
    // The hidden state belongs to the one loading layer opened with true; the next one, added
    // without it, must be visible.
    smgr::addLoadingLayer();
    EXPECT_TRUE(smgr::getUILayerByLayerId(g_common_ui_loading)->isVisible());
}

TEST_F(BackStack, LevelUpPopUpWaitsWhileTheChapterStagesShow) {
    player::setLevelUpStart(true);
    smgr::openScreen(g_common_ui_dungeon_secondray);
    smgr::OpenLevelUpLayer();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_levelUp));
    // The refused pop-up must leave the flag set, since that is what lets the later call open it.
    // Only the successful opening clears it.
    EXPECT_TRUE(player::getLevelUpStart());
    smgr::closeAllUILayer();
    smgr::OpenLevelUpLayer();
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_levelUp));
    EXPECT_FALSE(player::getLevelUpStart());
}

TEST_F(BackStack, NoSceneOrNoEntryBuildsNothing) {
    smgr::OpenUILayer(g_effect_ui_boardcast);
    smgr::OpenUILayer(12345);
    EXPECT_FALSE(smgr::checkLayerExist(g_effect_ui_boardcast));
    EXPECT_FALSE(smgr::checkLayerExist(12345));
    // From here no scene stands, and opening, going back and looking up must all cope with that.
    // The checks go through smgr because countWithTag() needs a current scene.
    smgr::reset();
    smgr::openScreen(g_common_ui_bag);
    smgr::openLastLayer();
    EXPECT_TRUE(smgr::getUIList().empty());
    EXPECT_EQ(smgr::getUILayerByLayerId(g_common_ui_bag), nullptr);
}

TEST_F(BackStack, GuideAndWaveHosts) {
    smgr::addGuideLayer(host::Layer::create());
    smgr::addGuideLayer(host::Layer::create());
    // Two guide layers never stand together, while the wave texts below may: the same two calls
    // leave one guide and two wave layers.
    EXPECT_EQ(countWithTag(g_common_ui_guide), 1);
    EXPECT_TRUE(smgr::checkGuiderLayerExist());
    smgr::removeGuideLayer();
    EXPECT_FALSE(smgr::checkGuiderLayerExist());

    smgr::playWaveTxt(host::Layer::create());
    smgr::playWaveTxt(host::Layer::create());
    EXPECT_EQ(countWithTag(g_common_ui_waveTxt), 2);
}

}  // namespace
