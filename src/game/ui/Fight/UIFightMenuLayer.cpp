/*
 * Runs the battle's controls: portraits that ask for a transformation, the switch between
 * automatic and manual fighting, the wave bar, the round text, the cut-ins and the way out. A
 * touch on a portrait goes through onWidgetTouch to iconClickEvent, which queues the fighter with
 * fightMgr and then redraws the portraits from the fighters' states; the battle answers through
 * the events in kEvents. A position's look in iconStateList_, its touch flag, click effect and
 * queue marker belong together and must be changed together. Cut-ins play on effectLayer_, and
 * their callbacks dispatch the events that carry the battle on.
 */
#include "game/ui/Fight/UIFightMenuLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/base/player.h"
#include "game/base/role.h"
#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/fight/fightManager.h"
#include "game/mgr/animationManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/state/stateDefine.h"
#include "game/ui/Fight/fightMenuView.h"
#include "game/ui/kit/Buttons.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/Sprite.h"
#include "host/SpriteFrameCache.h"
#include "host/actions/Actions.h"

namespace {

using host::ui::TextureResType;
namespace view = fightMenuView;

// Shared by all instances, so the static portraitsHidden can answer without one. It also makes a
// queue marker added during a cut-in start out hidden.
bool g_portraitsHidden = false;

// Guide steps whose first clickable portrait pauses the battle under a tutorial mask.
constexpr int kTransformGuideSteps[] = {92, 112};

// Orders on the root widget. The queue markers are the portraits' siblings, not their children, so
// they need an order of their own above them; the way out lies over everything else there.
constexpr int kPortraitZ = 0, kMarkerZ = 10, kTopZ = 20, kWayOutZ = 30;

// The events the controls follow, in the order they register.
constexpr int kEvents[] = {
    g_Event_ActiveTransform,        g_Event_PlayTransform_Ani,    g_Event_Add_Transform_Avater_UI,
    g_Event_FightRole_Enter,        g_Event_Play_Fight_Start_Ani, g_Event_Reset_After_Transform_UI,
    g_Event_Cancel_Active_State_UI, g_Event_Review_Fight,         g_Event_Modify_Next_RoundUI,
    g_Event_Board_Enter_Ani,        g_Event_Remove_Enter_Ani,     g_Event_Fight_Result_Refused};

// A missing row gives an empty name, which hasFrame and buildPortrait take as no image.
std::string cell(const tables::RowPtr& row, const DB_career_resouse::Column& column) {
    return row ? std::string((*row)[column].text()) : std::string();
}
bool hasFrame(const std::string& name) {
    return !name.empty() && host::SpriteFrameCache::getInstance().getSpriteFrameByName(name) != nullptr;
}

host::Sprite* spriteOf(host::Node* n) { return dynamic_cast<host::Sprite*>(n); }
// A sprite of the controls, placed by its centre.
host::SpritePtr frameSprite(const char* frame) {
    auto s = host::Sprite::createWithSpriteFrameName(frame);
    s->setAnchorPoint({0.5f, 0.5f});
    return s;
}
void drawGray(host::Node* n, bool gray) {
    // A node that is not a sprite, null included, is passed over, so callers need not check the
    // renderer.
    if (auto* s = spriteOf(n)) gray ? tool::spriteToGray(s) : tool::spriteToColor(s);
}
host::ui::ImageView* characterOf(host::ui::ImageView* portrait) {
    return portrait ? dynamic_cast<host::ui::ImageView*>(portrait->getChildByTag(UIFightMenu::kCharacterTag).get())
                    : nullptr;
}
void characterInColour(host::ui::ImageView* portrait) {
    if (auto* c = characterOf(portrait)) drawGray(c->getRenderer(), false);
}
// Shows another frame on a character image, keeping its gray drawing.
void showCharacter(host::ui::ImageView& image, const std::string& frame);

// The character image fits inside the frame, keeping its proportions.
void fitCharacter(host::ui::ImageView& image) {
    host::Size s = image.getRenderer() ? image.getRenderer()->getContentSize() : host::Size{};
    float inner = view::kPortraitSize - 12;
    // An image without a size is left as it is; dividing by it would give no usable scale.
    if (s.width <= 0 || s.height <= 0) return;
    // The smaller ratio makes both sides fit: with an inner size of 100, an image of 200 by 50
    // gives 0.5 and 2, so it is drawn at 100 by 25.
    float k = std::min(inner / s.width, inner / s.height);
    image.setScale(k);
}

void showCharacter(host::ui::ImageView& image, const std::string& frame) {
    auto* before = spriteOf(image.getRenderer());
    // The gray state is read before the new frame is loaded and then applied to the renderer the
    // image has afterwards, so a grayed portrait stays gray under a new picture.
    bool gray = before && before->isGray();
    image.loadTexture(frame, TextureResType::PLIST);
    fitCharacter(image);
    drawGray(image.getRenderer(), gray);
}

}  // namespace

