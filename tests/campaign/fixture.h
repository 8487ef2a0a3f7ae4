// Fixture of the campaign screens' tests: the hero model fixture (scene, fake transport, player model,
// bag) with the campaign's progress and helpers to open a screen and find its widgets.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/define/layerIds.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "heroes/fixture.h"
#include "host/ui/Text.h"
#include "host/ui/TextBMFont.h"

class CampaignTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        dungeonMgr::reload();
        guideMgr::reload();
        guideMgr::setCurGuideId(0);
    }
    // Campaign progress as a 130001 reply gives it: entries [difficulty, highest, stages, chests].
    static void progress(const nlohmann::json& dungeonList) {
        ASSERT_TRUE(
            dungeonMgr::processDungeonInfo(nlohmann::json{{"result", 0}, {"dungeon_list", dungeonList}}.dump()));
    }
    // Every stage of the chapter up to the section won with the stars.
    static nlohmann::json cleared(int chapter, int upTo, int stars = 3) {
        nlohmann::json rows = nlohmann::json::array();
        for (int s = 1; s <= upTo; ++s) rows.push_back({chapter * 100 + s, stars, 0, 0});
        return rows;
    }
    static void select(int difficulty, int chapter, int stage = 0) {
        dungeonMgr::setCurChapterType(difficulty);
        dungeonMgr::setSelectedChapterIdx(chapter);
        if (stage) dungeonMgr::setSectionId(stage);
    }
    // The text of a widget of a layer (Text, TextBMFont or a button's title).
    static std::string textIn(const host::NodePtr& root, int tag) {
        auto w = host::ui::seekWidgetByTag(root.get(), tag);
        return testsupport::Harness::textOf(w.get());
    }
    bool tapIn(const host::NodePtr& root, int tag) { return h.tap(host::ui::seekWidgetByTag(root.get(), tag)); }
};
