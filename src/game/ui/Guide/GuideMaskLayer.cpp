#include "game/ui/Guide/GuideMaskLayer.h"

#include <algorithm>
#include <functional>
#include <string>

#include "game/common/http.h"
#include "game/common/log.h"
#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Screen.h"
#include "host/Scale9Sprite.h"
#include "host/actions/Actions.h"
#include "host/ui/Widget.h"

namespace {

using guideMgr::rowInt;
using guideMgr::rowText;

constexpr const char* kGuideSheet = "Image/Game/Guide/OutputYingdaoUI.plist";
constexpr const char* kDimmingImage = "Image/Game/Guide/ui_yindao_bd.png";
constexpr const char* kPortraitDir = "Image/Game/Guide/";
constexpr int kDefaultPos = -5000;

// The speaker's portrait stands at the panel's left, rising a little above it; the name plate, the name
// and the line stand to its right, dark on the light page.
constexpr float kPortraitHeight = 196;
constexpr float kPortraitLeft = 8;
constexpr float kTextGap = 16;
constexpr float kTextLeftBare = 20;
constexpr float kNameTop = 10;
constexpr float kTextTop = 60;
constexpr host::Color4B kNameColour{20, 14, 8, 255};
constexpr host::Color4B kTextColour{58, 36, 18, 255};

// What the overlay answers to, the step it was placed for, and the speaker its panel shows.
struct OverlayState {
    host::Vec2 fingerPoint;
    host::Rect tapRect;
    guideMgr::GuideCallback tapCallback;
    int shownSpeaker = 0;
    int shownStep = 0;
    // How long the standing overlay has been unable to lead the player while nothing was awaited.
    float staleFor = 0;
};
OverlayState g;

host::Vec2 centreOf(const host::Rect& r) { return {r.getMidX(), r.getMidY()}; }

// The point the finger shows in the tap rectangle: its centre, or, where the top bar's plates cover the
// centre (a screen's widget just under the bar), the middle of the part below them.
host::Vec2 fingerPointIn(const host::Rect& r, int step) {
    host::Vec2 p = centreOf(r);
    auto row = guideMgr::getGuideInfoById(step);
    auto* scene = smgr::getCurScene();
    if (!row || !scene || rowInt(row, DB_guide::col::bg_tag) == g_common_ui_topmenu) return p;
    auto bar = scene->getChildByTag(g_common_ui_topmenu);
    if (!bar || !bar->isVisible()) return p;
    float below = r.getMaxY();
    std::function<void(const host::Node&)> walk = [&](const host::Node& n) {
        for (const auto& c : n.getChildren()) {
            if (!c->isVisible()) continue;
            if (dynamic_cast<const host::ui::Widget*>(c.get())) {
                host::Rect box = tool::getBoundingBoxInScreen(c.get(), false);
                if (box.size.width < kit::visibleArea().size.width / 2 && box.intersectsRect(r) &&
                    box.containsPoint({p.x, box.getMidY()}))
                    below = std::min(below, box.getMinY());
            }
            walk(*c);
        }
    };
    walk(*bar);
    if (below >= p.y || below <= r.getMinY() + 8) return p;
    return {p.x, (r.getMinY() + below) / 2};
}

host::Vec2 defaultPanelPosition() { return {kit::visibleArea().size.width / 2, GuideMaskLayer::kPanelHeight / 2}; }

}  // namespace

// Builds and updates the pieces of a GuideMaskLayer.
struct GuideMaskBuilder {
    static void leadStep(GuideMaskLayer& layer) { layer.leadsStep_ = true; }
    static void addFinger(GuideMaskLayer& layer) {
        auto finger = host::Node::create();
        auto ring = host::Sprite::createWithSpriteFrameName("ui_yd_fg.png");
        auto hand = host::Sprite::createWithSpriteFrameName("ui_yd_hand.png");
        // The ring is centred on the finger point; the hand points at it from the left.
        ring->setAnchorPoint({0.5f, 0.5f});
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
        auto area = kit::visibleArea();
        host::Size vis = area.size;
        dim->setAnchorPoint({0, 0});
        dim->setPosition(area.origin);
        if (art.width > 0 && art.height > 0) dim->setScale(vis.width / art.width, vis.height / art.height);
        layer.addChild(dim, 0);
        layer.dimming_ = dim;
    }

