// The player of the tutorial's end-to-end tests (#include "tutorial_player.h"): a character in the home
// scene over loopback against the stand-in, played frame by frame as a player plays it: a tap where the
// tutorial's pointer stands, a tap through every story and pop-up, the battles played out and the
// victory left; each step shown with a pointer is checked against its widget as it is tapped.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "support/ScreensE2E.h"

#include "game/common/http.h"
#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/define/layerIds.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Guide/DramaLayer.h"
#include "game/ui/Guide/GuideMaskLayer.h"
#include "game/ui/WinOrLose/WinUI.h"
#include "game/ui/kit/Screen.h"
#include "host/ui/TouchGroup.h"
#include "host/ui/Widget.h"

namespace tutorialtest {

constexpr float kWalkDt = 1.0f / 20;
// Seconds with no overlay and nothing awaited after which the tutorial has let the player go.
constexpr float kFreeFor = 4;
constexpr int kMaxFrames = 20 * 240;

using guideMgr::rowInt;

// The first step of every run of consecutive step ids: where a chain begins, is resumed or is jumped to.
inline std::vector<int> chainStarts() {
    DB_guide::load();
    std::vector<int> starts;
    for (int id = 1; id <= 999; ++id)
        if (DB_guide::getDataById(id) && !DB_guide::getDataById(id - 1)) starts.push_back(id);
    return starts;
}

// Whether a shown widget with the tag stands under the point below the node, and which it is.
inline host::ui::WidgetPtr widgetUnder(const host::NodePtr& node, int tag, host::Vec2 point) {
    for (const auto& child : node->getChildren()) {
        if (!child->isVisible()) continue;
        auto w = std::dynamic_pointer_cast<host::ui::Widget>(child);
        if (w && w->getTag() == tag && tool::getBoundingBoxInScreen(w.get(), false).containsPoint(point)) return w;
        if (auto found = widgetUnder(child, tag, point)) return found;
    }
    return nullptr;
}

// Whether a shown widget under the node has exactly that screen box.
inline bool widgetWithBox(const host::Node* node, const host::Rect& box) {
    for (const auto& child : node->getChildren()) {
        if (!child->isVisible() || child->getTag() == g_common_ui_guide) continue;
        if (dynamic_cast<const host::ui::Widget*>(child.get()) &&
            tool::getBoundingBoxInScreen(child.get(), false) == box)
            return true;
        if (widgetWithBox(child.get(), box)) return true;
    }
    return false;
}

// The shown touch groups under the node, the last drawn first.
inline void touchGroupsIn(host::Node* node, std::vector<host::ui::TouchGroup*>& out) {
    if (!node->isVisible()) return;
    if (auto* g = dynamic_cast<host::ui::TouchGroup*>(node)) out.push_back(g);
    auto children = node->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) touchGroupsIn(it->get(), out);
}

class TutorialPlayer : public ScreensE2E {
protected:
    std::shared_ptr<GuideMaskLayer> overlay() const {
        return std::dynamic_pointer_cast<GuideMaskLayer>(smgr::getUILayerByLayerId(g_common_ui_guide));
    }
    bool awaited() const {
        return has(g_common_waiting) || has(g_common_ui_loading) || eventmgr::queueSize() > 0 ||
               httpTransport().inFlight();
    }
    // Back to the home scene with nothing over it.
    void clearScene() {
        guideMgr::setCurGuideId(0);
        smgr::removeGuideLayer();
        smgr::removeFightLayer();
        smgr::closeAllUILayer();
        for (int id : {g_common_ui_levelUp.id, g_common_ui_unlockFunc.id, g_common_ui_dungeonDrama.id,
                       g_common_ui_drama.id, g_common_ui_confirm_item_dialog.id, g_common_ui_addNewFellow.id})
            smgr::removeLayerByTag(id);
        runUntil([this] { return !awaited(); });
    }
    // Where the step's pointer stands against its widget: empty when on screen, on the widget, clear of
    // the speaker, and the widget is what a tap there reaches.
    std::string targetFault(int step) const {
        auto row = guideMgr::getGuideInfoById(step);
        auto o = overlay();
        if (!row || !o || rowInt(row, DB_guide::col::arrow_show) == 0) return {};
        int tag = rowInt(row, DB_guide::col::widget_tag);
        host::Vec2 at = guideMgr::getFingerPoint();
        if (!kit::visibleArea().rect().containsPoint(at)) return "the pointer is off screen";
        if (!guideMgr::getTapRect().containsPoint(at)) return "the pointer is outside the tap rectangle";
        // The ring is drawn about the point, and the hand beside it stays on screen.
        if (o->ring()) {
            host::Rect ring = tool::getBoundingBoxInScreen(o->ring().get(), false);
            if (std::abs(ring.getMidX() - at.x) > 2 || std::abs(ring.getMidY() - at.y) > 2)
                return "the ring is drawn away from the pointer";
        }
        if (o->panel() && o->panel()->isVisible()) {
            if (tool::getBoundingBoxInScreen(o->panel().get(), false).containsPoint(at))
                return "the pointer is under the speaker panel";
            if (o->portrait() && tool::getBoundingBoxInScreen(o->portrait().get(), false).containsPoint(at))
                return "the pointer is under the speaker's portrait";
        }
        if (tag == 0) return {};
        auto* scene = smgr::getCurScene();
        auto children = scene->getChildren();
        // The top bar draws over the screens: a pointer into it points at the bar, not at the screen's widget.
        int screen = rowInt(row, DB_guide::col::bg_tag);
        if (screen != g_common_ui_topmenu) {
            auto bar = scene->getChildByTag(g_common_ui_topmenu);
            std::vector<host::ui::TouchGroup*> groups;
            if (bar && bar->isVisible()) touchGroupsIn(bar.get(), groups);
            for (auto* g : groups)
                if (auto hit = host::ui::findTouchTarget(g, at))
                    return "the pointer stands on the top bar's widget " + std::to_string(hit->getTag());
        }
        // The step's widget under the pointer: the one of its tag, or, for a screen that names its targets its
        // own way (a hero's tile), the widget it measured as the tap rectangle.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->getTag() != g_common_ui_guide && (*it)->isVisible() && widgetUnder(*it, tag, at)) return {};
        if (widgetWithBox(scene, guideMgr::getTapRect())) return {};
        return "no widget " + std::to_string(tag) + " under the pointer";
    }