bool UIFightMenu::portraitsHidden() { return g_portraitsHidden; }

UIFightMenu::UIFightMenu() {
    setName("UIFightMenu");
    // The flag outlives the controls, so one left set when a battle ended during a cut-in must not
    // carry over into this one.
    g_portraitsHidden = false;
    bGuideTrans_ = false;
    iconStateList_.fill(view::kIdle);
    listenToBattle();
    // Nothing beneath the controls reacts to a touch; the widgets take theirs first.
    swallowAllTouches(LayerPriority::FIGHT_PRIORITY);

    group_ = host::ui::TouchGroup::create(LayerPriority::FIGHT_PRIORITY);
    addChild(group_);
    // The count is taken over the whole side and handed to each portrait for its placing, while
    // the position decides which fighter it shows.
    int count = fightMgr::GetLeftOrRightRoleCount(true);
    // Every own position: a hole in the formation hides no later fighter.
    for (int pos = 1; pos <= 6; ++pos)
        if (fightMgr::GetFightRoleByRolePos(pos)) buildPortrait(pos, count);
    // The scripted battle gets no switch, so auto_ and manual_ stay empty there.
    if (dungeonMgr::getDungeonType() != g_Dungeon_Type_Drama) buildToggle();
    // Added after the widgets, so the cut-ins are drawn over the controls.
    effectLayer_ = host::Node::create();
    addChild(effectLayer_);
    buildProgress();
}