    static void showSpeaker(GuideMaskLayer& layer, const tables::RowPtr& speaker) {
        std::string half = speaker ? rowText(speaker, DB_career_resouse::col::half_career) : "nil";
        if (layer.portrait_) {
            layer.portrait_->removeFromParent();
            layer.portrait_.reset();
        }
        float textLeft = kTextLeftBare;
        if (!half.empty() && half != "nil") {
            auto portrait = host::Sprite::create(kPortraitDir + half);
            portrait->setAnchorPoint({0, 0});
            portrait->setPosition(kPortraitLeft, 0);
            if (float h = portrait->getContentSize().height; h > 0) portrait->setScale(kPortraitHeight / h);
            layer.panel_->addChild(portrait, 1);
            layer.portrait_ = portrait;
            textLeft = kPortraitLeft + portrait->getContentSize().width * portrait->getScaleX() + kTextGap;
        }
        // The plate, the name and the line start right of the portrait, so none of them covers it.
        layer.deco_->setPosition(textLeft - 8, GuideMaskLayer::kPanelHeight - 4);
        layer.name_->setPosition(textLeft + 8, GuideMaskLayer::kPanelHeight - kNameTop);
        layer.text_->setPosition(textLeft, GuideMaskLayer::kPanelHeight - kTextTop);
        layer.text_->setWidth(GuideMaskLayer::kPanelWidth - textLeft - kTextLeftBare);
        layer.name_->setString(speaker ? rowText(speaker, DB_career_resouse::col::name)
                                       : GuideMaskLayer::kDefaultSpeakerName);
    }

    // The panel moves to the top of the screen when the finger would stand under it or its portrait.
    static void keepPanelClearOfFinger(GuideMaskLayer& layer) {
        if (!layer.panel_ || !layer.panel_->isVisible() || !layer.finger_ || !layer.finger_->isVisible()) return;
        auto area = kit::visibleArea();
        auto covers = [&] {
            return tool::getBoundingBoxInScreen(layer.panel_.get(), false).containsPoint(g.fingerPoint) ||
                   (layer.portrait_ &&
                    tool::getBoundingBoxInScreen(layer.portrait_.get(), false).containsPoint(g.fingerPoint));
        };
        if (!covers()) return;
        float overhang = layer.portrait_ ? std::max(0.0f, kPortraitHeight - GuideMaskLayer::kPanelHeight) : 0;
        layer.panel_->setPositionY(area.origin.y + area.size.height - GuideMaskLayer::kPanelHeight / 2 - overhang);
        if (covers()) layer.panel_->setPositionY(defaultPanelPosition().y);
    }

    static void addPanel(GuideMaskLayer& layer, const tables::RowPtr& row) {
        auto panel = host::Scale9Sprite::createWithSpriteFrameName("ui_yindao_dhbd.png");
        panel->setPreferredSize({GuideMaskLayer::kPanelWidth, GuideMaskLayer::kPanelHeight});
        panel->setAnchorPoint({0.5f, 0.5f});
        panel->setPosition(defaultPanelPosition());
        auto deco = host::Sprite::createWithSpriteFrameName("ui_yindao_dhbd2.png");
        deco->setAnchorPoint({0, 1});
        panel->addChild(deco, 0);

        auto name = host::Label::createWithSystemFont("", "", GuideMaskLayer::kNameFontSize);
        name->setAnchorPoint({0, 1});
        name->setTextColor(kNameColour);
        panel->addChild(name, 2);

        host::Size area{GuideMaskLayer::kPanelWidth - 40, GuideMaskLayer::kPanelHeight - 80};
        auto text = host::Label::createWithSystemFont(rowText(row, DB_guide::col::guider_text), "",
                                                      GuideMaskLayer::kTextFontSize, area, host::TextHAlignment::Left,
                                                      host::TextVAlignment::Top);
        text->setAnchorPoint({0, 1});
        text->setTextColor(kTextColour);
        panel->addChild(text, 2);

        layer.addChild(panel, 2);
        layer.panel_ = panel;
        layer.deco_ = deco;
        layer.name_ = name;
        layer.text_ = text;

        int speakerId = rowInt(row, DB_guide::col::guider_career_id);
        showSpeaker(layer, DB_career_resouse::getDataById(speakerId));
        g.shownSpeaker = speakerId;

        bool shown = row && rowInt(row, DB_guide::col::guider_show) != 0;
        panel->setVisible(shown);
        layer.dimming_->setVisible(shown);
    }

