/*
 * Builds the whole cut-scene in the constructor and then lets it run by itself. Each DB_drama
 * picture and caption becomes a node with one action: its timeline, then a callback, then its own
 * removal. The callbacks count down picturesLeft_ and captionsLeft_; the last caption starts the
 * battle and the last picture closes the layer, independently of each other. skip() cuts across
 * both by stopping the nodes kept in entries_ and going to the main scene.
 */
#include "game/ui/Drama/StartDramaLayer.h"

#include "game/common/cookie.h"
#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/fight/fightManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/Label.h"
#include "host/LayerColor.h"
#include "host/actions/Actions.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/TouchGroup.h"

namespace {
using host::ui::TextureResType;
constexpr const char* kCookieSection = "StartDrama_Flag";
constexpr const char* kCookieKey = "new_account";

// Turns one table action into an engine action, or null for a type outside 1 to 6, which
// timeline() leaves out. single tells whether the action is alone in its step; a move that shares
// its step uses its own offsets and time even when panBy is given.
host::FiniteTimeActionPtr actionOf(const tables::DramaAction& a, const host::Vec2* panBy, bool single) {
    auto t = float(a.nTime);
    switch (int(a.actionType)) {
        case 1:
            // The first picture pans over its whole height, whatever its move says.
            if (panBy && single) return host::MoveBy::create(startDramaLayer::kFirstPanSeconds, *panBy);
            return host::MoveBy::create(t, {float(a.nMovePosX), float(a.nMovePosY)});
        case 2: return host::ScaleTo::create(t, float(a.nScale));
        case 3: return host::DelayTime::create(t);
        case 4: return host::Show::create();
        // The clamp comes before the cast because a value outside 0 to 255 does not fit the byte:
        // 300 becomes 255 and -5 becomes 0.
        case 5: return host::FadeTo::create(t, std::uint8_t(std::clamp(a.nOpacity, 0.0, 255.0)));
        case 6: return host::Hide::create();
        default: return nullptr;
    }
}
}  // namespace

// Steps run one after another, and the actions inside a step run together. A step with a 2 second
// move and a 3 second fade therefore lasts 3 seconds before the next begins.
host::FiniteTimeActionPtr startDramaLayer::timeline(const tables::DramaTimeline& steps, const host::Vec2* panBy) {
    std::vector<host::FiniteTimeActionPtr> seq;
    for (const auto& step : steps) {
        std::vector<host::FiniteTimeActionPtr> together;
        for (const auto& a : step)
            if (auto made = actionOf(a, panBy, step.size() == 1)) together.push_back(made);
        // A step that made no action is dropped, so it adds no pause to the sequence.
        if (together.empty()) continue;
        seq.push_back(together.size() == 1 ? together.front() : host::Spawn::create(together));
    }
    if (seq.empty()) return nullptr;
    return seq.size() == 1 ? seq.front() : host::Sequence::create(seq);
}

