// The profile card and its pop-ups: the avatar picker, the rename, the settings and the gift code.
#include "game/common/cookie.h"
#include "game/data/cellEncodings.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/familyManager.h"
#include "game/ui/CharacterInfo/CDKeyLayer.h"
#include "game/ui/CharacterInfo/CharacterInfoLayer.h"
#include "game/ui/CharacterInfo/CharacterInfoView.h"
#include "game/ui/CharacterInfo/ResetHeadLayer.h"
#include "game/ui/CharacterInfo/ResetHeadView.h"
#include "game/ui/CharacterInfo/ResetNameLayer.h"
#include "game/ui/CharacterInfo/ResetNameView.h"
#include "game/ui/CharacterInfo/SysSettingLayer.h"
#include "game/ui/CharacterInfo/SysSettingView.h"
#include "game/ui/Dialog/ConfirmItemDialog.h"
#include "game/ui/GameMain/MainMenu.h"
#include "game/ui/GameMain/MainMenuView.h"
#include "home/fixture.h"
#include "host/ui/ImageView.h"
#include "host/ui/TextField.h"
#include "host/ui/Widget.h"

namespace {

using nlohmann::json;

// The experience passed in is a running total, and the text shows the part gained within the
// level. Level 2 starts at 5, so 7 reads 2/5; level 4 starts at 15, so 20 reads 5/14. A level the
// table lacks gives no text.
TEST(ProfileRules, ExperienceWithinTheLevel) {
    struct Case {
        int level;
        std::int64_t exp;
        std::optional<std::string> text;
    };
    for (const Case& c : {Case{4, 20, "5/14"}, Case{1, 3, "3/5"}, Case{2, 7, "2/5"}, Case{9999, 3, std::nullopt}})
        EXPECT_EQ(characterInfoView::expText(c.level, c.exp), c.text) << c.level;
}

// Steps 300 and 301 belong to the card's own tutorial. The main tutorial's step is given back
// unchanged, except that a found 300 becomes 302, since returning it would start the card's steps
// again.
TEST(ProfileRules, TheCardsTutorialHandsBackTheStepItFound) {
    using characterInfoView::GuideTap;
    EXPECT_EQ(characterInfoView::guideTap(300), GuideTap::Next);
    EXPECT_EQ(characterInfoView::guideTap(301), GuideTap::Finish);
    EXPECT_EQ(characterInfoView::guideTap(57), GuideTap::Nothing);
    for (auto [found, after] : {std::pair{57, 57}, {0, 0}, {300, 302}, {302, 302}, {400, 400}})
        EXPECT_EQ(characterInfoView::stepAfterTutorial(found), after) << found;
}

class Picker : public HomeTest {};

// Avatars depend on the heroes owned, emblems on the kind and, when resetting, on the family
// level. The same number can therefore be a portrait in one kind and an emblem in another.
TEST_F(Picker, TilesOfEachKind) {
    own(hero(101, 5));
    own(hero(102, 4));
    own(hero(107, 1));
    own(hero(103, 3));
    struct Case {
        int kind;
        std::optional<std::int64_t> familyLevel;
        std::vector<std::int64_t> ids;
    };
    // A new family is offered the same two emblems whatever level is passed. For an existing one,
    // level 2 adds 103, a level above the table gets everything up to 104, and a missing or
    // negative level gets the basic pair. An unknown kind has no tiles.
    const Case cases[] = {
        {g_Icon_Type_Character, {}, {101, 102, 107, 117}},  // 5 stars: both portraits; 4: the normal one
        {g_Icon_Type_Create_Family, {}, {101, 102}},          {g_Icon_Type_Create_Family, 3, {101, 102}},
        {g_Icon_Type_Reset_Family, {}, {101, 102}},           {g_Icon_Type_Reset_Family, 2, {101, 102, 103}},
        {g_Icon_Type_Reset_Family, 99, {101, 102, 103, 104}},  // levels past the table's highest
        {g_Icon_Type_Reset_Family, -5, {101, 102}},           {7, 3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resetHeadView::tilesFor(c.kind, c.familyLevel), c.ids) << c.kind << " " << c.familyLevel.value_or(0);
}

// Tiles are counted from 1, three to a row, 160 apart across and 125 down, so the fourth starts
// the second row at 170 + 125 = 295. The first emblem row sits at 85, higher than the avatars'
// 170. Content ends 80 below the last row, 295 + 80 = 375, but is not made shorter than the view,
// as the empty list at 400 shows.
TEST(PickerRules, GridGeometryAndTaps) {
    using resetHeadView::Tap;
    EXPECT_EQ(resetHeadView::contentHeight(g_Icon_Type_Character, 4, 300), 375);
    EXPECT_EQ(resetHeadView::contentHeight(g_Icon_Type_Character, 0, 400), 400);
    EXPECT_EQ(resetHeadView::contentHeight(g_Icon_Type_Reset_Family, 3, 100), 165);
    EXPECT_EQ(resetHeadView::tileFromTop(g_Icon_Type_Character, 1), (host::Vec2{120, 170}));
    EXPECT_EQ(resetHeadView::tileFromTop(g_Icon_Type_Character, 3), (host::Vec2{440, 170}));
    EXPECT_EQ(resetHeadView::tileFromTop(g_Icon_Type_Character, 4), (host::Vec2{120, 295}));
    EXPECT_EQ(resetHeadView::tileFromTop(g_Icon_Type_Create_Family, 2), (host::Vec2{280, 85}));
    struct Case {
        int kind;
        std::int64_t id;
        Tap tap;
    };
    // The 107 passed below is the avatar in use: tapping it closes the picker, another portrait is
    // sent to the server. Ids outside the offered range, such as 99 or 300, and an unknown kind do
    // nothing.
    for (Case c : {Case{1, 107, Tap::Close}, Case{1, 117, Tap::SendAvatar}, Case{2, 103, Tap::SendEmblem},
                   Case{3, 101, Tap::HandBackEmblem}, Case{1, 99, Tap::Nothing}, Case{3, 300, Tap::Nothing},
                   Case{4, 101, Tap::Nothing}})
        EXPECT_EQ(resetHeadView::onTap(c.kind, c.id, 107), c.tap) << c.kind << " " << c.id;
}

// The price depends only on whether there was an earlier rename: a last time of 0 is free, any
// other costs 998. The checks run as text, then waiting time, then diamonds, and the first that
// fails decides the answer.
TEST(RenameRules, PriceAndChecksInTheirOrder) {
    using resetNameView::Check;
    EXPECT_EQ(resetNameView::priceFor(0), 0);
    EXPECT_EQ(resetNameView::priceFor(1700000000), 998);
    EXPECT_EQ(resetNameView::placeholderFor(0), "第一次免费");
    EXPECT_EQ(resetNameView::placeholderFor(998), "需要998钻石");
    const double now = 1'800'000'000;
    // Seven days in seconds: 7 * 24 * 3600.
    const std::int64_t week = 604800;
    struct Case {
        const char* what;
        std::string text;
        double now;
        std::int64_t last, diamonds, price;
        Check check;
    };
    // The wait ends at exactly one week: one second less is TooSoon, the full week goes on to the
    // price. With the clock still at 0 the wait is not applied, since a last rename in the future
    // of that clock would otherwise block the player.
    const Case cases[] = {
        {"empty before the wait", "", now, std::int64_t(now) - 10, 0, 998, Check::Empty},
        {"within the week", "新名", now, std::int64_t(now) - week + 1, 5000, 998, Check::TooSoon},
        {"one short", "新名", now, std::int64_t(now) - week, 997, 998, Check::NoDiamonds},
        {"exactly the price", "新名", now, std::int64_t(now) - week, 998, 998, Check::Send},
        {"never renamed", "新名", now, 0, 0, 0, Check::Send},
        {"clock not yet set", "新名", 0, std::int64_t(now) - 10, 998, 998, Check::Send},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resetNameView::check(c.text, c.now, c.last, c.diamonds, c.price), c.check) << c.what;
}

// Characters are checked before the length, which must be ten. A hyphen, a space or a full-width
// digit is BadChar; in UTF-8 that digit takes three bytes, so its code is also too long in bytes
// and still reports the character. The empty code has no wrong character and fails on length.
// Upper and lower case may be mixed.
TEST(GiftCodeRules, LettersAndDigitsThenTheLength) {
    using cdKeyView::Check;
    struct Case {
        std::string code;
        Check check;
    };
    for (const Case& c :
         {Case{"", Check::BadLength}, Case{"ABCDE-1234", Check::BadChar}, Case{"abcdefghi", Check::BadLength},
          Case{"ABCDE１2345", Check::BadChar}, Case{"ABCDEFGHIJK", Check::BadLength}, Case{"aB3dE6gH9j", Check::Send},
          Case{"ABC DE1234", Check::BadChar}})
        EXPECT_EQ(cdKeyView::check(c.code), c.check) << c.code;
    EXPECT_FALSE(sysSettingView::nextSoundState(true));
    EXPECT_STREQ(sysSettingView::soundImage(false), "ui_jssx_anwz_syg.png");
}

// Starts with level 4, 20 experience and avatar 107, so the card should read 5/14 as in the rules
// above. Helpers look widgets up by layer and tag.
class Profile : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        auto& user = netmgr::getCurUserInfo();
        user.character_Name = "阿明";
        player::setLevel(4);
        player::setExp(20, true);
        player::setIconId(107);
        own(hero(107, 5));
    }
    // One test puts the menu on the scene and another releases the family manager, so both are
    // brought back to their starting state after each test.
    void TearDown() override {
        mainmenuLayer::release();
        familyMgr::init();
        HomeTest::TearDown();
    }
    // Null when the layer is not open or is of another type.
    template <class T>
    static std::shared_ptr<T> shown(int id) {
        return layer<T>(id);
    }
    // Searches only the given layer. Small tags such as 1, 2 and 3 may be used by several screens
    // that are open together.
    static host::ui::WidgetPtr in(int id, int tag) {
        return host::ui::seekWidgetByTag(smgr::getUILayerByLayerId(id), tag);
    }
    // Sets the text straight on the field. The assertion leaves only this helper, so the calling
    // test carries on after a failure.
    static void type(int id, int tag, const std::string& text) {
        auto field = std::dynamic_pointer_cast<host::ui::TextField>(in(id, tag));
        ASSERT_TRUE(field);
        field->setString(text);
    }
    static std::string value(int tag) {
        auto w = in(g_common_ui_characterInfo, tag);
        return w ? testsupport::Harness::textOf(w->getChildByTag(characterInfoLayer::kValueLabelTag).get()) : "<none>";
    }
    // Writes the same mark the card leaves after its tutorial, so the card opens without the
    // overlay. It must be called before the card is opened.
    void seenCardBefore() { tool::writeCookie("10001", characterInfoView::kGuideCookieKey, "1"); }
};

