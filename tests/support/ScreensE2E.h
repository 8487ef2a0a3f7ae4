// Fixture of the end-to-end tests that play the game's screens against the stand-in (#include
// "support/ScreensE2E.h"): the character loaded into the home scene with the screens' first-visit
// introductions passed, the stand-in's own view of the character (a hero row, an item count, the
// banknotes), the screens' widgets by layer id and tag tapped as a player taps them, and a wait until
// nothing is asked of the stand-in any more.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "game/base/player.h"
#include "game/common/cookie.h"
#include "game/define/layerIds.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/game.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Equip/EquipLayer.h"
#include "game/ui/Fellow/FellowLayer.h"
#include "host/Director.h"
#include "support/ClientE2E.h"

class ScreensE2E : public ClientE2E {
protected:
    // Loads the character and runs until the home scene shows with nothing loading or waiting.
    void loadIntoTheHomeScene() {
        player::load();
        ASSERT_TRUE(runUntil(
            [] {
                return bagMgr::hasBag() && !player::getOwnedFellowIds().empty() && smgr::getCurScene() &&
                       !smgr::checkLayerExist(g_common_ui_loading) && !smgr::checkLayerExist(g_common_waiting);
            },
            60 * 40));
        // The screens' first-visit introductions are not under test here.
        for (const char* cookie : {fellowLayer::kGuideCookie, equipLayer::kGuideCookie})
            tool::writeCookie(std::to_string(netmgr::getCurUserInfo().character_ID), cookie, 1);
        guideMgr::setCurGuideId(0);
        smgr::removeGuideLayer();
    }

    // A new character past the opening story, granted that much experience by the stand-in and loaded
    // again into the home scene.
    void enterLevelled(const std::string& account, int charExp) {
        createCharacter(account);
        guideMgr::setIsNewRole(false);
        loadIntoTheHomeScene();
        ASSERT_EQ(control("grant", {{"character_id", character}, {"char_exp", charExp}}).value("ok", false), true);
        gmgr::restartAccountManagers();
        loadIntoTheHomeScene();
    }

    // The stand-in's row of the hero (null when it has none), its count of the item, its banknotes.
    nlohmann::json serverHero(std::int64_t careerId) {
        auto list = nlohmann::json::parse(
            await([](netmgr::Callback cb) { player::requestGetFellowInfo(std::move(cb)); }))["career_list"];
        for (const auto& r : list)
            if (r[0] == careerId) return r;
        return nullptr;
    }
    std::int64_t serverCount(std::int64_t itemId) {
        auto list = nlohmann::json::parse(
            await([](netmgr::Callback cb) { bagMgr::requestBagInfo(std::move(cb)); }))["item_list"];
        for (const auto& r : list)
            if (r[1] == itemId) return r[2];
        return 0;
    }
    std::int64_t serverCoin() {
        return nlohmann::json::parse(
            await([](netmgr::Callback cb) { player::requestCharacterBaseInfo(std::move(cb)); }))["data"]["money"];
    }

    // Runs until no spinner stands and no request waits in the queue.
    bool settled() {
        return runUntil([] { return !smgr::checkLayerExist(g_common_waiting) && eventmgr::queueSize() == 0; });
    }

    // The layer of the id: a screen the scene manager holds, or a pop-up standing on the scene by its id.
    static host::NodePtr holder(int layerId) {
        if (auto layer = smgr::getUILayerByLayerId(layerId)) return layer;
        auto* scene = smgr::getCurScene();
        return scene ? scene->getChildByTag(layerId) : nullptr;
    }
    static host::ui::WidgetPtr widget(int layerId, int tag) {
        auto l = holder(layerId);
        return l ? host::ui::seekWidgetByTag(l, tag) : nullptr;
    }
    // One half of a tap on the widget's centre.
    void touch(int layerId, int tag, bool began) {
        auto w = widget(layerId, tag);
        ASSERT_TRUE(w) << layerId << "/" << tag;
        auto& d = host::Director::getInstance().getTouchDispatcher();
        if (began)
            d.touchBegan(w->getWorldCenter());
        else
            d.touchEnded(w->getWorldCenter());
    }
    // A tap on the widget and the frame after it.
    void tapOn(int layerId, int tag) {
        touch(layerId, tag, true);
        touch(layerId, tag, false);
        runUntil([] { return false; }, 1);
    }
};