    static void updatePanel(GuideMaskLayer& layer, const tables::RowPtr& row) {
        if (!layer.panel_) return;
        host::Vec2 def = defaultPanelPosition();
        int x = rowInt(row, DB_guide::col::guider_posx);
        int y = rowInt(row, DB_guide::col::guider_posy);
        layer.panel_->setPosition(x == kDefaultPos ? def.x : static_cast<float>(x),
                                  y == kDefaultPos ? def.y : static_cast<float>(y));
        int speakerId = rowInt(row, DB_guide::col::guider_career_id);
        if (speakerId != g.shownSpeaker) {
            if (auto speaker = DB_career_resouse::getDataById(speakerId)) {
                showSpeaker(layer, speaker);
                g.shownSpeaker = speakerId;
            }
        }
        bool shown = rowInt(row, DB_guide::col::guider_show) != 0;
        layer.panel_->setVisible(shown);
        if (layer.dimming_) layer.dimming_->setVisible(shown);
        if (shown) layer.text_->setString(rowText(row, DB_guide::col::guider_text));
    }

    static void updateFinger(GuideMaskLayer& layer, const tables::RowPtr& row) {
        if (!layer.finger_) return;
        layer.finger_->setPosition(g.fingerPoint);
        layer.finger_->setVisible(rowInt(row, DB_guide::col::arrow_show) != 0);
        keepPanelClearOfFinger(layer);
    }
};