TEST_F(Profile, TheCardShowsTheAccountAndItsButtonsOpenThePopUps) {
    // Without the mark the tutorial overlay would take the taps on the buttons below.
    seenCardBefore();
    smgr::openScreen(g_common_ui_characterInfo);
    step();
    EXPECT_EQ(value(characterInfoLayer::kLevelTag), "4");
    EXPECT_EQ(value(characterInfoLayer::kExpTag), "5/14");
    EXPECT_EQ(value(characterInfoLayer::kUserIdTag), "77");
    EXPECT_EQ(h.textOf(characterInfoLayer::kNameTag), "阿明");
    EXPECT_FALSE(smgr::checkGuiderLayerExist());
    struct Case {
        int button, opens;
    };
    for (Case c :
         {Case{1, g_common_ui_reset_head}, Case{2, g_common_ui_reset_name}, Case{3, g_common_ui_sys_setting}}) {
        ASSERT_TRUE(h.tap(in(g_common_ui_characterInfo, c.button)));
        EXPECT_TRUE(smgr::checkLayerExist(c.opens)) << c.button;
        // Each pop-up is removed before the next tap so that the card's buttons can be reached
        // again.
        smgr::removeLayerByTag(c.opens);
    }
    EXPECT_EQ(shown<resetHeadLayer>(g_common_ui_reset_head), nullptr);
    h.tapAt({5, 5});
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_characterInfo)) << "a touch outside the card closes it";
}

