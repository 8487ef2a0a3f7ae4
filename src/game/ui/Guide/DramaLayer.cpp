/*
 * Plays the opening battle's story one row at a time. judgeNextDrama takes the row just finished,
 * looks up the next one and either shows it as talk or an arrow, asks for a run, or hands control
 * to the fight sequence; a missing row ends the script. A tap, the arrow's callback, the
 * battlefield or the run guard then calls jumpToNextDrama, which clears the view and judges again.
 * The drama index held by fightMgr is the shared position: a call naming another row is dropped,
 * so the index must be set before a row can be left.
 */
#include "game/ui/Guide/DramaLayer.h"

#include "game/common/cookie.h"
#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/fight/fightDefine.h"
#include "game/fight/fightManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/actions/Actions.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/TouchGroup.h"

namespace {
using host::ui::TextureResType;
constexpr const char* kCookieSection = "Drama_Flag";
constexpr const char* kCookieKey = "new_account";
constexpr const char* kRunGuardKey = "dramaLayer.runGuard";

// A skip button in the top-right corner, 20 from both edges.
host::ui::ButtonPtr skipButton(int priority, host::Layer& layer, std::function<void()> onSkip) {
    auto area = kit::visibleArea();
    auto group = host::ui::TouchGroup::create(priority);
    layer.addChild(group, 100);
    auto b = host::ui::Button::create("ui_jqtg_bt.png", "", "", TextureResType::PLIST);
    b->setTag(dramaLayer::kSkipButtonTag);
    // The position is the button's centre, so half its size comes off as well as the margin: a
    // button 100 wide in an area 960 wide from 0 stands at x = 960 - 20 - 50 = 890.
    host::Size s = b->getContentSize();
    b->setPosition(
        {area.origin.x + area.size.width - 20 - s.width / 2, area.origin.y + area.size.height - 20 - s.height / 2});
    kit::readableCaptions(b);
    kit::pressable(b, std::move(onSkip), nullptr);
    group->addWidget(b);
    return b;
}
}  // namespace

// Only builds the pieces, with backdrop and arrow hidden; a row appears once resetTalkView or
// judgeNextDrama is called.
dramaLayer::dramaLayer(std::function<void()> onDone) : onDone_(std::move(onDone)) {
    setName("dramaLayer");
    auto area = kit::visibleArea();
    backdrop_ = talkBox::backdrop();
    backdrop_->setTag(kBackdropTag);
    backdrop_->setVisible(false);
    addChild(backdrop_, 0);
    talk_ = std::make_unique<talkBox::TalkBox>(*this);
    auto arrow = host::Node::create();
    arrow->setTag(kArrowTag);
    auto ring = host::ui::ImageView::create("ui_yd_fg.png", TextureResType::PLIST);
    auto hand = host::ui::ImageView::create("ui_yd_hand.png", TextureResType::PLIST);
    hand->setPosition(-70, 0);
    ring->runAction(host::RepeatForever::create(
        host::Sequence::create(host::ScaleTo::create(0.7f, 1.5f), host::ScaleTo::create(0.7f, 1.0f))));
    // The hand shrinks while the ring grows, and 0.6666 times 1.5 brings it back to about full
    // size each cycle.
    hand->runAction(host::RepeatForever::create(
        host::Sequence::create(host::ScaleBy::create(0.7f, 0.6666f), host::ScaleBy::create(0.7f, 1.5f))));
    arrow->addChild(ring);
    arrow->addChild(hand);
    arrow->setVisible(false);
    addChild(arrow, 20);
    arrow_ = arrow;
    (void)area;
    curRow_ = fightMgr::GetDramaIndex();
    // The first showing has no skip button. The cookie is written here rather than in finish, so a
    // first showing that is broken off still counts and the next one can be skipped.
    if (tool::readCookie(kCookieSection, kCookieKey)) {
        // One below the layer's own priority, so the button is asked before the layer's handler,
        // which claims every touch.
        skipButton(LayerPriority::NOMAL_POPUI_PRIORITY - 1, *this, [this] { finish(); });
    } else {
        tool::writeCookie(kCookieSection, kCookieKey, "1");
    }
    registerScriptTouchHandler(
        [this](host::TouchPhase phase, host::Vec2 p) {
            if (phase == host::TouchPhase::Began) onTap(p);
            return true;
        },
        LayerPriority::NOMAL_POPUI_PRIORITY, true);
    setTouchEnabled(true);
}

int dramaLayer::arrowIcon(int rowId) {
    switch (rowId) {
        case 7: return 2;
        case 22: return 4;
        case 25: return 5;
        default: return 0;
    }
}

// Icons are numbered from right to left around the middle. With 5 fighters half is 2, so icon 3 is
// central, icon 2 is 110 to the right and icon 5 is 220 to the left. An even count has no middle
// icon, hence the half-step shift: with 4 fighters icon 2 stands at 110 - 55 = 55 to the right.
host::Vec2 dramaLayer::iconCentre(int icon, int fighters) {
    auto area = kit::visibleArea();
    int half = fighters / 2;  // whole icons on each side of the middle
    float x = area.origin.x + area.size.width / 2 + float(half + 1 - icon) * kIconSpacing;
    if (fighters % 2 == 0) x -= kIconSpacing / 2;
    return {x, area.origin.y + kIconY};
}

bool dramaLayer::arrowShown() const { return arrow_->isVisible(); }

// Taps are switched off too, so nothing can advance the script between two rows.
void dramaLayer::hideAll() {
    talk_->setVisible(false);
    backdrop_->setVisible(false);
    arrow_->setVisible(false);
    taps_ = false;
    arrowRect_.reset();
    arrowCallback_ = nullptr;
}