    // One frame as a player plays it: a tap through the story or pop-up on top, a tap at the tutorial's
    // pointer (its step checked first, once), the victory or defeat left. True while the player is not
    // free: an overlay stands, something is awaited, a battle or a pop-up is on.
    bool playFrame() {
        ++frame_;
        clock.advance(kWalkDt);
        runUntil([] { return false; }, 1, kWalkDt);
        if (has(g_common_ui_dungeonDrama) || has(g_common_ui_drama) || has(g_common_ui_startDrama)) {
            auto d = std::dynamic_pointer_cast<dramaLayer>(smgr::getUILayerByLayerId(g_common_ui_drama));
            if (frame_ % 4 == 0) {
                if (d && d->acceptsTaps() && d->arrowTarget())
                    h.tapAt({d->arrowTarget()->getMidX(), d->arrowTarget()->getMidY()});
                else
                    h.tapAt({568, 300});
            }
            return true;
        }
        if (has(g_common_ui_levelUp) || has(g_common_ui_unlockFunc) || has(g_common_ui_addNewFellow)) {
            if (frame_ % 20 == 0) h.tapAt({20, 20});
            return true;
        }
        auto o = overlay();
        bool busy = awaited();
        // How long an overlay has stood over the same step with nothing awaited: the player is held.
        int cur = guideMgr::getCurGuideId();
        heldFor_ = o && !busy && cur == heldStep_ ? heldFor_ + kWalkDt : 0;
        heldStep_ = cur;
        if (heldFor_ > longestHold) {
            longestHold = heldFor_;
            longestHoldStep = cur;
        }
        if (o && !busy && frame_ - lastTap_ >= 10 && o->getPosition() == host::Vec2{}) {
            if (o->panel() && guideMgr::getShownStep() == cur && checked_.insert(cur).second) {
                shown.push_back(cur);
                if (auto fault = targetFault(cur); !fault.empty())
                    faults.push_back("step " + std::to_string(cur) + ": " + fault);
            }
            h.tapAt(guideMgr::getFingerPoint());
            lastTap_ = frame_;
        }
        // In battle the player taps the portraits of the fighters that may transform.
        if (!o && has(g_fight_menu_layer) && frame_ % 10 == 0)
            for (int pos = 1; pos <= 6; ++pos)
                if (auto p = widget(g_fight_menu_layer, pos); p && p->isVisibleInTree() && p->isTouchEnabled())
                    h.tap(p);
        bool won = has(g_fight_resultWin_layer), lost = has(g_fight_resultLose_layer);
        sawDefeat = sawDefeat || lost;
        if (!o && (won || lost) && frame_ % 20 == 0) {
            auto l = holder(won ? g_fight_resultWin_layer : g_fight_resultLose_layer);
            if (auto next = host::ui::seekWidgetByTag(l, won ? winLayer::kContinueTag : 100)) h.tap(next);
        }
        return o || busy || has(g_fight_bg_layer);
    }

    // Frames until the tutorial has let the player go (no overlay and nothing on for a while); false when
    // the frames run out first: the player is held.
    bool playUntilFree(int maxFrames = kMaxFrames) {
        float free = 0;
        for (int i = 0; i < maxFrames; ++i) {
            if (playFrame())
                free = 0;
            else if ((free += kWalkDt) >= kFreeFor)
                return true;
        }
        return false;
    }

    // Walks the chain from its first step on its screen; false when it holds the player.
    bool walk(int start) {
        clearScene();
        checked_.clear();
        auto row = guideMgr::getGuideInfoById(start);
        int screen = rowInt(row, DB_guide::col::bg_tag);
        guideMgr::setCurGuideId(start);
        if (screen != g_main_ui_homeLayer && screen != g_main_ui_menu && screen != g_common_ui_topmenu &&
            smgr::registry::accepts(screen, {}))
            smgr::OpenUILayer(screen);
        guideMgr::doLayerGuide(start);
        return playUntilFree();
    }

    // The layers standing, for a failure's message.
    static std::string layers() {
        std::string out;
        for (auto& c : smgr::getCurScene()->getChildren()) out += " " + std::to_string(c->getTag());
        return out;
    }

    // Steps shown with the speaker panel, in order, and what was wrong with their pointers.
    std::vector<int> shown;
    std::vector<std::string> faults;
    // Whether a battle was lost since the flag was last cleared.
    bool sawDefeat = false;
    bool lostLast = false;
    // The longest time an overlay stood over one step with nothing awaited, and that step.
    float longestHold = 0;
    int longestHoldStep = 0;

private:
    int frame_ = 0, lastTap_ = -100, heldStep_ = -1;
    float heldFor_ = 0;
    std::set<int> checked_;
};

}  // namespace tutorialtest
