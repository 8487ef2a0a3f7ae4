/*
 * Puts up the three mode entrances, keeps them bobbing and draws their notification dots. A tap
 * goes through modeHub, which finds the entrance by its tag and checks the unlock, before openMode
 * switches screens. Dots are drawn once at construction and again on each notify event while the
 * screen is entered. Tutorial taps take another path: guideCallback turns the current step into an
 * action and opens the mode without the unlock check made in open().
 */
#include "game/ui/Dungeon/SpecialDungeonEntry.h"

#include "game/common/log.h"
#include "game/data/tableColumns.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Dungeon/SpecialDungeonEntryView.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/WidgetGuide.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/actions/Actions.h"
#include "host/ui/ImageView.h"

namespace {
constexpr const char* kBackground = "Image/Game/Arena/ui_jjslrk_beijin.jpg";

void openMode(modeHub::Mode mode) {
    switch (mode) {
        case modeHub::Mode::Arena: return smgr::openScreen(g_common_ui_arena);
        case modeHub::Mode::SpecialDungeons: return smgr::openScreen(g_common_ui_sdungeon_select);
        case modeHub::Mode::Detention: return smgr::openScreen(g_common_ui_detention);
    }
}
}  // namespace

SDungenEntryLayer::SDungenEntryLayer() {
    setName("SDungenEntryLayer");
    buildTree();
    refreshDots();
    stackedTouch::swallowBelowTopBar(*this, LayerPriority::NORMAL_UI_PRIORITY);
    smgr::setTopMenuVisible(true);
}

void SDungenEntryLayer::buildTree() {
    showFullScreen(kLayoutFile, kBackground, LayerPriority::NORMAL_UI_PRIORITY);
    // Each entrance bobs on its own beat: up, or down, and back, without end.
    struct Float {
        int tag;
        float dy, out, back;
    };
    // One up-and-down cycle takes 4 seconds for the arena, 4.4 for the special dungeons and 4.1
    // for the detention house, so the three do not move in step.
    for (auto f : {Float{modeHub::kArenaTag, 10, 2, 2}, Float{modeHub::kSpecialTag, -11, 2.2f, 2.2f},
                   Float{modeHub::kDetentionTag, -12, 2.1f, 2}}) {
        // An entrance missing from the layout is logged and skipped, and the others are still set
        // up.
        auto w = widget(f.tag);
        if (!w) {
            Log::error("SDungenEntryLayer: layout lacks an entrance", kLayoutFile, f.tag);
            continue;
        }
        kit::pressable(w, [this, tag = f.tag] { open(tag); });
        float_(w, f.dy, f.out, f.back);
    }
}

// The second move is the exact opposite of the first, so each round ends where it began and the
// endless repeat does not drift. The two durations change only the speed.
void SDungenEntryLayer::float_(const host::ui::WidgetPtr& w, float dy, float outSeconds, float backSeconds) {
    w->runAction(host::RepeatForever::create(host::Sequence::create(host::MoveBy::create(outSeconds, {0, dy}),
                                                                    host::MoveBy::create(backSeconds, {0, -dy}))));
}

void SDungenEntryLayer::open(int tag) {
    const auto* e = modeHub::entranceByTag(tag);
    if (e && modeHub::mayOpen(*e)) openMode(e->mode);
}

void SDungenEntryLayer::refreshDots() {
    if (!root_) return;
    for (const auto& e : modeHub::entrances()) {
        auto w = widget(e.tag);
        // There are three outcomes: no value means locked, and the dot is not touched; false hides
        // a dot that exists; true shows it.
        auto shown = modeHub::dotShown(e);
        if (!w || !shown) continue;  // a locked mode's dot is left as it is
        auto dot = w->getChildByTag(g_Tips_Dot_Tag);
        // A dot is made only when it first has to be shown. Later calls find it by its tag and
        // just switch its visibility, so repeated events do not pile up dots.
        if (!dot && !*shown) continue;
        if (!dot) {
            host::Size s = w->getContentSize();
            auto made = host::ui::ImageView::create(kDotImage);
            made->setTag(g_Tips_Dot_Tag);
            made->setPosition(s.width - kDotInset, s.height - kDotInset);
            w->addChild(made, 5);
            dot = made;
        }
        dot->setVisible(*shown);
    }
}

// Null when the screen has no root, the entrance is missing or no dot has been made yet. A hidden
// dot is still returned.
host::Node* SDungenEntryLayer::dotOf(int tag) const {
    auto w = root_ ? widget(tag) : nullptr;
    return w ? w->getChildByTag(g_Tips_Dot_Tag).get() : nullptr;
}

void SDungenEntryLayer::onEnter() {
    host::Layer::onEnter();
    eventmgr::registerEvent(g_Event_Special_Dungeon_Notify, this, [this](const EventArgs&) { refreshDots(); });
    doGuide();
}

void SDungenEntryLayer::onExit() {
    eventmgr::unregisterEvent(g_Event_Special_Dungeon_Notify, this);
    mainLayerMgr::getIsAllSDCmp();
    host::Layer::onExit();
}

void SDungenEntryLayer::doGuide() {
    widgetGuide::showForCurrentStep(*this, root_.get(), &SDungenEntryLayer::guideCallback);
}

void SDungenEntryLayer::guideCallback() {
    // The action is worked out before the step changes, because it depends on the old step. Steps
    // that mean nothing here return without moving the tutorial on.
    auto then = modeHub::guideThen(guideMgr::getCurGuideId());
    if (then == modeHub::GuideThen::Nothing) return;
    guideMgr::modifyCurGuideId(1);
    switch (then) {
        // The hub stays open at this step, so the guide is shown again for the step just set.
        case modeHub::GuideThen::GuideAgain: doGuide(); break;
        case modeHub::GuideThen::OpenSpecialDungeons: openMode(modeHub::Mode::SpecialDungeons); break;
        case modeHub::GuideThen::OpenArena: openMode(modeHub::Mode::Arena); break;
        case modeHub::GuideThen::OpenDetention:
            openMode(modeHub::Mode::Detention);
            // The guide layer is taken away only after the detention screen has been opened.
            smgr::removeGuideLayer();
            break;
        case modeHub::GuideThen::Nothing: break;
    }
}
