#include "game/ui/Loading/LoadingLayer.h"

#include <algorithm>
#include <cmath>

#include "game/common/log.h"
#include "game/common/toolText.h"
#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/fight/fightManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Panel.h"
#include "host/Director.h"
#include "host/TextureCache.h"
#include "host/ui/LayoutReader.h"

namespace {

constexpr float kHoldSeconds = 0.5f;
constexpr const char* kHoldKey = "loadingLayer.hold";
constexpr const char* kTextPrefix = "正在加载资源.....";

// The sheets of a scene type in loading order; none (logged) when the type has no entry.
std::vector<std::string> sheetsOf(int sceneType) {
    std::vector<std::string> out;
    auto rec = DB_ResInfo::getResInfoWithId(sceneType);
    if (!rec) {
        Log::warn("loading screen: no sprite sheets for scene type, going on without", sceneType);
        return out;
    }
    return rec->ResPath;
}

bool isSheet(const std::string& path) { return tool::checkStrEndsWith(path, ".plist"); }

std::string imageOfSheet(const std::string& plist) {
    if (isSheet(plist)) return plist.substr(0, plist.size() - 6) + ".png";
    return plist;
}

// floor(index / count * 100), in that order in floating point, so the first sheet of six shows 16.
int shareOf(int index, int count) { return static_cast<int>(std::floor(static_cast<double>(index) / count * 100)); }

}  // namespace

loadingLayer::loadingLayer(bool hidden) {
    setName("loadingLayer");
    sceneType_ = smgr::getNextSceneId();
    fight_ = sceneType_ == g_scene_type_fight;
    buildLook();
    // Nothing below takes input while the screen shows; hidden, it takes none (the dispatcher serves
    // only visible layers, and a hidden screen never claims a touch).
    registerScriptTouchHandler([this](host::TouchPhase, host::Vec2) { return isVisibleInTree(); },
                               LayerPriority::LOAD_LAYER_PRIORITY, true);
    setTouchEnabled(true);

    if (fight_) {
        countRes();
        resFightIndex = 1;
        loadFightRes();
    } else {
        sheets_ = sheetsOf(sceneType_);
        resIndex = 1;
        loadResAsync();
    }
    if (hidden) setVisible(false);
}

void loadingLayer::buildLook() {
    const char* file = fight_ ? kFightLayoutFile : kSceneLayoutFile;
    root_ = host::ui::LayoutReader::load(file);
    kit::placeCentred(*root_);
    addChild(root_);
    bar_ = std::dynamic_pointer_cast<host::ui::LoadingBar>(host::ui::seekWidgetByTag(root_, kBarTag));
    label_ = std::dynamic_pointer_cast<host::ui::Text>(host::ui::seekWidgetByTag(root_, kTextTag));
    if (!bar_ || !label_) Log::warn("loading screen: layout lacks its bar or its text, loading without", file);
    showBar(0);
}

void loadingLayer::showBar(float percent) {
    percent_ = percent;
    if (bar_) bar_->setPercent(percent);
}

void loadingLayer::showPercent(int percent) {
    showBar(static_cast<float>(percent));
    text_ = kTextPrefix + std::to_string(percent) + "%";
    if (label_) label_->setString(text_);
}

void loadingLayer::loadImage(const std::string& path, std::function<void(const host::TexturePtr&)> done) {
    if (path.empty()) {
        // The loader never answers for an empty path; count it as failed at once.
        Log::warn("loading screen: empty image path, skipped");
        done(nullptr);
        return;
    }
    rmgr::addImageAsync(path, guarded<const host::TexturePtr&>(std::move(done)));
}

// --- Scene variant ---

void loadingLayer::loadResAsync() {
    if (holding_) return;
    // The road may turn while the sheets load (the opening story skipped to the main scene): the
    // screen then loads the new scene's sheets from the first, so that scene finds all of its own.
    int next = smgr::getNextSceneId();
    if (next != sceneType_ && next != g_scene_type_fight) {
        sceneType_ = next;
        sheets_ = sheetsOf(next);
        resIndex = 1;
    }
    int count = static_cast<int>(sheets_.size());
    if (resIndex > count) {
        holdThen(&loadingLayer::finishScene);
        return;
    }
    showPercent(shareOf(resIndex, count));
    std::string sheet = sheets_[resIndex - 1];
    loadImage(imageOfSheet(sheet), [this, sheet](const host::TexturePtr& texture) {
        if (texture)
            rmgr::loadSpriteFramesWithFile(sheet);
        else
            Log::warn("loading screen: sheet image failed, going on", sheet);
        ++resIndex;
        loadResAsync();
    });
}

