#include "game/mgr/guideManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/base/player.h"
#include "game/common/http.h"
#include "game/common/replyDecoder.h"
#include "game/define/requestCodes.h"
#include "game/common/log.h"
#include "game/common/tool.h"
#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/GameMain/MainMenu.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/GuideAware.h"
#include "game/ui/Home/HomeLayer.h"
#include "host/Director.h"
#include "host/Scale9Sprite.h"
#include "host/actions/Actions.h"

namespace {

constexpr const char* kGuideSheet = "Image/Game/Guide/OutputYingdaoUI.plist";
constexpr const char* kDimmingImage = "Image/Game/Guide/ui_yindao_bd.png";
constexpr const char* kPortraitDir = "Image/Game/Guide/";
constexpr int kDefaultPos = -5000;
constexpr int kRecordRetriedByQueue = 103;  // the queue sends the request again after the reconnect

struct State {
    bool moduleLoaded = false;
    int cur = 0;
    // The for_record value counted as sent: the last one the server accepted, or one still in flight.
    int lastRecorded = 0;
    // The last value the server accepted; a failed record falls back to it.
    int confirmed = 0;
    // Number of the latest record request, so that an older reply does not undo a newer record.
    std::uint64_t recordSeq = 0;
    bool newRole = false;
    host::Vec2 fingerPoint;
    host::Rect tapRect;
    guideMgr::GuideCallback tapCallback;
    int shownSpeaker = 0;
    std::vector<int> unlocked;
};
State g;
// Counts the module's loads; a record reply from before a reload is ignored.
std::uint64_t g_generation = 0;

State& st() {
    if (!g.moduleLoaded) {
        g.moduleLoaded = true;
        DB_guide::load();
        DB_story::load();
        DB_drama::load();
    }
    return g;
}

// A cell as an int; a damaged cell (not a number, or out of the int range) reads as 0.
int cellInt(const tables::RowPtr& row, const char* column) {
    if (!row) return 0;
    auto n = (*row)[column].toNumber();
    if (!n || !(*n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max())) return 0;
    return static_cast<int>(*n);
}

std::string cellText(const tables::RowPtr& row, const char* column) {
    return row ? (*row)[column].toText() : std::string();
}

host::Vec2 centreOf(const host::Rect& r) { return {r.getMidX(), r.getMidY()}; }

host::Size visibleArea() { return host::Director::getInstance().getVisibleSize(); }

host::Vec2 defaultPanelPosition() {
    return {visibleArea().width / 2, GuideMaskLayer::kPanelHeight / 2};
}

}  // namespace

// Builds and updates the pieces of a GuideMaskLayer.
struct GuideMaskBuilder {
    static void addFinger(GuideMaskLayer& layer) {
        auto finger = host::Node::create();
        auto ring = host::Sprite::createWithSpriteFrameName("ui_yd_fg.png");
        auto hand = host::Sprite::createWithSpriteFrameName("ui_yd_hand.png");
        finger->addChild(ring, 0);
        hand->setAnchorPoint({1, 0.5f});
        hand->setPosition(-ring->getContentSize().width / 2, 0);
        finger->addChild(hand, 1);
        hand->runAction(host::RepeatForever::create(
            host::Sequence::create(host::ScaleBy::create(0.7f, 0.6666f), host::ScaleBy::create(0.7f, 1.5f))));
        ring->runAction(host::RepeatForever::create(
            host::Sequence::create(host::ScaleTo::create(0.7f, 1.5f), host::ScaleTo::create(0.7f, 1.0f))));
        layer.addChild(finger, 3);
        layer.finger_ = finger;
        layer.ring_ = ring;
        layer.hand_ = hand;
    }