void UIFightMenu::listenToBattle() {
    // The handlers hold a bare this, so they must be gone before the controls are. onExit
    // unregisters the ids in kEvents, and an event added here has to be added there too.
    auto on = [this](int id, std::function<void(const EventArgs&)> fn) {
        eventmgr::registerEvent(id, this, std::move(fn));
    };
    on(g_Event_ActiveTransform, [this](const EventArgs& a) {
        for (int pos : eventArg<std::vector<int>>(a, 0)) {
            auto* p = portrait(pos);
            // Only an idle portrait is lit; one that is already clickable or queued keeps its
            // look.
            if (p && iconState(pos) == view::kIdle) makeClickable(*p, pos);
        }
    });
    on(g_Event_PlayTransform_Ani, [this](const EventArgs& a) { playTransformCutIn(eventArg<int>(a, 0)); });
    on(g_Event_Add_Transform_Avater_UI, [this](const EventArgs& a) {
        auto role = fightMgr::GetFightRoleByRoleId(eventArg<int>(a, 0));
        if (!role) return;
        int pos = role->getCurPos();
        std::string frame = cell(role->resouseData, DB_career_resouse::col::change_icon_character_path);
        // If the transformed picture is not among the loaded frames the old one stays, but the
        // queue marker goes in either case.
        if (auto* c = characterOf(portrait(pos)); c && hasFrame(frame)) showCharacter(*c, frame);
        removePreTransformView(pos);
    });
    on(g_Event_FightRole_Enter, [this](const EventArgs&) { updateProgress(); });
    on(g_Event_Play_Fight_Start_Ani, [this](const EventArgs&) {
        fightCutIns::playStartBanner(effectLayer_, [] { eventmgr::dispatchEvent(g_Event_Start_Fight, 0.5); });
    });
    on(g_Event_Reset_After_Transform_UI, [this](const EventArgs&) {
        // Undoes the hiding from playTransformCutIn: later markers start visible again, and the
        // existing portraits and markers are shown.
        g_portraitsHidden = false;
        hideAllWidgets(true);
    });
    on(g_Event_Cancel_Active_State_UI, [this](const EventArgs& a) {
        auto role = fightMgr::GetFightRoleByRoleId(eventArg<int>(a, 0));
        if (!role) return;
        int pos = role->getCurPos();
        int state = role->getCurRoleState();
        // The fighter's state tells whether an effect or marker may be on show; the portrait goes
        // gray whatever that state is.
        if (state == g_State_Can_Transform || state == g_State_Transform_Pre) {
            removeClickEffect(pos);
            removePreTransformView(pos);
        }
        RoleIconToGray(pos);
    });
    on(g_Event_Review_Fight, [this](const EventArgs&) { reviewFightView(); });
    on(g_Event_Modify_Next_RoundUI, [this](const EventArgs& a) {
        // The handlers are registered before buildProgress makes the label, hence the test.
        if (round_) round_->setString(view::roundText(eventArg<int>(a, 0)));
    });
    on(g_Event_Board_Enter_Ani, [this](const EventArgs&) {
        // The first callback asks the battlefield for the next enemies; once they are in place it
        // answers with g_Event_Remove_Enter_Ani, which reaches waveChange_ as removalAsked. The
        // second callback sends the new wave in.
        waveChange_.play(
            effectLayer_, [] { eventmgr::dispatchEvent(g_Event_Next_Fight_Session, 0); },
            [] { eventmgr::dispatchEvent(g_Event_FightRole_Enter, 0); });
    });
    on(g_Event_Remove_Enter_Ani, [this](const EventArgs&) { waveChange_.removalAsked(); });
    on(g_Event_Fight_Result_Refused, [this](const EventArgs&) { showWayOut(); });
}

void UIFightMenu::onExit() {
    for (int id : kEvents) eventmgr::unregisterEvent(id, this);
    host::Layer::onExit();
}

// --- Building ---

void UIFightMenu::buildPortrait(int pos, int count) {
    // Must be called only for a position that holds a fighter, as the role is used without a test.
    auto role = fightMgr::GetFightRoleByRolePos(pos);
    auto frame = host::ui::ImageView::create();
    // The tag is the position: portrait() finds the frame by it, and onWidgetTouch passes it to
    // iconClickEvent.
    frame->setTag(pos);
    if (auto evo = DB_evolution::getDataById(role->fightData.nEvoLevel))
        frame->loadTexture("ui_txk_" + std::to_string((*evo)[DB_evolution::col::quality].integer()) + ".png",
                           TextureResType::PLIST);
    // With this off, the size set next holds whatever the loaded texture measures, and the inner
    // parts are placed by that fixed size.
    frame->ignoreContentAdaptWithSize(false);
    frame->setSize({view::kPortraitSize, view::kPortraitSize});
    host::Size size = frame->getSize();

    std::string character = cell(role->resouseData, DB_career_resouse::col::icon_character_path);
    auto image = host::ui::ImageView::create();
    image->setTag(kCharacterTag);
    if (!character.empty()) image->loadTexture(character, TextureResType::PLIST);
    fitCharacter(*image);
    image->setPosition(size.width / 2, size.height / 2);
    frame->addChild(image, 1);
    // Stars from the bottom right corner leftwards, the first on top.
    for (int i = 1; i <= role->fightData.nStarLevel; ++i) {
        auto star = host::Sprite::createWithSpriteFrameName("ui_txk_xxx.png");
        star->setAnchorPoint({1, 0});
        star->setPosition(view::starCorner(i, size));
        // Star 1 gets order 19, star 2 gets 18 and so on. RoleIconToGray recognises the stars by
        // these tags.
        frame->addChild(star, 20 - i, kStarBase + i);
    }
    frame->setPosition(view::portraitCentre(pos, count, size.width, size.height, kit::visibleArea().size.width) +
                       kit::visibleArea().origin);
    listen(frame);
    // A portrait takes no touch until makeClickable turns it on.
    frame->setTouchEnabled(false);
    root()->addChild(frame, kPortraitZ, pos);
}