// The card borrows the main tutorial's step counter: 57 is set aside, 300 and 301 run, and 57
// returns at the end. If it were not restored, the main tutorial would lose its place.
TEST_F(Profile, TheFirstOpeningRunsTheTutorialOnceAndHandsTheMainTutorialBack) {
    guideMgr::setCurGuideId(57);
    smgr::openScreen(g_common_ui_characterInfo);
    step();
    EXPECT_EQ(guideMgr::getCurGuideId(), 300);
    ASSERT_TRUE(smgr::checkGuiderLayerExist());
    h.tapAt({5, 5});
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_characterInfo)) << "outside the area nothing happens";
    // The overlay takes the tap and only moves the step on; the avatar button underneath must not
    // open the picker as well.
    ASSERT_TRUE(h.tap(in(g_common_ui_characterInfo, characterInfoLayer::kAvatarButtonTag)));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_reset_head)) << "the button under the overlay does not open";
    EXPECT_EQ(guideMgr::getCurGuideId(), 301);
    ASSERT_TRUE(h.tap(in(g_common_ui_characterInfo, characterInfoLayer::kRenameButtonTag)));
    EXPECT_FALSE(smgr::checkGuiderLayerExist());
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_reset_name));
    EXPECT_EQ(guideMgr::getCurGuideId(), 57) << "the main tutorial's step is back";
    // The mark is stored under the character's id, which is why the second opening is quiet and
    // character 10002 gets the tutorial again.
    EXPECT_EQ(tool::readCookie("10001", characterInfoView::kGuideCookieKey), "1");

    smgr::removeLayerByTag(g_common_ui_characterInfo);
    smgr::openScreen(g_common_ui_characterInfo);
    EXPECT_FALSE(smgr::checkGuiderLayerExist()) << "the second opening runs no tutorial";
    smgr::removeLayerByTag(g_common_ui_characterInfo);
    netmgr::getCurUserInfo().character_ID = 10002;
    smgr::openScreen(g_common_ui_characterInfo);
    EXPECT_TRUE(smgr::checkGuiderLayerExist()) << "another character sees it once";
}

