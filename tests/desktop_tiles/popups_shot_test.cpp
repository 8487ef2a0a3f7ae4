// The pop-ups built on the tiles, each in the desktop window once its entrance has played: the
// reward dialog, the level-up, star-up and new-hero celebrations, the item gain paths, the item
// tooltip at a tile and the floating texts. Each draws its panel and parts where they stand.
#ifdef CLIENT_HAVE_SDL
#include "desktop_sdl/sdl_fixture.h"
#include "game/base/player.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/game.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/waveTextManager.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/Bag/ItemGainPathLayer.h"
#include "game/ui/Bag/ItemInfoLayer.h"
#include "game/ui/Dialog/ConfirmItemDialog.h"
#include "game/ui/Login/LogoUI.h"
#include "game/ui/PopEffect/AddNewFellowLayer.h"
#include "game/ui/PopEffect/LevelUpPopLayer.h"
#include "game/ui/PopEffect/StarUpPopLayer.h"
#include "host/LayerColor.h"
#include "host/SpriteFrameCache.h"
#include "host/ui/Text.h"
#include "host/ui/TouchGroup.h"
#include "support/FakeNet.h"

namespace sdltest {
namespace {

// The pop-ups open over a real game scene with a plain backdrop. Each test runs its pop-up for as
// long as the entrance takes, then takes a picture.
class PopupShot : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Everything is cleared before the level is set, since releasing the player afterwards
        // could lose it again.
        gmgr::resetAllManagers();
        smgr::reset();
        guideMgr::reload();
        player::release();
        bagMgr::reload();
        waveTextMgr::release();
        player::setLevel(30);
        // The sheets are loaded by hand so that sprites made from their frames have pictures to
        // show. An entry that is not found is passed over.
        if (auto main = DB_ResInfo::getResInfoWithId(2))
            for (const auto& sheet : main->ResPath)
                host::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        // The logo's road to the login scene would replace the scene under the test.
        LogoUI::release();
        // An empty callback takes the place of the step that follows the logos. It is set after
        // release() and before enterGame(), so it is in force once the game starts.
        LogoUI::setOnLogosDone([] {});
        smgr::enterGame();
        // One pass with a zero step lets the scene change take hold before the current scene is
        // asked for, without moving any animation on.
        host::Director::getInstance().mainLoop(0);
        scene_ = smgr::getCurScenePtr();
        // A backdrop standing for the screen below, so the dimming shows.
        scene_->addChild(host::LayerColor::create({70, 90, 120, 255}, kDesignW, kDesignH), 1);
    }
    // Googletest calls this even after a skipped or failed SetUp, so it must cope with a scene
    // that was never made. The base goes last, after the layers are gone.
    void TearDown() override {
        LogoUI::release();
        smgr::reset();
        player::release();
        bagMgr::reload();
        waveTextMgr::release();
        SdlTest::TearDown();
    }
    // Frames of 1/60 s.
    void run(float seconds) {
        // The count is cut to a whole number: 0.5 s gives 30 frames, 1.5 s gives 90.
        for (int i = 0; i < int(seconds * 60); ++i) host::Director::getInstance().mainLoop(1.0f / 60);
    }
    // The hero is given its star, level and evolution before it joins the player, and is returned
    // so that a test can change it further.
    FellowPtr ownHero(std::int64_t id, int star, int level, int evo) {
        auto h = fellow::make(id);
        h->setStarLevel(star);
        h->setLevel(level);
        h->setEvoLevel(evo, false);
        player::addFellow(id, h);
        return h;
    }
    // The part is drawn: a good share of its rectangle differs from the dimmed backdrop around it
    // (a tile's dark inside may match the backdrop; its frame and icon do not).
    void expectDrawn(const Shot& shot, const host::Node& n, const char* what) {
        SDL_Rect r = windowRect(n);
        EXPECT_GT(r.w, 40) << what;
        // Four pixels are cut from each side and an eighth of the rest must differ from the
        // window's corner. A part of 60 by 60 leaves 52 by 52 = 2704 pixels, so more than 338 are
        // needed.
        EXPECT_GT(shot.countDiffering({r.x + 4, r.y + 4, r.w - 8, r.h - 8}, shot.at(3, 3)), (r.w - 8) * (r.h - 8) / 8)
            << what;
    }
    host::ScenePtr scene_;
};