void UIFightMenu::buildToggle() {
    auto area = kit::visibleArea();
    auto make = [&](int tag, const char* normal, const char* pressed, const char* disabled) {
        auto b = host::ui::Button::create(normal, pressed, disabled, TextureResType::PLIST);
        b->setTag(tag);
        b->setPosition(area.at(1, 1) + host::Vec2(-70, -56));
        listen(b);
        root()->addChild(b, kTopZ, tag);
        return b;
    };
    auto_ = make(kAutoTag, "button_zhandou_auto.png", "button_zhandou_auto2.png", "button_zhandou_auto2.png");
    manual_ =
        make(kManualTag, "button_zhandou_shoudong.png", "button_zhandou_shoudong2.png", "button_zhandou_shoudong.png");
    // Both buttons lie on the same spot and one is shown at a time. The one on show names the mode
    // a press leads to: the manual button during automatic fighting, the auto button otherwise.
    bool automatic = fightMgr::getGlobalAutoFight();
    kit::setShown(manual_, automatic);
    kit::setShown(auto_, !automatic);
}

void UIFightMenu::buildProgress() {
    auto area = kit::visibleArea();
    auto bar = frameSprite("zd_jincheng_a.png");
    bar->setPosition(area.at(0.5f, 1) + host::Vec2(0, -34));
    root()->addChild(bar, kTopZ, kBarTag);
    // Children of the bar are placed from its corner, so the fill, the dots and the marker are all
    // measured from this middle point.
    host::Vec2 middle(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
    auto fill = frameSprite("zd_jincheng_b.png");
    fill->setPosition(middle);
    bar->addChild(fill, 0, kBarFillTag);
    auto dots = view::waveDotOffsets(fightMgr::GetCurTotalWave());
    for (std::size_t i = 0; i < dots.size(); ++i) {
        bool last = i + 1 == dots.size();
        auto dot = frameSprite(last ? "zd_jincheng_dd02.png" : "zd_jincheng_dd01.png");
        dot->setPosition(middle + host::Vec2(dots[i], last ? 9.0f : 4.0f));
        bar->addChild(dot, 1, kDotBase + int(i));
    }
    marker_ = frameSprite("zd_ydbj.png");
    marker_->setPosition(middle + host::Vec2(view::kMarkerStart, 15));
    bar->addChild(marker_, 2, kWaveMarkerTag);

    auto plate = frameSprite("zdhh_db.png");
    // The bar is placed by its centre, so half its height, half the plate's height and a gap of 4
    // separate the centres: a bar 40 high and a plate 30 high lie 39 apart.
    plate->setPosition(bar->getPosition() + host::Vec2(0, -middle.y - plate->getContentSize().height / 2 - 4));
    root()->addChild(plate, kTopZ, kRoundPlateTag);
    round_ = host::ui::Text::create(view::roundText(0), "", 20);
    round_->setTag(kRoundLabelTag);
    round_->setPosition(plate->getPosition());
    root()->addChild(round_, kTopZ + 1);
}

// --- Touches ---

void UIFightMenu::onWidgetTouch(host::ui::Widget* w, host::ui::TouchEventType type) {
    int tag = w->getTag();
    // A portrait reacts as soon as it is touched, without waiting for the release, and only in
    // manual fighting.
    if (type == host::ui::TouchEventType::BEGAN && !fightMgr::getIsAutoFight()) iconClickEvent(tag);
    // From here on only the two mode buttons are handled, and they need a completed press.
    if (tag != kAutoTag && tag != kManualTag) return;
    if (!kit::pressed(w, type)) return;
    if (tag == kAutoTag) {
        // A player who may not use automatic fighting gets the notice, and nothing else changes.
        if (!view::autoFightAllowed(player::getLevel(), player::getVipLvl())) {
            smgr::OpenPopBar(view::kAutoFightLocked);
            return;
        }
        if (fightMgr::getIsAutoFight()) return;
        kit::setShown(manual_, true);
        kit::setShown(auto_, false);
        fightMgr::setIsAutoFight(true);
        // Portrait touches are ignored during automatic fighting, so their effects and markers are
        // taken away as well.
        RemoveIconEffect();
    } else if (fightMgr::getIsAutoFight()) {
        kit::setShown(auto_, true);
        kit::setShown(manual_, false);
        fightMgr::setIsAutoFight(false);
        // RemoveIconEffect has cleared the looks, so on the way back to manual they are built
        // again from the fighters' present states.
        AddIconEffect();
    }
}

void UIFightMenu::iconClickEvent(int pos) {
    auto role = fightMgr::GetFightRoleByRolePos(pos);
    // The fighter's own state decides, not the stored look, so a touch that comes after the state
    // has changed does nothing.
    if (!role || role->getCurRoleState() != g_State_Can_Transform) return;
    fightMgr::ActiveRoleTransformState(role);
    if (auto* p = portrait(pos)) {
        setState(pos, view::kQueued);
        p->setTouchEnabled(false);
        addPreTransformView(*p, pos);
    }
    // The queue may have sent other fighters back from being able to transform.
    for (int other = 1; other <= 6; ++other) {
        auto* p = portrait(other);
        auto r = fightMgr::GetFightRoleByRolePos(other);
        if (!p || !characterOf(p) || !r) continue;
        switch (r->getCurRoleState()) {
            case g_State_Normal:
                if (iconState(other) == view::kClickable) setState(other, view::kIdle);
                p->setTouchEnabled(false);
                removeClickEffect(other);
                break;
            case g_State_Can_Transform: makeClickable(*p, other); break;
            case g_State_Transform_Pre:
                setState(other, view::kQueued);
                p->setTouchEnabled(false);
                addPreTransformView(*p, other);
                break;
            // In other states the portrait keeps the look it has.
            default: break;
        }
    }
}

// --- Portrait looks ---

host::Node* UIFightMenu::root() const { return group_->getRootWidget(); }

host::ui::ImageView* UIFightMenu::portrait(int pos) const {
    // The root widget holds buttons, markers and the wave bar under their own tags, so a number
    // outside 1..6 must not be looked up as a portrait.
    if (pos < 1 || pos > 6) return nullptr;
    return dynamic_cast<host::ui::ImageView*>(root()->getChildByTag(pos).get());
}

void UIFightMenu::makeClickable(host::ui::ImageView& p, int pos) {
    // The stored look, the touch flag and the effect are set in one place so that they agree. The
    // character image is put back in colour, as it may have been drawn gray.
    setState(pos, view::kClickable);
    p.setTouchEnabled(true);
    characterInColour(&p);
    addCanClickEffect(p, pos);
}

void UIFightMenu::addCanClickEffect(host::ui::ImageView& p, int pos) {
    // An effect already in place ends the call, so lighting a portrait again adds no second effect
    // and does not reach the tutorial part.
    if (p.getChildByTag(kClickEffectTag)) return;
    auto effect = animgr::getAnimationById(kClickAnimation, true);
    if (!effect) effect = host::Sprite::create();  // no animation: the tutorial still runs
    effect->setAnchorPoint({0.5f, 0.5f});
    effect->setScale(1.8f);
    effect->setPosition(p.getSize().width / 2, p.getSize().height / 2);
    p.addChild(effect, 5, kClickEffectTag);

    int step = guideMgr::getCurGuideId();
    // bGuideTrans_ lets this happen once for each set of controls, so of several portraits lit in
    // the same step only the first gets the mask.
    if (bGuideTrans_ || (step != kTransformGuideSteps[0] && step != kTransformGuideSteps[1])) return;
    bGuideTrans_ = true;
    // The battle stands still from here until the mask's callback calls ContinueFightSeq; the two
    // calls belong together.
    fightMgr::StopFightSeq();
    auto rect = tool::getBoundingBoxInScreen(&p, false);
    std::weak_ptr<host::Node> weak = weak_from_this();
    auto mask = guideMgr::createNormalMaskLayer(
        rect,
        [weak, pos] {
            // The controls may be gone when the mask is touched. The battle is resumed and the
            // mask removed in any case; only the click on the portrait needs the controls.
            auto self = std::static_pointer_cast<UIFightMenu>(weak.lock());
            fightMgr::ContinueFightSeq();
            if (self) self->iconClickEvent(pos);
            smgr::removeGuideLayer();
        },
        true);
    smgr::addGuideLayer(mask);
}

void UIFightMenu::removeClickEffect(int pos) {
    if (auto* p = portrait(pos)) p->removeChildByTag(kClickEffectTag);
}

void UIFightMenu::addPreTransformView(host::ui::ImageView& p, int pos) {
    // A queued portrait is no longer clickable, so its effect goes even when the marker is already
    // there or cannot be made.
    removeClickEffect(pos);
    if (root()->getChildByTag(kMarkerBase + pos)) return;
    auto marker = animgr::getAnimationById(kQueuedAnimation, true);
    if (!marker) return;
    marker->setAnchorPoint({0.5f, 0.5f});
    // Portrait and marker share the root as their parent, so the position can be taken over
    // unchanged.
    marker->setPosition(p.getPosition());
    // During a cut-in the portraits are hidden and a new marker must be too; hideAllWidgets(true)
    // shows it later.
    marker->setVisible(!g_portraitsHidden);
    root()->addChild(marker, kMarkerZ, kMarkerBase + pos);
}

void UIFightMenu::removePreTransformView(int pos) { root()->removeChildByTag(kMarkerBase + pos); }

void UIFightMenu::AddIconEffect() {
    for (int pos = 1; pos <= 6; ++pos) {
        auto* p = portrait(pos);
        auto role = fightMgr::GetFightRoleByRolePos(pos);
        if (!p || !role) continue;
        // The look is worked out from the fighter's state, because iconStateList_ may have been
        // cleared. Each branch sets look, touch and effects together, so the result does not
        // depend on what was shown before.
        switch (view::lookForState(role->getCurRoleState())) {
            case view::kClickable: makeClickable(*p, pos); break;
            case view::kQueued:
                addPreTransformView(*p, pos);
                p->setTouchEnabled(false);
                setState(pos, view::kQueued);
                characterInColour(p);
                break;
            default:
                removeClickEffect(pos);
                removePreTransformView(pos);
                p->setTouchEnabled(false);
                setState(pos, view::kIdle);
                break;
        }
    }
}

void UIFightMenu::RemoveIconEffect() {
    for (int pos = 1; pos <= 6; ++pos) {
        auto* p = portrait(pos);
        if (!p || !fightMgr::GetFightRoleByRolePos(pos)) continue;
        removeClickEffect(pos);
        removePreTransformView(pos);
        p->setTouchEnabled(false);
    }
    // Takes in the positions the loop skipped too, so no stored look is left over from a fighter
    // that is no longer there.
    iconStateList_.fill(view::kIdle);
}

void UIFightMenu::RoleIconToGray(int pos) {
    auto* p = portrait(pos);
    if (!p) return;
    p->setTouchEnabled(false);
    drawGray(p->getRenderer(), true);
    if (auto* c = characterOf(p)) drawGray(c->getRenderer(), true);
    // The stars hang directly on the frame beside its other children and are told apart by tags
    // from kStarBase + 1 to kStarBase + 10.
    for (const auto& child : p->getChildren())
        if (child->getTag() > kStarBase && child->getTag() <= kStarBase + 10) drawGray(child.get(), true);
}

// In spite of the name, true shows and false hides. Only the portraits and their queue markers are
// touched; the buttons, the wave bar and the round text stay as they are.
void UIFightMenu::hideAllWidgets(bool visible) {
    for (int pos = 1; pos <= 6; ++pos) {
        if (auto* p = portrait(pos)) p->setVisible(visible);
        if (auto m = root()->getChildByTag(kMarkerBase + pos)) m->setVisible(visible);
    }
}

void UIFightMenu::reviewFightView() {
    for (int pos = 1; pos <= 6; ++pos) {
        auto* p = portrait(pos);
        auto role = fightMgr::GetFightRoleByRolePos(pos);
        if (!p || !role) continue;
        removeClickEffect(pos);
        removePreTransformView(pos);
        p->setTouchEnabled(false);
        // Puts the first picture back in place of the one that g_Event_Add_Transform_Avater_UI
        // showed for a transformed fighter.
        std::string frame = cell(role->resouseData, DB_career_resouse::col::icon_character_path);
        if (auto* c = characterOf(p); c && hasFrame(frame)) showCharacter(*c, frame);
    }
    iconStateList_.fill(view::kIdle);
}

void UIFightMenu::updateProgress() {
    // Counts the entrances seen by these controls, which stands for the current wave; it must go
    // up before markerOffset is asked.
    ++entrances_;
    if (marker_) {
        float y = marker_->getPositionY();
        float middle = marker_->getParent() ? marker_->getParent()->getContentSize().width / 2 : 0;
        // The new goal is an absolute point, so a move cut short on the way still ends at the
        // right place.
        marker_->stopAllActions();
        marker_->runAction(
            host::MoveTo::create(1, {middle + view::markerOffset(fightMgr::GetCurTotalWave(), entrances_), y}));
    }
    // The round text starts over with each wave; g_Event_Modify_Next_RoundUI then sets it.
    if (round_) round_->setString(view::roundText(0));
}

// --- Cut-ins and the way out ---

void UIFightMenu::playTransformCutIn(int pos) {
    auto role = fightMgr::GetFightRoleByRolePos(pos);
    if (!role) return;
    auto shown = guarded([this] { hideAllWidgets(false); });
    auto hide = [shown] {
        // The flag is set before the widgets are hidden, so a marker added from now on starts
        // hidden until g_Event_Reset_After_Transform_UI clears it.
        g_portraitsHidden = true;
        shown();
    };
    // The battlefield receives this as roomInCamera(true, pos).
    auto closeUp = [pos] { eventmgr::dispatchEvent(g_Event_RoomIn_Camera, 0, true, pos); };
    // playGrell takes the close-up and the hiding as two callbacks. playKaltor, used for every
    // other career type, takes one, so the two are joined there with the close-up first.
    if (role->fightData.nCareerType == g_Career_Grell_Type)
        fightCutIns::playGrell(effectLayer_, closeUp, hide);
    else
        fightCutIns::playKaltor(effectLayer_, [closeUp, hide] {
            closeUp();
            hide();
        });
}

void UIFightMenu::showWayOut() {
    // A second refusal finds the panel already up and adds nothing.
    if (root()->getChildByTag(kWayOutTag)) return;
    auto area = kit::visibleArea();
    auto panel = host::ui::Widget::create();
    panel->setTag(kWayOutTag);
    // The panel stands at the centre of the visible area and its parts are placed from there: the
    // plate 20 above, the text 46 above and the button 14 below.
    panel->setPosition(area.centre());
    auto plate = frameSprite("zdhh_db.png");
    plate->setScale(4.5f, 3.2f);
    plate->setPosition(0, 20);
    panel->addChild(plate, 0);
    auto text = host::ui::Text::create(kWayOutText, "", 30);
    text->setTag(kWayOutTextTag);
    text->setPosition(0, 46);
    panel->addChild(text, 1);
    auto button = kit::titledButton(kWayOutButtonTag, kWayOutButton, {0, -14}, {200, 64},
                                    guarded([] { smgr::removeFightLayer(); }));
    panel->addChild(button, 1);
    root()->addChild(panel, kWayOutZ, kWayOutTag);
    hideAllWidgets(false);
}
