// Fixture of the hero screen and atlas tests: the hero model fixture with an account at level 30,
// banknotes to spend, the screen's first-visit introduction already seen, and helpers that own heroes,
// open the screens and press their widgets through the touch dispatcher.
#pragma once

#include <filesystem>
#include <fstream>

#include "game/common/cookie.h"
#include "game/define/layerIds.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Fellow/FellowAtlasLayer.h"
#include "game/ui/Fellow/FellowLayer.h"
#include "heroes/fixture.h"
#include "host/FileUtils.h"
#include "host/SpriteFrameCache.h"
#include "host/ui/Widget.h"

class FellowTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        tool::writeCookie("10001", fellowLayer::kGuideCookie, 1);
        // The hero tiles' sheet, which the main scene's loading screen loads: a tile's size is its frame's.
        host::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Image/Game/Fellow/OutputJueseUI_01.plist");
        player::setLevel(30);
        player::getPlayerData().virtual_coin = 100000;
    }
    // An owned hero with its skills at [position, level].
    FellowPtr ownHero(std::int64_t careerId, int star, int level, int evo,
                      const std::vector<fellow::SkillRow>& skills = {{1, 1}}, bool inBattle = true) {
        auto h = hero(careerId, star, level, evo);
        auto row = DB_exp_career::getDataById(level - 1);
        h->exp = level > 1 && row ? (*row)[DB_exp_career::col::exp].integer() + 1 : 0;
        h->initSkillList(skills);
        return own(h, inBattle);
    }
    std::shared_ptr<fellowLayer> openHeroes(int index = 1, int tab = fellowLayer::kDetailTab) {
        smgr::openScreen(g_common_ui_fellow, index, tab);
        step(1);
        return layer<fellowLayer>(g_common_ui_fellow);
    }
    host::ui::WidgetPtr widget(int layerId, int tag) const {
        auto l = smgr::getUILayerByLayerId(layerId);
        return l ? host::ui::seekWidgetByTag(l, tag) : nullptr;
    }
    host::Vec2 centre(int tag, int layerId = g_common_ui_fellow) const {
        auto w = widget(layerId, tag);
        EXPECT_TRUE(w) << tag;
        return w ? w->getWorldCenter() : host::Vec2{};
    }
    void press(int tag) { h.touchBegan(centre(tag)); }
    void release(int tag) { h.touchEnded(centre(tag)); }
    void tapWidget(int tag, int layerId = g_common_ui_fellow) { h.tapAt(centre(tag, layerId)); }
    std::string label(int tag, int layerId = g_common_ui_fellow) const {
        return testsupport::Harness::textOf(widget(layerId, tag).get());
    }
    std::int64_t bagCount(std::int64_t itemId) {
        auto e = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, itemId);
        return e ? e->getItemBaseInfo().itemCount : 0;
    }
    // Every request out answered with success, the toast and the spinner gone: a clean start for the
    // next case of a table.
    void settleAll() {
        pumpAll();
        while (answered < net.sent.size()) {
            net.reply(answered++, R"({"result":0})");
            pumpAll();
        }
        smgr::removeWaitingLayer();
        smgr::removeLayerByTag(g_common_ui_popbar);
    }
    bool spinner() const { return smgr::checkLayerExist(g_common_waiting); }
    // A table written over the shipped one in the writable directory's package folder, which is read
    // first; edit changes the parsed shipped table.
    template <class Module, class Edit>
    void overrideTable(Module& module, const std::string& name, Edit edit) {
        auto dir = h.writableDir() + "qmCache/Scripts/data/";
        auto res = host::FileUtils::getInstance().getResourceRoot() + "/Scripts/data/";
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(res + name + ".json"));
        edit(doc);
        ASSERT_TRUE(host::FileUtils::writeStringToFile(doc.dump(), dir + name + ".json"));
        module.reload();
        restore_.push_back([&module, file = dir + name + ".json"] {
            std::filesystem::remove(file);
            module.reload();
        });
    }
    void TearDown() override {
        for (auto& r : restore_) r();
        HeroTest::TearDown();
    }
    std::vector<std::function<void()>> restore_;
};