// The model, the menu and the card change only when the server has agreed. The first answer is a
// failure, the second a success, and each view is read back from its image.
TEST_F(Profile, AChosenAvatarIsStoredThenShownOnTheMenuAndTheCardAndAFailureChangesNothing) {
    seenCardBefore();
    own(hero(101, 5));
    // This fixture does not add the menu itself, and the new avatar has to be checked on it too.
    scene()->addChild(mainmenuLayer::get(), g_main_ui_menu, g_main_ui_menu);
    smgr::openScreen(g_common_ui_characterInfo);
    smgr::openScreen(g_common_ui_reset_head, g_Icon_Type_Character);
    step();
    ASSERT_TRUE(in(g_common_ui_reset_head, 107));
    // The second tap comes while the first request is unanswered and must not send another.
    ASSERT_TRUE(h.tap(in(g_common_ui_reset_head, 117)));
    ASSERT_TRUE(h.tap(in(g_common_ui_reset_head, 117)));
    EXPECT_EQ(sentCount(g_C2G_REQ_RESET_HEAD), 1) << "one store at a time";
    EXPECT_EQ(lastBody(g_C2G_REQ_RESET_HEAD)["icon_id"], 117);
    // After a refusal the picker stays open with the old avatar, and the next tap is able to send
    // again, so the block on double sending has to be lifted by failures too.
    ASSERT_TRUE(answer(g_C2G_REQ_RESET_HEAD, json{{"result", 189}}));
    EXPECT_EQ(player::getIconId(), 107);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_reset_head));
    ASSERT_TRUE(h.tap(in(g_common_ui_reset_head, 117)));
    ASSERT_TRUE(answer(g_C2G_REQ_RESET_HEAD, json{{"result", 0}}));
    EXPECT_EQ(player::getIconId(), 117);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_reset_head));
    auto avatar = [](const host::NodePtr& root, int frame, int tag) {
        auto w = host::ui::seekWidgetByTag(root, frame);
        auto img = w ? std::dynamic_pointer_cast<host::ui::ImageView>(w->getChildByTag(tag)) : nullptr;
        return img ? img->getTextureFile() : std::string("<none>");
    };
    std::string want = player::getHeadIconPathByIconId(117);
    EXPECT_EQ(avatar(mainmenuLayer::get(), g_HEAD_TAG, mainMenuView::kAvatarTag), want);
    EXPECT_EQ(avatar(smgr::getUILayerByLayerId(g_common_ui_characterInfo), characterInfoLayer::kHeadFrameTag,
                     characterInfoLayer::kAvatarTag),
              want);
    smgr::openScreen(g_common_ui_reset_head, g_Icon_Type_Character);
    step();
    ASSERT_TRUE(h.tap(in(g_common_ui_reset_head, 117)));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_reset_head)) << "the avatar in use closes the picker";
    // Still the two requests from before, the refused and the accepted one: choosing the avatar in
    // use sends nothing.
    EXPECT_EQ(sentCount(g_C2G_REQ_RESET_HEAD), 2);
}