// Leaves the drama index alone: a tap passes curRow_ to jumpToNextDrama, which works only if the
// index already names this row.
void dramaLayer::resetTalkView(const tables::RowPtr& storyRow) {
    if (!storyRow || ended_) return;
    const auto& row = *storyRow;
    arrow_->setVisible(false);
    backdrop_->setVisible(true);
    auto look = DB_career_resouse::getDataById(row[DB_story::col::career].integer());
    talk_->show(look ? (*look)[DB_career_resouse::col::half_career].toText() : "",
                look ? (*look)[DB_career_resouse::col::name].toText() : "", row[DB_story::col::talk].toText(),
                row[DB_story::col::isLeft].integer() == 1);
    // A leftover rectangle would make onTap treat this line as an arrow and ignore taps outside
    // it.
    arrowRect_.reset();
    arrowCallback_ = nullptr;
    curRow_ = int(storyRow->id());
    taps_ = row[DB_story::col::isClick].integer() == 1;
}

void dramaLayer::showArrow(const tables::RowPtr& row, std::function<void()> callback) {
    talk_->setVisible(false);
    backdrop_->setVisible(false);
    int icon = arrowIcon(int(row->id()));
    host::Vec2 c = iconCentre(icon, fightMgr::GetLeftOrRightRoleCount(true));
    arrowRect_ = host::Rect(c.x - kIconSize / 2, c.y - kIconSize / 2, kIconSize, kIconSize);
    arrowCallback_ = std::move(callback);
    taps_ = (*row)[DB_story::col::isClick].integer() == 1;
    arrow_->setPosition(c);
    arrow_->setVisible(true);
}

void dramaLayer::judgeNextDrama(int index) {
    if (ended_) return;
    auto row = DB_story::getDataById(index + 1);
    // Running past the last row is the normal end of the script.
    if (!row) return finish();
    int type = int((*row)[DB_story::col::type].integer(-1));
    switch (type) {
        case g_Fight_Drama_Type_Talk:
            fightMgr::SetDramaIndex(index + 1);
            resetTalkView(row);
            break;
        case g_Fight_Drama_Type_Arrow: {
            fightMgr::SetDramaIndex(index + 1);
            int icon = arrowIcon(index + 1);
            // The layer stores this callback itself, so a strong pointer would keep it alive for
            // ever.
            std::weak_ptr<dramaLayer> weak = std::static_pointer_cast<dramaLayer>(shared_from_this());
            showArrow(row, [weak, icon] {
                // As a tap on that fighter's portrait in the battle controls: it is queued to transform.
                if (smgr::checkLayerExist(g_fight_menu_layer))
                    if (auto role = fightMgr::GetFightRoleByRolePos(icon)) fightMgr::ActiveRoleTransformState(role);
                if (auto self = weak.lock()) self->jumpToNextDrama(fightMgr::GetDramaIndex());
            });
            break;
        }
        case g_Fight_Drama_Type_Run: run(index + 1); break;
        case g_Fight_Drama_Type_Transform:
        // The index is not moved here, unlike for talk, arrow and run rows.
        case g_Fight_Drama_Type_Attack: fightMgr::ProduceDramaFightSeq(); break;
        default: break;
    }
}

void dramaLayer::run(int rowId) {
    hideAll();
    // Must come before the event, since a listener's answer for this row is accepted only once the
    // index names it.
    fightMgr::SetDramaIndex(rowId);
    // Only rows 3, 11 and 13 have a movement to ask for; any other run row gives 0 and is passed
    // at once.
    int event = rowId == 3    ? g_Event_Drama_Right_Role_Enter
                : rowId == 11 ? g_Event_Drama_Role_Varet_Exit
                : rowId == 13 ? g_Event_Drama_Left_Role_Enter
                              : 0;
    if (event == 0 || eventmgr::listenerCount(event) == 0) {
        // No battlefield moves the fighters: the script goes on at once.
        jumpToNextDrama(rowId);
        return;
    }
    eventmgr::dispatchEvent(event, 0);
    // The battlefield calls jumpToNextDrama when its fighters have arrived; should it never, the
    // script goes on after a while rather than leave the player in a battle that waits for nothing.
    std::weak_ptr<dramaLayer> weak = std::static_pointer_cast<dramaLayer>(shared_from_this());
    scheduleOnce(
        [weak, rowId](float) {
            if (auto self = weak.lock()) self->jumpToNextDrama(rowId);
        },
        kRunGuardSeconds, kRunGuardKey);
}

void dramaLayer::jumpToNextDrama(int index) {
    // A late call for a row the script has already left (the run guard, then the battlefield) is
    // dropped, so no row is played twice or skipped.
    if (ended_ || index != fightMgr::GetDramaIndex()) return;
    unschedule(kRunGuardKey);
    hideAll();
    judgeNextDrama(index);
}

void dramaLayer::onTap(host::Vec2 p) {
    if (!taps_ || ended_) return;
    if (arrowRect_) {
        if (arrowRect_->containsPoint(p) && arrowCallback_) {
            // Copied because the callback leads to hideAll, which clears arrowCallback_ while it
            // is still running.
            auto cb = arrowCallback_;
            cb();
        }
        // While an arrow is up, a tap elsewhere does nothing; it must not advance the script as it
        // would on a talk row.
        return;
    }
    jumpToNextDrama(curRow_);
}

void dramaLayer::finish() {
    if (ended_) return;
    // Once: the script's end and the skip button both lead here; the attack sequence stops so the
    // battle does not go on working on fighters of the scene that is about to be replaced.
    ended_ = true;
    hideAll();
    unschedule(kRunGuardKey);
    fightMgr::SkipDrama();
    if (onDone_) onDone_();
    smgr::enterMainScene();
}
