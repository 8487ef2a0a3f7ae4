// A game screen in the desktop window: the main scene entered on a scene of the test's own (so no logo
// road starts), the common sheet loaded as the logo screen loads it, no tutorial step, and a game
// server that answers only what the test tells it to. A fixture whose screens reach past the few
// managers made afresh here asks for every manager's reset first.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop_sdl/sdl_fixture.h"
#include "game/base/player.h"
#include "game/common/http.h"
#include "game/data/DBModules.h"
#include "game/define/layerIds.h"
#include "game/define/sceneTypes.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/game.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/GameMain/TopMenu.h"
#include "host/Director.h"
#include "host/Node.h"
#include "host/TextureCache.h"
#include "host/ui/Widget.h"
#include "support/FakeNet.h"

namespace sdltest {

class GameScreenShot : public SdlTest {
protected:
    enum class Reset { Screens, EveryManager };
    explicit GameScreenShot(Reset reset = Reset::Screens) : reset_(reset) {}

    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (reset_ == Reset::EveryManager) gmgr::resetAllManagers();
        setHttpTransport(&net);
        smgr::reset();
        guideMgr::reload();
        guideMgr::setCurGuideId(0);
        player::release();
        bagMgr::reload();
        netmgr::getSelectServerInfo().select_ServerIp = "127.0.0.1";
        netmgr::getSelectServerInfo().select_ServerPort = "1";
        beforeEntering();
        host::Director::getInstance().runWithScene(host::Scene::create());
        host::Director::getInstance().mainLoop(0);
        smgr::enterGame();
        host::Director::getInstance().mainLoop(0);
        rmgr::loadSpriteFramesWithFile("Image/Common/OutputCommon_01.plist");
    }
    // The screen's own managers and session, made ready before the main scene is entered.
    virtual void beforeEntering() {}
    void TearDown() override {
        smgr::reset();
        setHttpTransport(nullptr);
        SdlTest::TearDown();
    }

    // The main scene's sheets, as its loading screen loads them.
    static void loadMainSceneSheets() {
        if (auto row = DB_ResInfo::getResInfoWithId(g_scene_type_main))
            for (const auto& sheet : row->ResPath) rmgr::loadSpriteFramesWithFile(sheet);
    }
    // The widget's rectangle is drawn: it differs from the background just outside its corner in a fair
    // share of pixels.
    void expectDrawn(const Shot& shot, const host::ui::WidgetPtr& w, const std::string& what) {
        ASSERT_TRUE(w) << what;
        SDL_Rect r = windowRect(*w);
        ASSERT_GT(r.w * r.h, 0) << what;
        Px bg = shot.at(r.x - 3 > 0 ? r.x - 3 : 0, r.y - 3 > 0 ? r.y - 3 : 0);
        EXPECT_GT(shot.countDiffering(r, bg, 30), r.w * r.h / 20) << what;
    }
    // The node's picture is drawn gray (darkened by its tint) or in colour: its brightness in the shot
    // against the same picture drawn untinted (the node and the children that carry its colour drawn
    // white for one more shot, then tinted again).
    void expectGray(const Shot& shot, host::Node& n, bool gray, const std::string& what) {
        host::Color3B tint = n.getColor();
        std::vector<host::Node*> tinted;
        std::function<void(host::Node&)> collect = [&](host::Node& m) {
            if (m.getColor() == tint) tinted.push_back(&m);
            for (const auto& c : m.getChildren()) collect(*c);
        };
        collect(n);
        for (auto* m : tinted) m->setColor(host::Color3B::white());
        Shot plain = shoot(2);
        for (auto* m : tinted) m->setColor(tint);
        SDL_Rect r = windowRect(n);
        ASSERT_GT(r.w * r.h, 0) << what;
        double drawn = shot.brightness(r), untinted = plain.brightness(r);
        ASSERT_GT(untinted, 0) << what;
        if (gray)
            EXPECT_LT(drawn / untinted, 0.7) << what << " is not gray";
        else
            EXPECT_GT(drawn / untinted, 0.95) << what << " is not in colour";
    }
    // The top bar stands over the stacked screens with its currency plates and its back and close
    // buttons: no widget of the screen that its layout or code names by a tag lies under one of them
    // (a backdrop as large as the screen aside), and the bar's parts are drawn where they stand.
    void expectClearOfTopBar(const host::Node& screen) {
        auto bar = topMenu::get();
        smgr::getCurScene()->addChild(bar, g_common_ui_topmenu, g_common_ui_topmenu);
        topMenu::SetTopMenuVisible(true);
        Shot covered = shoot(2);
        ASSERT_TRUE(covered.ok());
        std::vector<SDL_Rect> parts;
        for (int tag :
             {g_ADD_MONEY_TAG, g_ADD_JEWEL_TAG, g_ADD_POWER_TAG, topMenu::kBackButtonTag, topMenu::kCloseButtonTag}) {
            auto part = host::ui::seekWidgetByTag(bar, tag);
            ASSERT_TRUE(part) << tag;
            parts.push_back(windowRect(*part));
            EXPECT_GT(standsOut(covered, *part), parts.back().w * parts.back().h / 10) << tag;
        }
        bar->removeFromParent();
        topMenu::release();
        int checked = 0;
        std::function<void(const host::Node&)> walk = [&](const host::Node& n) {
            for (const auto& child : n.getChildren()) {
                walk(*child);
                auto w = std::dynamic_pointer_cast<host::ui::Widget>(child);
                if (!w || w->getTag() == host::kInvalidTag || !w->isVisibleInTree()) continue;
                SDL_Rect r = windowRect(*w);
                if (r.w <= 0 || r.h <= 0 || r.w >= 700 || r.h >= 400) continue;
                ++checked;
                for (const SDL_Rect& part : parts)
                    EXPECT_FALSE(SDL_HasIntersection(&r, &part))
                        << "widget " << w->getTag() << " lies under the top bar";
            }
        };
        walk(screen);
        EXPECT_GT(checked, 5);
    }
    // Answers every request the queue hands over, once, with the reply of its code (an empty accepted
    // reply for a code not given).
    void answerAll(const std::map<std::string, nlohmann::json>& replies) {
        for (int round = 0; round < 6; ++round) {
            eventmgr::update(0.016f);
            for (std::size_t i = 0; i < net.sent.size(); ++i) {
                if (answered.count(i)) continue;
                answered.insert(i);
                std::string code = net.sent[i].url.substr(net.sent[i].url.size() - 6);
                auto it = replies.find(code);
                net.reply(i, (it == replies.end() ? nlohmann::json{{"result", 0}} : it->second).dump());
            }
        }
    }
    // No image was drawn as a placeholder since the texture cache was last reset.
    static void expectNothingMissing() {
        for (const auto& name : host::TextureCache::getInstance().getMissingImages())
            ADD_FAILURE() << "missing " << name;
    }

    FakeNet net;
    std::set<std::size_t> answered;  // the requests answerAll has answered

private:
    Reset reset_;
};

}  // namespace sdltest