startDramaLayer::startDramaLayer() {
    setName("startDramaLayer");
    auto area = kit::visibleArea();
    host::Vec2 c = area.centre();
    // Pictures, then the bars, then the captions, each above the earlier ones.
    int pictures = int(DB_drama::getDramaCount());
    for (int i = 1; i <= pictures; ++i) {
        auto info = DB_drama::getDramaInfoWithId(i);
        // Ids run from 1 to the count, and a gap is passed over without being counted in
        // picturesLeft_.
        if (!info) continue;
        host::NodePtr node;
        host::Vec2 pan;
        if (info->BgResPath && !info->BgResPath->str().empty()) {
            auto pic = host::ui::ImageView::create(info->BgResPath->str());
            float h = pic->getContentSize().height;
            // Type 0 is centred on the screen, and its nPosY is not used. Other types stand with
            // their lower edge nPosY above the bottom of the area, at scale 1: a picture 1600 high
            // with nPosY 0 has its centre 800 above the bottom.
            if (info->nType == 0)
                pic->setPosition(c.x + float(info->nPosX), c.y);
            else
                pic->setPosition(c.x + float(info->nPosX), area.origin.y + h / 2 + float(info->nPosY));
            // The distance is the part of the picture that does not fit: 1600 high on an area 1136
            // high moves down by 464, which brings its top edge to the top of the screen if it
            // started at the bottom.
            pan = {0, -(h - area.size.height)};
            node = pic;
        } else {
            // An entry without a picture path is a plain full-screen colour, black for type 1 and
            // white otherwise. Its pan stays zero.
            host::Color4B colour = info->nType == 1 ? host::Color4B{0, 0, 0, 255} : host::Color4B{255, 255, 255, 255};
            colour.a = std::uint8_t(std::clamp(info->nOpacity, 0.0, 255.0));
            auto layer = host::LayerColor::create(colour, area.size.width, area.size.height);
            layer->setPosition(area.origin);
            node = layer;
        }
        node->setTag(kPictureBase + i);
        node->setVisible(false);
        node->setScale(float(info->nScale));
        node->setOpacity(std::uint8_t(std::clamp(info->nOpacity, 0.0, 255.0)));
        addChild(node, i);
        // Kept so that skip() can reach the node; the reference outlasts the node's removal from
        // the layer.
        entries_.push_back(node);
        auto steps = timeline(info->ActionList, info->Id == 1 ? &pan : nullptr);
        ++picturesLeft_;
        // An entry whose timeline is null still runs this ending, so it counts down at once.
        // Otherwise its share of the counter would never be released and the layer would not
        // close.
        auto end =
            host::Sequence::create(host::CallFunc::create([this] { pictureEnded(); }), host::RemoveSelf::create());
        node->runAction(steps ? host::Sequence::create(steps, end)
                              : std::static_pointer_cast<host::FiniteTimeAction>(end));
    }
    auto top = host::LayerColor::create({0, 0, 0, 255}, area.size.width, 40);
    top->setPosition(area.origin.x, area.origin.y + area.size.height - 40);
    addChild(top, 100, kTopBarTag);
    auto bottom = host::LayerColor::create({0, 0, 0, 255}, area.size.width, 80);
    bottom->setPosition(area.origin);
    addChild(bottom, 100, kBottomBarTag);
    int captions = int(DB_drama::getDramaTextCount());
    for (int i = 1; i <= captions; ++i) {
        auto text = DB_drama::getDramaTextWithId(i);
        if (!text) continue;
        auto label = host::Label::createWithSystemFont(text->TextContent.str(), "", 30);
        label->setTag(kCaptionBase + i);
        // Type 0 captions stand in the middle of the screen, the others 60 above the bottom,
        // within the 80 high lower bar. Their higher z order keeps them visible over it.
        label->setPosition(text->nType == 0 ? c : host::Vec2{c.x, area.origin.y + 60});
        label->setVisible(false);
        label->setOpacity(std::uint8_t(std::clamp(text->nOpacity, 0.0, 255.0)));
        addChild(label, 200 + i);
        entries_.push_back(label);
        ++captionsLeft_;
        auto steps = timeline(text->TextActionList);
        auto end =
            host::Sequence::create(host::CallFunc::create([this] { captionEnded(); }), host::RemoveSelf::create());
        label->runAction(steps ? host::Sequence::create(steps, end)
                               : std::static_pointer_cast<host::FiniteTimeAction>(end));
    }
    // The cookie is written while the first showing is being built, not when it finishes, so a
    // first showing that is broken off still counts.
    if (tool::readCookie(kCookieSection, kCookieKey)) {
        // One step ahead of the layer's own handler in priority, so that the button gets its touch
        // before that handler claims everything.
        auto group = host::ui::TouchGroup::create(LayerPriority::NOMAL_POPUI_PRIORITY - 1);
        addChild(group, 400);
        auto b = host::ui::Button::create("ui_jqtg_bt.png", "", "", TextureResType::PLIST);
        b->setTag(kSkipButtonTag);
        host::Size s = b->getContentSize();
        b->setPosition(
            {area.origin.x + area.size.width - 20 - s.width / 2, area.origin.y + area.size.height - 20 - s.height / 2});
        kit::readableCaptions(b);
        kit::pressable(
            b, [this] { skip(); }, nullptr);
        group->addWidget(b);
    } else {
        tool::writeCookie(kCookieSection, kCookieKey, "1");
    }
    // Outside the skip button, touches do nothing while the cut-scene plays.
    registerScriptTouchHandler([](host::TouchPhase, host::Vec2) { return true; }, LayerPriority::NOMAL_POPUI_PRIORITY,
                               true);
    setTouchEnabled(true);
}

// Works once; later calls return at the flag, which also keeps both end callbacks from acting. The
// timelines are stopped before the scene change begins.
void startDramaLayer::skip() {
    if (skipped_) return;
    skipped_ = true;
    // Every timeline stops where it stands: no caption's end can start the opening battle while the
    // main scene loads, and no picture's end takes the layer away half way.
    for (auto& n : entries_) n->stopAllActions();
    if (battleStarted_) fightMgr::SkipDrama();  // the battle under the pictures stops too
    smgr::enterMainScene();
}

// With three pictures the counter goes 2, 1, 0, and only the last closes the layer. The pictures
// may end in any order.
void startDramaLayer::pictureEnded() {
    if (--picturesLeft_ > 0 || skipped_) return;
    auto self = shared_from_this();  // the action running this goes with the layer
    close();
}

// The layer stays open here: the battle starts beneath whatever pictures are still playing.
// battleStarted_ is set first, so that skip() knows there is a battle to stop.
void startDramaLayer::captionEnded() {
    if (--captionsLeft_ > 0 || skipped_ || battleStarted_) return;
    battleStarted_ = true;
    smgr::initDramaFight();
}