// The reply arrives when the picker that asked for it is gone. Storing the avatar and taking down
// the waiting layer must therefore not depend on the picker.
TEST_F(Profile, AnAvatarStoredAfterThePickerHasGoneStillReachesTheModel) {
    seenCardBefore();
    own(hero(101, 5));
    smgr::openScreen(g_common_ui_reset_head, g_Icon_Type_Character);
    step();
    ASSERT_TRUE(h.tap(in(g_common_ui_reset_head, 117)));
    smgr::removeLayerByTag(g_common_ui_reset_head);
    ASSERT_TRUE(answer(g_C2G_REQ_RESET_HEAD, json{{"result", 0}}));
    EXPECT_EQ(player::getIconId(), 117);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_waiting));
}

// For a new family there is no record to store to, so the choice goes out only through the event.
// For an existing one it is sent first, and the event follows the server's agreement.
TEST_F(Profile, EmblemsAreStoredForTheFamilyAndHandedBackForANewOne) {
    std::vector<int> emblems;
    // The handler writes to a local vector, so it is unregistered at the end of the test, before
    // that vector goes away.
    eventmgr::registerEvent(g_Event_Reset_FamilyIcon, this,
                            [&](const EventArgs& a) { emblems.push_back(eventArg<int>(a, 0)); });
    smgr::openScreen(g_common_ui_reset_head, g_Icon_Type_Create_Family);
    step();
    ASSERT_TRUE(h.tap(in(g_common_ui_reset_head, 102)));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_reset_head));
    EXPECT_EQ(emblems, std::vector<int>{102});
    EXPECT_EQ(sentCount(g_C2G_REQ_RESET_FAMILY_ICON), 0);

    // A family at level 2 is loaded first, because the picker reads the level to decide on the
    // tiles: 103 is offered, 104 is not.
    familyMgr::requestGetFamilyInfo({});
    ASSERT_TRUE(answer(g_C2G_REQ_GET_FAMILY_INFO, json{{"result", 0},
                                                       {"data",
                                                        {{"family_id", 9},
                                                         {"family_level", 2},
                                                         {"family_exp", 0},
                                                         {"family_name", "守夜人"},
                                                         {"icon_id", 101},
                                                         {"broadcast", ""},
                                                         {"devote_times", 0},
                                                         {"reward_times", 0},
                                                         {"member_list", json::array()}}}}));
    smgr::openScreen(g_common_ui_reset_head, g_Icon_Type_Reset_Family);
    step();
    ASSERT_TRUE(in(g_common_ui_reset_head, 103));
    EXPECT_FALSE(in(g_common_ui_reset_head, 104));
    ASSERT_TRUE(h.tap(in(g_common_ui_reset_head, 103)));
    ASSERT_TRUE(answer(g_C2G_REQ_RESET_FAMILY_ICON, json{{"result", 0}}));
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->nIconId, 103);
    EXPECT_TRUE(toastShows("修改头像成功"));
    EXPECT_EQ(emblems, (std::vector<int>{102, 103}));

    // Stored while the family record went away: the picker still closes, with the toast.
    smgr::openScreen(g_common_ui_reset_head, g_Icon_Type_Reset_Family);
    step();
    ASSERT_TRUE(h.tap(in(g_common_ui_reset_head, 102)));
    // Drops the family record between the request and its answer, so the reply handler finds no
    // family to update and must still close the picker.
    familyMgr::Release();
    ASSERT_TRUE(answer(g_C2G_REQ_RESET_FAMILY_ICON, json{{"result", 0}}));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_reset_head));
    eventmgr::unregisterEvent(g_Event_Reset_FamilyIcon, this);
}

