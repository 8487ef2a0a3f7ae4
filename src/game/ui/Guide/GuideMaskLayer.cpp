#include "game/ui/Guide/GuideMaskLayer.h"

#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Screen.h"
#include "host/Scale9Sprite.h"
#include "host/actions/Actions.h"

namespace {

using guideMgr::rowInt;
using guideMgr::rowText;

constexpr const char* kGuideSheet = "Image/Game/Guide/OutputYingdaoUI.plist";
constexpr const char* kDimmingImage = "Image/Game/Guide/ui_yindao_bd.png";
constexpr const char* kPortraitDir = "Image/Game/Guide/";
constexpr int kDefaultPos = -5000;

// What the overlay answers to, and the speaker its panel shows.
struct OverlayState {
    host::Vec2 fingerPoint;
    host::Rect tapRect;
    guideMgr::GuideCallback tapCallback;
    int shownSpeaker = 0;
};
OverlayState g;

host::Vec2 centreOf(const host::Rect& r) { return {r.getMidX(), r.getMidY()}; }

host::Vec2 defaultPanelPosition() { return {kit::visibleArea().size.width / 2, GuideMaskLayer::kPanelHeight / 2}; }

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
        if (!half.empty() && half != "nil") {
            auto portrait = host::Sprite::create(kPortraitDir + half);
            portrait->setAnchorPoint({0, 0});
            portrait->setPosition(0, 0);
            layer.panel_->addChild(portrait, 1);
            layer.portrait_ = portrait;
        }
        layer.name_->setString(speaker ? rowText(speaker, DB_career_resouse::col::name)
                                       : GuideMaskLayer::kDefaultSpeakerName);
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
        auto text = host::Label::createWithSystemFont(rowText(row, DB_guide::col::guider_text), "",
                                                      GuideMaskLayer::kTextFontSize, area, host::TextHAlignment::Left,
                                                      host::TextVAlignment::Top);
        text->setAnchorPoint({0.5f, 0.5f});
        text->setPosition(GuideMaskLayer::kPanelWidth / 2, area.height / 2 + 10);
        panel->addChild(text, 2);

        layer.addChild(panel, 2);
        layer.panel_ = panel;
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
    g.fingerPoint = centreOf(rect);

    auto layer = std::make_shared<GuideMaskLayer>();
    GuideMaskBuilder::addDimming(*layer);
    GuideMaskBuilder::addPanel(*layer, row);
    GuideMaskBuilder::addFinger(*layer);
    layer->finger()->setPosition(g.fingerPoint);
    layer->finger()->setVisible(!row || rowInt(row, DB_guide::col::arrow_show) != 0);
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

void resetOverlay() { g = OverlayState{}; }

}  // namespace guideMgr