namespace guideMgr {
namespace {

// The guide overlay's touches: every one is swallowed; one that begins inside the tap rectangle
// runs the manager's current tap callback.
void onGuideTouchBegan(host::Vec2 point) {
    if (!g.tapRect.containsPoint(point)) return;
    if (!g.tapCallback) {
        Log::warn("callback is nil.......");
        return;
    }
    // The callback may replace itself (resetMaskLayer) or remove the overlay.
    GuideCallback callback = g.tapCallback;
    callback();
}

constexpr const char* kWatchKey = "guideWatch";
// How long a standing overlay that cannot lead the player waits (for its screen's reply or animation)
// before it lets go.
constexpr float kPatience = 2.5f;

// Whether the player is waiting for something the next step's screen needs, or is busy with a layer that
// stands above the tutorial: the overlay is not judged meanwhile.
bool playerBusy() {
    if (eventmgr::queueSize() > 0 || httpTransport().inFlight()) return true;
    auto* scene = smgr::getCurScene();
    if (!scene) return true;
    bool fighting = false, result = false;
    for (const auto& child : scene->getChildren()) {
        int tag = child->getTag();
        if (tag == g_fight_bg_layer) fighting = true;
        if (tag == g_fight_resultWin_layer || tag == g_fight_resultLose_layer) result = true;
        switch (tag) {
            case g_common_waiting:
            case g_common_ui_loading:
            case g_common_reconnect:
            case g_common_ui_levelUp:
            case g_common_ui_starUp:
            case g_common_ui_unlockFunc:
            case g_common_ui_itemInfo:
            case g_common_ui_addNewFellow:
            case g_common_ui_drama:
            case g_common_ui_startDrama:
            case g_common_ui_dungeonDrama: return true;
            default: break;
        }
    }
    return fighting && !result;
}

// Whether the screen a step names stands in the scene (the main scene's parts always do; a step naming no
// layer runs wherever it is shown).
bool stepScreenStands(const tables::RowPtr& row) {
    int bgTag = rowInt(row, DB_guide::col::bg_tag);
    auto* scene = smgr::getCurScene();
    return bgTag == 0 || bgTag == g_main_ui_homeLayer || bgTag == g_main_ui_menu || bgTag == g_common_ui_topmenu ||
           (scene && scene->getChildByTag(bgTag));
}

// Why the overlay can no longer lead the player; empty while it can. moveOn: the step's screen stands
// but cannot show it (it found no widget for the step and pointed at the whole screen, or the pointer
// stands off screen), so the chain goes past its steps there.
std::string cannotLead(bool& moveOn) {
    moveOn = false;
    int cur = getCurGuideId();
    auto row = getGuideInfoById(cur);
    if (!row) return "the chain has ended";
    if (cur != g.shownStep) return "its screen did not show it";
    if (rowInt(row, DB_guide::col::arrow_show) == 0) return {};
    // The screen that placed it has gone (its callback with it): only the step's screen can lead on.
    if (!stepScreenStands(row)) return "its screen has gone";
    moveOn = true;
    host::Rect screen = kit::visibleArea().rect();
    if (!screen.containsPoint(g.fingerPoint)) return "the pointer is off screen";
    if (rowInt(row, DB_guide::col::widget_tag) != 0 && g.tapRect == screen) return "its widget is not there";
    return {};
}

// Each frame: an overlay that cannot lead the player lets go once it has waited long enough; one its
// screen keeps out of sight (until its own entrance ends) comes back into sight.
void watch(const std::weak_ptr<host::Node>& weak, float dt) {
    auto overlay = weak.lock();
    if (!overlay || overlay->getParent() == nullptr) return;
    if (playerBusy()) {
        g.staleFor = 0;
        return;
    }
    bool outOfSight = overlay->getPosition() != host::Vec2{} || !overlay->isVisible();
    bool moveOn = false;
    std::string why = outOfSight ? "out of sight" : cannotLead(moveOn);
    if (why.empty()) {
        g.staleFor = 0;
        return;
    }
    if ((g.staleFor += dt) < kPatience) return;
    g.staleFor = 0;
    if (outOfSight) {
        overlay->setPosition(0, 0);
        overlay->setVisible(true);
        return;
    }
    int cur = getCurGuideId();
    if (!moveOn) {
        // The current step's screen may stand and show it now; otherwise the player goes free and the
        // step waits for its screen to open.
        doLayerGuide(cur);
        if (smgr::checkGuiderLayerExist() && g.shownStep == cur) return;
    }
    letGo(cur, why, moveOn);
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

}  // namespace

host::LayerPtr createMaskLayer(int step, const host::Rect& rect, GuideCallback callback) {
    rmgr::loadSpriteFramesWithFile(kGuideSheet, false);
    auto row = getGuideInfoById(step);
    g.tapCallback = std::move(callback);
    g.tapRect = rect;
    g.fingerPoint = fingerPointIn(rect, step);

    g.shownStep = step;
    g.staleFor = 0;

    auto layer = std::make_shared<GuideMaskLayer>();
    GuideMaskBuilder::leadStep(*layer);
    GuideMaskBuilder::addDimming(*layer);
    GuideMaskBuilder::addPanel(*layer, row);
    GuideMaskBuilder::addFinger(*layer);
    layer->finger()->setPosition(g.fingerPoint);
    layer->finger()->setVisible(!row || rowInt(row, DB_guide::col::arrow_show) != 0);
    GuideMaskBuilder::keepPanelClearOfFinger(*layer);
    doRecordCurGuideId(row);
    registerSwallowingHandler(*layer, onGuideTouchBegan);
    std::weak_ptr<host::Node> weak = layer;
    layer->schedule([weak](float dt) { watch(weak, dt); }, 0, kWatchKey);
    return layer;
}

void resetMaskLayer(int step, const host::Rect& rect, GuideCallback callback) {
    auto row = getGuideInfoById(step);
    g.tapRect = rect;
    g.fingerPoint = fingerPointIn(rect, step);
    if (row && smgr::checkGuiderLayerExist()) {
        if (auto layer = std::dynamic_pointer_cast<GuideMaskLayer>(smgr::getUILayerByLayerId(g_common_ui_guide))) {
            GuideMaskBuilder::updatePanel(*layer, row);
            GuideMaskBuilder::updateFinger(*layer, row);
        }
        g.tapCallback = std::move(callback);
        g.shownStep = step;
        g.staleFor = 0;
    }
    doRecordCurGuideId(row);
}

void showMaskLayer(int step, const host::Rect& rect, GuideCallback callback) {
    // A bare overlay (the battle's transformation pointer) answers only its own rectangle, so a step's
    // overlay takes its place rather than moving it.
    auto standing = std::dynamic_pointer_cast<GuideMaskLayer>(smgr::getUILayerByLayerId(g_common_ui_guide));
    if (standing && standing->leadsStep())
        resetMaskLayer(step, rect, std::move(callback));
    else
        smgr::addGuideLayer(createMaskLayer(step, rect, std::move(callback)));
}

host::LayerPtr createNormalMaskLayer(const host::Rect& rect, GuideCallback callback, bool showFinger) {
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
            Log::warn("callback is nil.......");
            return;
        }
        auto keep = callback;
        keep();
    });
    return layer;
}

host::Rect getTapRect() { return g.tapRect; }
host::Vec2 getFingerPoint() { return g.fingerPoint; }
int getShownStep() { return g.shownStep; }

void resetOverlay() { g = OverlayState{}; }

}  // namespace guideMgr