// Takes one character through two renames: the first is free and accepted, the second runs into
// the wait, then the price, then a refusal by the server.
TEST_F(Profile, TheFirstRenameIsFreeTheNextCostsTheFixedPriceAndGoesOutAsTyped) {
    netmgr::setSystemTime(1'800'000'000);
    player::setMoney(1000);
    int renamed = 0;
    eventmgr::registerEvent(g_Event_SysSetting_ResetName, this, [&](const EventArgs&) { ++renamed; });
    smgr::openScreen(g_common_ui_reset_name);
    step();
    EXPECT_FALSE(in(g_common_ui_reset_name, resetNameLayer::kPricePlateTag)->isVisible());
    auto field = std::dynamic_pointer_cast<host::ui::TextField>(in(g_common_ui_reset_name, resetNameLayer::kInputTag));
    EXPECT_EQ(field->getPlaceHolder(), "第一次免费");
    ASSERT_TRUE(h.tap(in(g_common_ui_reset_name, resetNameLayer::kConfirmTag)));
    EXPECT_TRUE(toastShows("不可以没有名字哒！"));
    // A quotation mark and a backslash are characters that JSON must escape; read back from the
    // sent body, the name has to be the same as typed.
    const std::string name = "夜\"行\\者";
    type(g_common_ui_reset_name, resetNameLayer::kInputTag, name);
    ASSERT_TRUE(h.tap(in(g_common_ui_reset_name, resetNameLayer::kConfirmTag)));
    ASSERT_TRUE(h.tap(in(g_common_ui_reset_name, resetNameLayer::kConfirmTag)));
    EXPECT_EQ(sentCount(g_C2G_REQ_RESET_NAME), 1) << "a second confirm while the first is out sends nothing";
    json body = lastBody(g_C2G_REQ_RESET_NAME);
    EXPECT_EQ(body["character_name"], name);
    EXPECT_EQ(body["cost"], 0);
    ASSERT_TRUE(answer(g_C2G_REQ_RESET_NAME, json{{"result", 0}}));
    EXPECT_EQ(netmgr::getCurUserInfo().character_Name, name);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_reset_name));
    EXPECT_EQ(renamed, 1);
    EXPECT_EQ(player::getMoney(), 1000);

    smgr::openScreen(g_common_ui_reset_name);
    step();
    auto popup = layer<resetNameLayer>(g_common_ui_reset_name);
    // The accepted rename set the last rename time, so the reopened pop-up asks for the fixed
    // price and shows its plate.
    EXPECT_EQ(popup->price(), 998);
    EXPECT_TRUE(in(g_common_ui_reset_name, resetNameLayer::kPricePlateTag)->isVisible());
    type(g_common_ui_reset_name, resetNameLayer::kInputTag, "再改");
    ASSERT_TRUE(h.tap(in(g_common_ui_reset_name, resetNameLayer::kConfirmTag)));
    EXPECT_TRUE(toastShows("离上次改名七天之后才可以再改哟！"));
    // Exactly one week later the wait is over, so the next confirm gets as far as the diamonds,
    // where 997 is one short of 998. The typed text stays in the field between these taps.
    netmgr::setSystemTime(1'800'000'000 + 604800);
    player::setMoney(997);
    ASSERT_TRUE(h.tap(in(g_common_ui_reset_name, resetNameLayer::kConfirmTag)));
    EXPECT_TRUE(toastShows("钻石不够"));
    player::setMoney(998);
    ASSERT_TRUE(h.tap(in(g_common_ui_reset_name, resetNameLayer::kConfirmTag)));
    EXPECT_EQ(lastBody(g_C2G_REQ_RESET_NAME)["cost"], 998);
    // The price was part of the request, but a refused rename must not take any diamonds or change
    // the name.
    ASSERT_TRUE(answer(g_C2G_REQ_RESET_NAME, json{{"result", 322}}));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_reset_name)) << "a refusal keeps the pop-up with its text";
    EXPECT_EQ(player::getMoney(), 998);
    EXPECT_EQ(netmgr::getCurUserInfo().character_Name, name);
    eventmgr::unregisterEvent(g_Event_SysSetting_ResetName, this);
}