void loadingLayer::finishScene() {
    auto self = shared_from_this();
    if (smgr::getNextSceneId() == g_scene_type_drama) {
        removeFromParent();
        return;
    }
    smgr::changeScene();
    // The screen normally goes with the scene that changeScene replaces; a type that builds no scene
    // leaves it standing, and it must not stand for good.
    if (getParent() && getParent() == smgr::getCurScene()) removeFromParent();
}

// --- Battle variant ---

void loadingLayer::countRes() {
    resTab.clear();
    for (int aniId : fightMgr::GetFightResList()) {
        auto row = DB_AnimationList::getDataById(aniId);
        if (!row) {
            Log::warn("loading screen: no animation row, nothing to preload for it", aniId);
            continue;
        }
        for (const auto& path : (*row)[DB_AnimationList::col::resPath].list())
            if (!path.empty()) resTab.emplace_back(path);
    }
    for (int entityId : fightMgr::getRoleResList()) {
        auto role = fightMgr::GetFightRoleByRoleId(entityId);
        if (!role || !role->resouseData) {
            Log::warn("loading screen: fighter or its resource row not found, nothing to preload for it", entityId);
            continue;
        }
        for (const auto& column : {DB_career_resouse::col::res_png_path, DB_career_resouse::col::res_tpng_path}) {
            std::string cell = (*role->resouseData)[column].toText();
            if (cell.empty() || cell == "nil") continue;
            for (auto& path : tool::split(cell, ","))
                if (!path.empty()) resTab.emplace_back(path);
        }
    }
}

void loadingLayer::loadFightRes() {
    if (holding_) return;
    int count = static_cast<int>(resTab.size());
    // Cached textures are passed over at once, without waiting for a frame; a sheet (an animation's
    // frames) is its image with its frames, which are added from the cached image.
    bool stepped = false;
    auto& cache = host::TextureCache::getInstance();
    while (resFightIndex <= count && cache.getTextureForKey(imageOfSheet(resTab[resFightIndex - 1]))) {
        if (const auto& entry = resTab[resFightIndex - 1]; isSheet(entry)) rmgr::loadSpriteFramesWithFile(entry);
        ++resFightIndex;
        stepped = true;
    }
    if (resFightIndex > count) {
        if (stepped) showPercent(100);
        holdThen(&loadingLayer::finishFight);
        return;
    }
    showPercent(std::min(100, shareOf(resFightIndex, count)));
    const std::string& entry = resTab[resFightIndex - 1];
    loadImage(imageOfSheet(entry), [this](const host::TexturePtr& texture) {
        const std::string& loaded = resTab[resFightIndex - 1];
        if (!texture)
            Log::warn("loading screen: battle texture failed, going on", loaded);
        else if (isSheet(loaded))
            rmgr::loadSpriteFramesWithFile(loaded);
        ++resFightIndex;
        loadFightRes();
    });
}

void loadingLayer::finishFight() {
    auto self = shared_from_this();
    int dialogue = dungeonMgr::CheckHasBeginDrama(true);
    if (dialogue > 0)
        smgr::openScreen(g_common_ui_dungeonDrama, dialogue, true);
    else
        eventmgr::dispatchEvent(g_Event_FightRole_Enter, 0);
    fightMgr::ReleaseFightNeedRes();
    removeFromParent();
    host::Director::getInstance().getScheduler().setTimeScale(fightMgr::getGlobalAutoFight() ? 2.0f : 1.0f);
}

void loadingLayer::holdThen(void (loadingLayer::*finish)()) {
    if (holding_) return;
    holding_ = true;
    scheduleOnce([this, finish](float) { (this->*finish)(); }, kHoldSeconds, kHoldKey);
}