    static void addDimming(GuideMaskLayer& layer) {
        auto dim = host::Sprite::create(kDimmingImage);
        host::Size art = dim->getContentSize();
        host::Size vis = visibleArea();
        dim->setAnchorPoint({0, 0});
        dim->setPosition(host::Director::getInstance().getVisibleOrigin());
        if (art.width > 0 && art.height > 0) dim->setScale(vis.width / art.width, vis.height / art.height);
        layer.addChild(dim, 0);
        layer.dimming_ = dim;
    }

    static void showSpeaker(GuideMaskLayer& layer, const tables::RowPtr& speaker) {
        std::string half = speaker ? cellText(speaker, "half_career") : "nil";
        if (layer.portrait_) {
            layer.portrait_->removeFromParent();
            layer.portrait_.reset();
        }
        if (!half.empty() && half != "nil") {
            auto portrait = host::Sprite::create(kPortraitDir + half);
            portrait->setAnchorPoint({0, 0});
            portrait->setPosition(0, 0);
            layer.panel_->addChild(portrait, 1);
            layer.portrait_ = portrait;
        }
        layer.name_->setString(speaker ? cellText(speaker, "name") : GuideMaskLayer::kDefaultSpeakerName);
    }

    static void addPanel(GuideMaskLayer& layer, const tables::RowPtr& row) {
        auto panel = host::Scale9Sprite::createWithSpriteFrameName("ui_yindao_dhbd.png");
        panel->setPreferredSize({GuideMaskLayer::kPanelWidth, GuideMaskLayer::kPanelHeight});
        panel->setAnchorPoint({0.5f, 0.5f});
        panel->setPosition(defaultPanelPosition());
        auto deco = host::Sprite::createWithSpriteFrameName("ui_yindao_dhbd2.png");
        deco->setAnchorPoint({0, 1});
        deco->setPosition(0, GuideMaskLayer::kPanelHeight);
        panel->addChild(deco, 0);

        auto name = host::Label::createWithSystemFont("", "", GuideMaskLayer::kNameFontSize);
        name->setAnchorPoint({0, 1});
        name->setPosition(20, GuideMaskLayer::kPanelHeight - 10);
        panel->addChild(name, 2);

        host::Size area{GuideMaskLayer::kPanelWidth - 40, GuideMaskLayer::kPanelHeight - 80};
        auto text = host::Label::createWithSystemFont(cellText(row, "guider_text"), "", GuideMaskLayer::kTextFontSize,
                                                      area, host::TextHAlignment::Left, host::TextVAlignment::Top);
        text->setAnchorPoint({0.5f, 0.5f});
        text->setPosition(GuideMaskLayer::kPanelWidth / 2, area.height / 2 + 10);
        panel->addChild(text, 2);

        layer.addChild(panel, 2);
        layer.panel_ = panel;
        layer.name_ = name;
        layer.text_ = text;

        int speakerId = cellInt(row, "guider_career_id");
        showSpeaker(layer, DB_career_resouse::getDataById(speakerId));
        g.shownSpeaker = speakerId;

        bool shown = row && cellInt(row, "guider_show") != 0;
        panel->setVisible(shown);
        layer.dimming_->setVisible(shown);
    }

    static void updatePanel(GuideMaskLayer& layer, const tables::RowPtr& row) {
        if (!layer.panel_) return;
        host::Vec2 def = defaultPanelPosition();
        int x = cellInt(row, "guider_posx");
        int y = cellInt(row, "guider_posy");
        layer.panel_->setPosition(x == kDefaultPos ? def.x : static_cast<float>(x),
                                  y == kDefaultPos ? def.y : static_cast<float>(y));
        int speakerId = cellInt(row, "guider_career_id");
        if (speakerId != g.shownSpeaker) {
            if (auto speaker = DB_career_resouse::getDataById(speakerId)) {
                showSpeaker(layer, speaker);
                g.shownSpeaker = speakerId;
            }
        }
        bool shown = cellInt(row, "guider_show") != 0;
        layer.panel_->setVisible(shown);
        if (layer.dimming_) layer.dimming_->setVisible(shown);
        if (shown) layer.text_->setString(cellText(row, "guider_text"));
    }

