// The character's road over loopback HTTP against the stand-in services: log in, load the character
// (base information, level-up, bag, hero list), develop a hero and its equipment, sell an item, use a
// gift; then a new run of the stand-in on the same data directory serves the same state.
#include <gtest/gtest.h>

#include "support/ClientE2E.h"

#include <filesystem>
#include <optional>

#include "game/base/player.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/conf.h"
#include "game/define/layerIds.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/game.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/start.h"
#include "game/ui/Login/LogoUI.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "native/CNetDataManager.h"
#include "native/net_support.h"

namespace {

using nlohmann::json;

class HeroRoad : public ClientE2E {
protected:
    // What the model holds, to compare across a restart.
    json snapshot() {
        json heroes = json::array();
        for (auto id : player::getOwnedFellowIds()) {
            auto h = player::getFellowByFellowId(id);
            json equips = json::array();
            for (auto& [slot, e] : h->equipment) equips.push_back({slot, e->enhanceLevel, e->evoLevel});
            heroes.push_back({id, h->starLevel, h->level, h->exp, h->evoLevel, equips});
        }
        json bag = json::array();
        auto b = bagMgr::getBagByType(g_Bag_All);
        for (std::size_t i = 1; b && i <= b->getItemIDListLen(); ++i) {
            auto e = b->getBagItemByItemIndex(std::int64_t(i));
            bag.push_back({e->getItemBaseInfo().itemId, e->getItemBaseInfo().itemCount});
        }
        std::sort(bag.begin(), bag.end());
        return {{"coin", player::getCoin()},
                {"money", player::getMoney()},
                {"level", player::getLevel()},
                {"team", player::getBattleFellowIdList()},
                {"heroes", heroes},
                {"bag", bag}};
    }
};

TEST_F(HeroRoad, DevelopTradeAndFindTheSameStateAfterARestart) {
    using namespace netmgr;
    createCharacter("hero01");
    guideMgr::setIsNewRole(false);
    loadCharacter();
    EXPECT_EQ(player::getLevel(), 1);
    EXPECT_EQ(player::getBattleFellowIdList(), (IdList{102, 105}));

    // Experience earned elsewhere (the stage results stand in here): the next load brings the stored
    // experience above the level, so the silent level-up goes out between the base information and
    // the lists.
    auto granted = control("grant", {{"character_id", character}, {"char_exp", 200}});
    ASSERT_EQ(granted.value("ok", false), true);
    gmgr::restartAccountManagers();
    loadCharacter();
    EXPECT_EQ(player::getLevel(), 11) << "200 experience lies in level 11";
    EXPECT_EQ(player::getExp(), 200);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_levelUp));

    // Level a hero with two experience books, as the hero screen does: applied at once, then sent.
    auto hero = player::getFellowByFellowId(102);
    ASSERT_TRUE(hero);
    auto books = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1001);
    std::int64_t bookCount = books->getItemBaseInfo().itemCount;
    hero->modifyExp(200);
    bagMgr::consumeItem(1001, 2);
    ASSERT_TRUE(awaitReply([&](request::Handler ok, request::Refused no) {
        player::requestFellowLevelUp(102, books->getItemBaseInfo().itemPos, 1001, 2, std::move(ok), std::move(no));
    }));
    EXPECT_EQ(hero->level, 8);

    // Star-up with 20 of the 30 soul stones: applied after the reply.
    auto stones = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 102);
    ASSERT_TRUE(stones);
    int fightBefore = attrMgr::getFightValueByFellow(hero);
    ASSERT_TRUE(awaitReply([&](request::Handler ok, request::Refused no) {
        player::requestFellowStarUp(102, stones, 20, std::move(ok), std::move(no));
    }));
    hero->setStarLevel(hero->starLevel + 1);
    bagMgr::consumeItem(102, 20);
    EXPECT_GT(attrMgr::getFightValueByFellow(hero), fightBefore);

    // Enhance the weapon one step for its table cost.
    std::int64_t coin = player::getCoin();
    auto enhance = [&](std::int64_t cost) {
        return awaitReply([&](request::Handler ok, request::Refused no) {
            player::requestFellowEnhance(102, 1, cost, std::move(ok), std::move(no));
        });
    };
    ASSERT_TRUE(enhance(5));
    hero->getEquipmentByPos(1)->SetEnhanceLevel(1);
    player::modifyCoin(-5);
    EXPECT_FALSE(enhance(1)) << "not the table's cost";

    // Sell two evolution stones for their price.
    auto evoStones = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1010);
    std::int64_t stonesLeft = bagCount(1010);
    auto sold = awaitReply([&](request::Handler ok, request::Refused no) {
        bagMgr::requestSellBagItem(g_Bag_Sell_Item, evoStones, 2, std::move(ok), std::move(no));
    });
    ASSERT_TRUE(sold);
    player::modifyCoin((*sold)["get_money"].get<std::int64_t>());
    bagMgr::consumeItem(1010, 2);
    EXPECT_EQ(player::getCoin(), coin - 5 + 400);
    EXPECT_EQ(bagCount(1010), stonesLeft - 2);

    // Use a gift pack: its coin and items arrive through the reply.
    auto gift = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 5001);
    ASSERT_TRUE(gift);
    std::int64_t soulStones101 = bagCount(101);
    std::string opened = await(
        [&](Callback cb) { bagMgr::requestUseGiftItem(std::move(cb), gift->getItemBaseInfo().itemPos, 5001, 1); });
    ASSERT_TRUE(bagMgr::processUseGiftItemData(opened));
    bagMgr::consumeItem(5001, 1);
    EXPECT_EQ(player::getCoin(), coin - 5 + 400 + 100000);
    EXPECT_EQ(bagCount(101), soulStones101 + 5);
    EXPECT_EQ(bagCount(1001), bookCount - 2 + 2);

    // The tutorial records its resume point; a value it never records is refused.
    ASSERT_TRUE(
        guideMgr::processUpdateGuideId(await([](Callback cb) { guideMgr::requestUpdateGuideId(std::move(cb), 40); })));
    EXPECT_FALSE(
        guideMgr::processUpdateGuideId(await([](Callback cb) { guideMgr::requestUpdateGuideId(std::move(cb), 41); })));

    json state = snapshot();

    // A new run of the stand-in on the same data directory, a fresh model and a new login.
    restartServicesAndEnter("hero01");
    const auto* listed = getCharacterInfoByServerId(1);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->level, 11);
    EXPECT_EQ(std::to_string(getCurUserInfo().character_ID), character);
    loadCharacter();
    EXPECT_EQ(snapshot(), state);
    EXPECT_EQ(guideMgr::getCurGuideId(), 40) << "the next entry starts from the recorded step";
}

}  // namespace