// Starts with music on and effects off. The switch shows on, one tap turns both off, and the next
// turns both on, so the original difference is not restored.
TEST_F(Profile, TheSoundSwitchSetsMusicAndEffectsTogether) {
    tool::writeCookie("Sound", "playMusic", "1");
    tool::writeCookie("Sound", "playEffect", "0");
    // The cookies have to be written before this call, which takes the starting state from them.
    amgr::init();
    smgr::openScreen(g_common_ui_sys_setting);
    step();
    auto state = [] {
        auto sound = in(g_common_ui_sys_setting, sysSettingView::kSoundTag);
        auto img = std::dynamic_pointer_cast<host::ui::ImageView>(sound->getChildByTag(sysSettingView::kSoundImageTag));
        return img->getTextureFile();
    };
    EXPECT_EQ(state(), "ui_jssx_anwz_syk.png");
    ASSERT_TRUE(h.tap(in(g_common_ui_sys_setting, sysSettingView::kSoundTag)));
    EXPECT_FALSE(amgr::canPlayeMusic());
    EXPECT_FALSE(amgr::canPlayeEffect());
    EXPECT_EQ(tool::readCookie("Sound", "playMusic"), "0");
    EXPECT_EQ(tool::readCookie("Sound", "playEffect"), "0");
    EXPECT_EQ(state(), "ui_jssx_anwz_syg.png");
    ASSERT_TRUE(h.tap(in(g_common_ui_sys_setting, sysSettingView::kSoundTag)));
    EXPECT_TRUE(amgr::canPlayeMusic() && amgr::canPlayeEffect());
    EXPECT_EQ(tool::readCookie("Sound", "playEffect"), "1");
    ASSERT_TRUE(h.tap(in(g_common_ui_sys_setting, sysSettingView::kGiftCodeTag)));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_sys_setting));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_cd_key));
    ASSERT_TRUE(h.tap(in(g_common_ui_cd_key, cdKeyView::kCloseTag)));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_sys_setting)) << "closing the gift code goes back to the settings";
    h.tapAt({5, 5});
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_sys_setting));
}

// Goes through a code with a wrong character, a code the server says is used, and an accepted one.
// The pop-up stays open after each failure so that the player can try again.
TEST_F(Profile, AGiftCodeIsCheckedRedeemedOnceAndItsItemsReachTheBagAndTheDialog) {
    bagOf(json::array());
    smgr::openScreen(g_common_ui_cd_key);
    step();
    h.tapAt({5, 5});
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_cd_key)) << "touches outside the panel do nothing";
    type(g_common_ui_cd_key, CDKeyLayer::kInputTag, "ABC-DE1234");
    ASSERT_TRUE(h.tap(in(g_common_ui_cd_key, cdKeyView::kSubmitTag)));
    EXPECT_TRUE(toastShows("兑换码不能含有特殊字符"));
    type(g_common_ui_cd_key, CDKeyLayer::kInputTag, "GiFt000001");
    // Two quick taps must redeem once, as a second request could find the code already used.
    ASSERT_TRUE(h.tap(in(g_common_ui_cd_key, cdKeyView::kSubmitTag)));
    ASSERT_TRUE(h.tap(in(g_common_ui_cd_key, cdKeyView::kSubmitTag)));
    EXPECT_EQ(sentCount(g_C2G_REQ_GET_CDKEY_REWARD), 1);
    EXPECT_EQ(lastBody(g_C2G_REQ_GET_CDKEY_REWARD)["cdkey"], "GiFt000001") << "sent as typed";
    ASSERT_TRUE(answer(g_C2G_REQ_GET_CDKEY_REWARD, json{{"result", 421}}));
    EXPECT_TRUE(toastShows("兑换码已经被使用过"));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_cd_key));
    ASSERT_TRUE(h.tap(in(g_common_ui_cd_key, cdKeyView::kSubmitTag)));
    // Each item is a row of three numbers. The dialog's entries keep the second and third and have
    // 0 in first place, so {1, 20001, 3} is expected as {0, 20001, 3}.
    ASSERT_TRUE(answer(g_C2G_REQ_GET_CDKEY_REWARD,
                       json{{"result", 0}, {"data", {{"item_list", json::array({{1, 20001, 3}, {2, 30002, 1}})}}}}));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_cd_key));
    // Success does not go back to the settings, unlike the close button, so the reward dialog is
    // not covered by them.
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_sys_setting));
    auto dialog = layer<confirmItemDialog>(g_common_ui_confirm_item_dialog);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->rewards(), (std::vector<RewardEntry>{{0, 20001, 3}, {0, 30002, 1}}));
}

}  // namespace