TEST_F(PopupShot, RewardDialog) {
    std::vector<RewardEntry> rewards{{0, 1, 200}, {0, 2, 5000}, {0, 1001, 5}, {0, 1003, 2}, {1, 103, 1}};
    smgr::openScreen(g_common_ui_confirm_item_dialog, std::any(rewards), std::function<void()>());
    run(0.5f);
    auto dialog =
        std::dynamic_pointer_cast<confirmItemDialog>(smgr::getUILayerByLayerId(g_common_ui_confirm_item_dialog));
    ASSERT_TRUE(dialog);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    Px dim = shot.at(3, 3);
    // The backdrop's blue is 120, so a value under 60 means that it lost more than half of its
    // light.
    EXPECT_LT(dim.b, 60) << "the screen below is dimmed";
    for (const auto& cell : dialog->cells()) {
        ASSERT_TRUE(cell);
        // The cell's first child is its tile, and that is measured instead of the whole cell.
        expectDrawn(shot, *cell->getChildren().front(), "cell tile");
    }
    expectDrawn(shot, *dialog->confirmButton(), "confirm");
}

TEST_F(PopupShot, LevelUp) {
    // The level-up road keeps the level and strength from before the rise and opens the pop-up.
    FakeNet net;
    setHttpTransport(&net);
    // The transport points at a local object, so it has to be unset on every way out, a failed
    // ASSERT included. Being declared after net, this guard is destroyed first, and the pointer
    // never outlives its target.
    struct Unset {
        ~Unset() { setHttpTransport(nullptr); }
    } unset;
    netmgr::getSelectServerInfo().select_ServerIp = "127.0.0.1";
    netmgr::getSelectServerInfo().select_ServerPort = "1";
    player::setLevel(12);
    player::setStrength(40);
    // One point above the figure in row 13 of the experience table carries the player past level
    // 12. Level and strength are set first, as they are the values from before the rise.
    player::setExp((*DB_exp_ranks::getDataById(13))[DB_exp_ranks::col::exp].integer() + 1);
    for (int i = 0; i < 5; ++i) eventmgr::update(0);
    ASSERT_FALSE(net.sent.empty());
    net.reply(net.sent.size() - 1, R"({"result": 0, "data": {"energy_get": 10}})");
    for (int i = 0; i < 5; ++i) eventmgr::update(0);
    // The pop-up is expected only now, after the reply has been through the queue.
    ASSERT_TRUE(smgr::checkLayerExist(g_common_ui_levelUp));
    EXPECT_EQ(player::getFormerLevel(), 12);
    run(1.5f);
    auto pop = std::dynamic_pointer_cast<levelUpPopLayer>(smgr::getUILayerByLayerId(g_common_ui_levelUp));
    ASSERT_TRUE(pop && pop->isClosable());
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    expectDrawn(shot, *pop->panel(), "panel");
    for (int tag : {1, 11, 5, 15}) {
        auto label = host::ui::seekWidgetByTag(pop->panel(), tag);
        ASSERT_TRUE(label && label->isVisible()) << tag;
        SDL_Rect r = windowRect(*label);
        // The colour to compare with is taken 6 px up and left of the label, on the panel itself,
        // so a blank label gives no difference.
        EXPECT_GT(shot.countDiffering(r, shot.at(r.x - 6, r.y - 6), 40), 0) << "value " << tag;
    }
}