    static void updateFinger(GuideMaskLayer& layer, const tables::RowPtr& row) {
        if (!layer.finger_) return;
        layer.finger_->setPosition(g.fingerPoint);
        layer.finger_->setVisible(cellInt(row, "arrow_show") != 0);
    }
};

namespace guideMgr {
namespace {

// The guide overlay's touches: every one is swallowed; one that begins inside the tap rectangle
// runs the manager's current tap callback.
void onGuideTouchBegan(host::Vec2 point) {
    if (!g.tapRect.containsPoint(point)) return;
    if (!g.tapCallback) {
        Log::info("callback is nil.......");
        return;
    }
    // The callback may replace itself (resetMaskLayer) or remove the overlay.
    GuideCallback callback = g.tapCallback;
    callback();
}

void registerSwallowingHandler(host::Layer& layer, std::function<void(host::Vec2)> onBegan) {
    layer.registerScriptTouchHandler(
        [w = layer.weak(), onBegan = std::move(onBegan)](host::TouchPhase phase, host::Vec2 point) {
            if (phase == host::TouchPhase::Began) {
                // The callback may remove the overlay; keep it alive until its handler returns.
                if (auto self = w.lock()) onBegan(point);
            }
            return true;
        },
        LayerPriority::GUIDE_PRIORITY, true);
    layer.setTouchEnabled(true);
}

void onRecordReply(std::uint64_t generation, std::uint64_t seq, int value, const std::string& reply) {
    if (generation != g_generation) return;
    nlohmann::json j = decodeReply(reply);
    int result = j["result"].get<int>();
    processUpdateGuideId(reply);
    if (result == 0) {
        g.confirmed = value;
        if (seq == g.recordSeq) g.lastRecorded = value;
        return;
    }
    if (result == kRecordRetriedByQueue) return;
    // Refused or lost: the value no longer counts as sent, so the next recordable step sends it again.
    if (seq == g.recordSeq && g.lastRecorded == value) g.lastRecorded = g.confirmed;
}

}  // namespace

void init() {
    st();
    DB_unlock::load();
}

void reload() {
    g = State{};
    ++g_generation;
    st();
}

// --- Tutorial ---

int getCurGuideId() { return st().cur; }

void setCurGuideId(int step) { st().cur = step; }

void modifyCurGuideId(int delta) {
    st().cur += delta;
    Log::info("guide.........id.........modify.......------>", g.cur);
    doRecordCurGuideId(getGuideInfoById(g.cur));
}

void doGuideIdJump(int step) {
    int jump = cellInt(getGuideInfoById(step), "guide_jump");
    if (jump != 0) {
        g.cur = jump;
        doRecordCurGuideId(getGuideInfoById(g.cur));
    }
    Log::info("guide.........id..........jump......------>", g.cur);
}

tables::RowPtr getGuideInfoById(int step) {
    st();
    return DB_guide::getDataById(step);
}

void doLayerGuide(int step) {
    auto row = getGuideInfoById(step);
    if (!row || !smgr::getCurScene()) {
        smgr::removeGuideLayer();
        return;
    }
    switch (int tag = cellInt(row, "bg_tag")) {
        case g_main_ui_homeLayer: homeLayer::doGuide(); break;
        case g_main_ui_menu: mainmenuLayer::doGuide(); break;
        case g_common_ui_topmenu: topMenu::doGuide(); break;
        default:
            // The screen standing at the id must be the step's screen: another screen of that id
            // would place the overlay over a widget the step does not mean.
            if (auto screen = smgr::getUILayerByLayerId(tag); screen && screen->getName() == cellText(row, "bg_class")) {
                if (auto* aware = dynamic_cast<GuideAware*>(screen.get())) aware->doGuide();
            }
    }
}

void doTopMenuGuide() { topMenu::doGuide(); }

host::LayerPtr createMaskLayer(int step, const host::Rect& rect, GuideCallback callback) {
    rmgr::loadSpriteFramesWithFile(kGuideSheet, false);
    auto row = getGuideInfoById(step);
    g.tapCallback = std::move(callback);
    g.tapRect = rect;
    g.fingerPoint = centreOf(rect);

    auto layer = std::make_shared<GuideMaskLayer>();
    GuideMaskBuilder::addDimming(*layer);
    GuideMaskBuilder::addPanel(*layer, row);
    GuideMaskBuilder::addFinger(*layer);
    layer->finger()->setPosition(g.fingerPoint);
    layer->finger()->setVisible(!row || cellInt(row, "arrow_show") != 0);
    doRecordCurGuideId(row);
    registerSwallowingHandler(*layer, onGuideTouchBegan);
    return layer;
}

void resetMaskLayer(int step, const host::Rect& rect, GuideCallback callback) {
    auto row = getGuideInfoById(step);
    g.tapRect = rect;
    g.fingerPoint = centreOf(rect);
    if (row && smgr::checkGuiderLayerExist()) {
        if (auto layer = std::dynamic_pointer_cast<GuideMaskLayer>(smgr::getUILayerByLayerId(g_common_ui_guide))) {
            GuideMaskBuilder::updatePanel(*layer, row);
            GuideMaskBuilder::updateFinger(*layer, row);
        }
        g.tapCallback = std::move(callback);
    }
    doRecordCurGuideId(row);
}

void showMaskLayer(int step, const host::Rect& rect, GuideCallback callback) {
    if (smgr::checkGuiderLayerExist())
        resetMaskLayer(step, rect, std::move(callback));
    else
        smgr::addGuideLayer(createMaskLayer(step, rect, std::move(callback)));
}

host::LayerPtr createNormalMaskLayer(const host::Rect& rect, GuideCallback callback, bool showFinger) {
    st();
    rmgr::loadSpriteFramesWithFile(kGuideSheet, false);
    g.fingerPoint = centreOf(rect);
    auto layer = std::make_shared<GuideMaskLayer>();
    if (showFinger) {
        GuideMaskBuilder::addFinger(*layer);
        layer->finger()->setPosition(g.fingerPoint);
    }
    registerSwallowingHandler(*layer, [rect, callback = std::move(callback)](host::Vec2 point) {
        if (!rect.containsPoint(point)) return;
        if (!callback) {
            Log::info("callback is nil.......");
            return;
        }
        auto keep = callback;
        keep();
    });
    return layer;
}

void doRecordCurGuideId(const tables::RowPtr& row) {
    st();
    if (!row) return;
    int value = cellInt(row, "for_record");
    // A value still in flight counts as sent, so showing its step again sends no duplicate.
    if (value == 0 || value == g.lastRecorded) return;
    g.lastRecorded = value;
    std::uint64_t seq = ++g.recordSeq;
    requestUpdateGuideId(
        [generation = g_generation, seq, value](const std::string& reply) {
            onRecordReply(generation, seq, value, reply);
        },
        value);
}

void requestUpdateGuideId(std::function<void(const std::string&)> callback, int guideId) {
    auto& user = netmgr::getCurUserInfo();
    nlohmann::json body = {{"session", user.game_session},
                           {"character_id", user.character_ID},
                           {"user_id", user.gameUserID},
                           {"guide_id", guideId}};
    requesHttp(std::move(callback), netmgr::getHttpRequestUrl() + g_C2G_REQ_SET_GUIDE_ID, "post",
               tool::tableToJson(body));
}

bool processUpdateGuideId(const std::string& reply) {
    nlohmann::json j = decodeReply(reply);
    int result = j["result"].get<int>();
    if (result == 0) return true;
    smgr::processErrorMsg(result);
    return false;
}

void updateGuideIdToServer(int step) { doRecordCurGuideId(getGuideInfoById(step)); }

void smartResetGuideId() {
    int exp = player::getExp();
    int& cur = st().cur;
    struct Rule {
        int step, exp, next;
    };
    // A step and the experience that shows its battle was already fought; -1: the formation rule.
    static constexpr Rule kRules[] = {{1, 6, 8},    {15, -1, 20}, {20, 12, 25}, {25, 18, 29}, {34, 24, 38},
                                      {38, 30, 48}, {48, 36, 53}, {57, 42, 62}, {67, 36, 62}};
    for (const Rule& r : kRules) {
        if (cur != r.step) continue;
        bool fought = r.exp < 0 ? player::getBattleListCountByType(1) == 3 : exp == r.exp;
        if (fought) cur = r.next;
        return;
    }
    if (cur >= 300 && cur <= 399) cur = 400;
}

void setIsNewRole(bool flag) { st().newRole = flag; }
bool getIsNewRole() { return st().newRole; }

host::Rect getTapRect() { return st().tapRect; }
host::Vec2 getFingerPoint() { return st().fingerPoint; }
int getLastRecordId() { return st().lastRecorded; }

// --- Function unlocks ---

bool checkIsUnlock(int funcId, bool silent) {
    st();
    auto row = DB_unlock::getDataById(funcId);
    int level = player::getLevel();
    int limit = cellInt(row, "lvl_limit");
    if (row && level < limit) {
        if (!silent) smgr::OpenPopBar(std::to_string(limit) + "级解锁");
        return false;
    }
    return true;
}

void IniteUnlockedIdList() {
    st().unlocked.clear();
    int level = player::getLevel();
    int stage = dungeonMgr::getMaxSectionIdByChapterType(g_Dungeon_Difficulty_Normal);
    for (int id = 1; id <= 99; ++id) {
        auto row = DB_unlock::getDataById(id);
        if (!row) break;
        if (cellInt(row, "lvl_limit") <= level && cellInt(row, "section_limit") <= stage)
            g.unlocked.push_back(cellInt(row, "func_id"));
    }
}

void checkUnlock(bool recordOnly) {
    st();
    int level = player::getLevel();
    int stage = dungeonMgr::getMaxSectionIdByChapterType(g_Dungeon_Difficulty_Normal);
    auto isUnlocked = [](int funcId) {
        return std::find(g.unlocked.begin(), g.unlocked.end(), funcId) != g.unlocked.end();
    };
    tables::RowPtr newest;
    int count = static_cast<int>(DB_unlock::getdatalen());
    for (int id = 1; id <= count; ++id) {
        auto row = DB_unlock::getDataById(id);
        if (!row) break;
        bool qualifies = cellInt(row, "lvl_limit") <= level && cellInt(row, "section_limit") <= stage &&
                         cellInt(row, "is_need_pop") == 1 && !isUnlocked(cellInt(row, "func_id"));
        if (!qualifies) continue;
        if (recordOnly)
            updateGuideIdToServer(cellInt(row, "guide_id_start"));
        else
            newest = row;
    }
    if (recordOnly || !newest) return;
    int funcId = cellInt(newest, "func_id");
    doUnlock(funcId);
    g.unlocked.push_back(funcId);
    mainLayerMgr::refreshTipsView(funcId);
}

void doUnlock(int funcId) {
    st();
    auto row = DB_unlock::getDataById(funcId);
    if (!row || cellInt(row, "is_need_pop") != 1) return;
    if (std::find(g.unlocked.begin(), g.unlocked.end(), funcId) != g.unlocked.end()) return;
    smgr::closeAllUILayer();
    smgr::removeFightLayer();
    smgr::OpenUILayer(g_common_ui_unlockFunc, {funcId});
    setCurGuideId(cellInt(row, "guide_id_start"));
    doRecordCurGuideId(getGuideInfoById(g.cur));
}

const std::vector<int>& getUnlockedIdList() { return st().unlocked; }

}  // namespace guideMgr