TEST_F(PopupShot, StarUpOfAnEvolutionThatUnlocksASkill) {
    auto h = ownHero(101, 3, 30, 5);
    attrMgr::countFellowAttr(h);
    attrMgr::CountFightValue(h);
    // The attributes and fight value are worked out at evolution 5 first. Raising it before that
    // would leave no older figures to set against the new ones.
    h->setEvoLevel(6, false);
    smgr::openScreen(g_common_ui_starUp, h, 2, 10003);
    run(1.0f);
    auto pop = std::dynamic_pointer_cast<starUpPopLayer>(smgr::getUILayerByLayerId(g_common_ui_starUp));
    ASSERT_TRUE(pop && pop->isClosable());
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    expectDrawn(shot, *pop->panel(), "panel");
    expectDrawn(shot, *pop->beforeTile(), "before tile");
    expectDrawn(shot, *pop->afterTile(), "after tile");
}

TEST_F(PopupShot, NewHeroDuplicate) {
    // The hero must be owned before the screen opens, or there would be no duplicate to report.
    ownHero(105, 1, 1, 1);
    smgr::openScreen(g_common_ui_addNewFellow, 105);  // already owned: the soul-stone note
    run(2.2f);
    auto pop = std::dynamic_pointer_cast<addNewFellowLayer>(smgr::getUILayerByLayerId(g_common_ui_addNewFellow));
    // The note is asserted together with the closable state, because it is dereferenced below.
    ASSERT_TRUE(pop && pop->isClosable() && pop->note());
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    SDL_Rect note = windowRect(*pop->note());
    // More than 20 pixels have to differ by the tolerance of 40 from a point just outside the
    // note.
    EXPECT_GT(shot.countDiffering(note, shot.at(note.x - 4, note.y - 4), 40), 20) << "the note's glyphs";
    for (const auto& star : pop->stars()) expectDrawn(shot, *star, "star");
}

TEST_F(PopupShot, GainPaths) {
    bagMgr::createNewBag({{1, 103, 7}});
    smgr::openScreen(g_common_ui_Item_Gain_Path, 103);
    run(0.3f);
    auto pop = std::dynamic_pointer_cast<itemGainPathLayer>(smgr::getUILayerByLayerId(g_common_ui_Item_Gain_Path));
    ASSERT_TRUE(pop);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    expectDrawn(shot, *pop->panel(), "panel");
    // The exact count comes first, since the loop below would pass without a single check on an
    // empty list.
    ASSERT_EQ(pop->rows().size(), 3u);
    for (const auto& row : pop->rows()) expectDrawn(shot, *row, "row");
}

TEST_F(PopupShot, TooltipAtATileAndFloatingTexts) {
    auto group = host::ui::TouchGroup::create(0);
    // Order 2 puts the tile above the backdrop, which was added with 1.
    scene_->addChild(group, 2);
    auto tile = bagGrid::create(DB_item::getDataById(1001));
    tile->setPosition({300, 250});
    group->addChild(tile);
    // The press is handed over directly, and the tooltip must exist at once, before another frame.
    // No release follows, so nothing ends the press before the picture.
    itemInfoLayer::followPress(tile.get(), host::ui::TouchEventType::BEGAN, g_ItemInfo_Type_Item, 1001);
    auto tip = std::dynamic_pointer_cast<itemInfoLayer>(smgr::getUILayerByLayerId(g_common_ui_itemInfo));
    ASSERT_TRUE(tip);
    smgr::playWaveTxt(waveTextMgr::setWaveText(AttrGainList{{1, 120}, {2, 35}, {3, 18}}, g_waveType_Attr));
    run(0.5f);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    expectDrawn(shot, *tip->panel(), "tooltip");
    auto texts = smgr::getUILayerByLayerId(g_common_ui_waveTxt);
    ASSERT_TRUE(texts);
    // Three gains are queued and at least two must be under way after half a second; the third may
    // still be waiting its turn.
    EXPECT_GE(texts->getChildrenCount(), 2u) << "two gains have started";
}

}  // namespace
}  // namespace sdltest
#else
#include <gtest/gtest.h>
// Without SDL the program still holds one test, which reports itself as skipped and names the
// cause.
TEST(DesktopPopups, NotBuiltWithoutSdl) { GTEST_SKIP() << "SDL2 was not found: the desktop backend is not built"; }
#endif  // CLIENT_HAVE_SDL
