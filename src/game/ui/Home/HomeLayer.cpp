/*
 * Builds the home scene from a layout and the rows of DB_MainSceneNPC, then turns touches, dot
 * events and tutorial steps into widget changes and opened screens. All functions share the one
 * state g: initLayer fills its root and touch group, and addRoleView, which needs both, adds the
 * entrances, the cup and the idle timer. A touch runs through listen and pressLook to act, which
 * asks homeView::onRelease what to do; a dot event runs through setNotifyCallback and
 * homeView::dotEffect. release empties g, and the functions that test its pointers then return
 * early.
 */
#include "game/ui/Home/HomeLayer.h"

#include <chrono>

#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/define/funcIds.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/GuidedLayer.h"
#include "game/ui/Home/HomeView.h"
#include "game/ui/PlaceholderLayer.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/ParticleSystem.h"
#include "host/SkeletonAnimation.h"
#include "host/actions/Actions.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/LayoutReader.h"
#include "host/ui/TouchGroup.h"

namespace homeLayer {
namespace {

using host::ui::TextureResType;
using host::ui::TouchEventType;
using host::ui::WidgetPtr;

// Where the cup's smoke is parked while there is no coffee; it is moved away, not hidden.
constexpr host::Vec2 kOffScreen{-9999, -9999};
constexpr float kSmokeScale = 0.3f;
constexpr float kSpecialDungeonDrop = 77;
// Shifts of a picture entrance's touch image from the picture: up by this for the family, down by
// the next value for other pictures.
constexpr float kFamilyTouchRise = 28;
constexpr float kPictureTouchDrop = 50;
constexpr float kDotInset = 10;
constexpr const char* kIdleKey = "homeLayer.idle";

// The root layer: registers the dot listener when it enters the scene, stops the idle timer and
// unregisters when it leaves.
class HomeRoot : public GuidedLayer {
public:
    HomeRoot() : GuidedLayer("homeLayer", "homeLayer", [] { ::homeLayer::doGuide(); }) {}
    void onEnter() override;
    void onExit() override;
};

// What the module holds between initLayer and release. Null pointers mean not built, and assigning
// State{} drops these references together.
struct State {
    std::shared_ptr<HomeRoot> root;
    host::ui::TouchGroupPtr group;
    WidgetPtr background;
    host::ui::ButtonPtr cup;
    // In the cup's own coordinates, since the smoke is the cup's child.
    host::Vec2 smokeHome;
    std::unique_ptr<homeView::IdleTimer> idle;
};
State g;

WidgetPtr widget(int tag) { return g.group ? g.group->getWidgetByTag(tag) : nullptr; }

// The figure's skeleton carries the entrance's tag beside its touch image.
host::SkeletonAnimationPtr skeletonOf(int tag) {
    if (!g.background) return nullptr;
    // The touch image has the same tag, so the tag alone is not enough: the cast picks out the
    // skeleton. Only direct children are searched.
    for (auto& child : g.background->getChildren())
        if (child->getTag() == tag)
            if (auto s = std::dynamic_pointer_cast<host::SkeletonAnimation>(child)) return s;
    return nullptr;
}

void act(int tag) {
    auto release = homeView::onRelease(tag);
    if (!release) return;
    // The sound comes before the unlock check, so a locked entrance still answers the tap with its
    // sound.
    amgr::playEffect(release->sound);
    // A funcId of 0 skips the check.
    if (release->funcId && !guideMgr::checkIsUnlock(release->funcId)) return;
    switch (release->what) {
        case homeView::Release::OpenScreen: smgr::OpenUILayer(release->layerId); break;
        case homeView::Release::OpenFamily: familyMgr::OpenFamilyUI(true); break;
        case homeView::Release::ClaimCoffee:
            mainLayerMgr::requestCoffeeToMoneyInfo(
                [](const std::string& reply) { mainLayerMgr::processCoffeeToMoneyInfo(reply); });
            break;
    }
}

// The press look of an entrance: an animated figure gives way to its touch image and pressed picture;
// a picture shows its pressed picture in place of its touch image. The touch image stays touchable
// while it is not seen, so it is made clear rather than hidden.
void pressLook(int tag, bool pressed, bool figure) {
    auto touch = widget(tag);
    if (figure) {
        if (touch) touch->setOpacity(pressed ? 255 : 0);
        if (auto press = widget(homeView::kPressedTagBase + tag)) press->setVisible(pressed);
        if (auto skeleton = skeletonOf(tag)) skeleton->setVisible(!pressed);
        return;
    }
    if (touch) touch->setOpacity(pressed ? 0 : 255);
    // A picture's pressed image shares its tag with the touch image, so the two are told apart by
    // pointer.
    for (auto& child : g.background->getChildren())
        if (child->getTag() == tag && child != touch) child->setVisible(pressed);
}

void listen(const WidgetPtr& w, int tag, bool figure) {
    w->setTouchEnabled(true);
    // The listener captures the tag, not the widget: a widget owning a listener that owns the
    // widget would never be freed.
    w->addTouchEventListener([tag, figure](host::ui::Widget*, TouchEventType type) {
        switch (type) {
            case TouchEventType::BEGAN: pressLook(tag, true, figure); break;
            case TouchEventType::CANCELED: pressLook(tag, false, figure); break;
            case TouchEventType::ENDED:
                // The normal look comes back first, whether or not the tap is then acted on.
                pressLook(tag, false, figure);
                // A stacked screen standing over the scene keeps its taps from the entrances.
                if (!stackedScreenShown()) act(tag);
                break;
            default: break;
        }
    });
}

WidgetPtr image(const std::string& path, host::Vec2 at, int tag) {
    auto w = host::ui::ImageView::create(path, TextureResType::LOCAL);
    w->setPosition(at);
    w->setTag(tag);
    g.background->addChild(w);
    return w;
}

// The figure of an animated entrance: its skeleton, standing on its origin (the skeleton draws the
// figure's picture).
void addFigure(const tables::NPCRecord& row, const WidgetPtr& touch, int tag) {
    // Needs a row with NPC_Ani; addEntrance checks this before calling.
    const auto& ani = *row.NPC_Ani;
    auto skeleton = host::SkeletonAnimation::createWithFile(ani.json, ani.atlas);
    host::Vec2 centre = touch->getPosition();
    // Only the special dungeon figure is lowered: with its touch image at y 300 and a PosY of 10
    // it stands at 300 + 10 - 77 = 233.
    float drop = tag == g_SPECIAL_DUNGEON_TAG ? kSpecialDungeonDrop : 0;
    skeleton->setPosition(centre.x + float(ani.PosX), centre.y + float(ani.PosY) - drop);
    // The idle animation shows as a short breath of the figure.
    std::weak_ptr<host::SkeletonAnimation> weak = skeleton;
    // The skeleton keeps this listener, so it holds the skeleton weakly; a shared pointer here
    // would keep it alive for good.
    skeleton->setStartListener([weak](const host::TrackEntry& entry) {
        auto f = weak.lock();
        if (!f) return;
        // Half the animation stretches the figure and half brings it back: 2 seconds give 1 and 1.
        // Without a duration each half takes 0.5 seconds.
        float half = entry.duration > 0 ? entry.duration / 2 : 0.5f;
        // Ends a breath still running and resets the scale, so a new one doesn't start from a
        // stretched figure.
        f->stopAllActions();
        f->setScale(1);
        f->runAction(
            host::Sequence::create(host::ScaleTo::create(half, 1.0f, 1.05f), host::ScaleTo::create(half, 1.0f, 1.0f)));
    });
    // The tag comes from the animation's data. It must equal the entrance's tag, or skeletonOf
    // won't find the figure for the press look and the idle timer.
    skeleton->setTag(static_cast<int>(ani.tag));
    g.background->addChild(skeleton);
    skeleton->setAnimation(0, std::string(ani.normalAniName), false);
}

// Rows without a tag are skipped, as touches, dots and tutorial steps find their widgets by tag.
void addEntrance(const tables::NPCRecord& row) {
    if (!row.Tag) return;
    int tag = static_cast<int>(*row.Tag);
    host::Vec2 at{float(row.PosX), float(row.PosY)};
    // A row marked as a figure but lacking animation data is built as a picture.
    bool figure = row.IsRoleNpc == 1 && row.NPC_Ani;
    if (figure) {
        auto touch = image(std::string(row.NormalPath), at, tag);
        touch->setOpacity(0);
        listen(touch, tag, true);
        // Parts are tagged by offset: for a tag of 7 the pressed picture is 20007 and the title
        // plate 10007.
        image(std::string(row.ImgPathPressed), at, homeView::kPressedTagBase + tag)->setVisible(false);
        addFigure(row, touch, tag);
    } else {
        // The resting picture gets no tag, so pressLook leaves it in place in both states.
        auto picture = host::ui::ImageView::create(std::string(row.ImgPath), TextureResType::LOCAL);
        picture->setPosition(at);
        g.background->addChild(picture);
        float shift = tag == g_FAMILY_TAG ? kFamilyTouchRise : -kPictureTouchDrop;
        auto touch = image(std::string(row.NormalPath), {at.x, at.y + shift}, tag);
        listen(touch, tag, false);
        image(std::string(row.ImgPathPressed), at, tag)->setVisible(false);
    }
    image(std::string(row.TitleImg), {at.x + float(row.TitlePosX), at.y + float(row.TitlePosY)},
          homeView::kTitleTagBase + tag);
}

void addCup() {
    g.cup = host::ui::seekWidgetByTag<host::ui::Button>(g.background, g_COFFEE_TAG);
    // Without the cup the scene still works: g.cup stays null and resetCoffeeWidget returns early.
    if (!g.cup) {
        Log::error("homeLayer: layout lacks the coffee cup", kLayoutFile);
        return;
    }
    auto smoke = host::ParticleSystem::create(kSmokeFile);
    smoke->setScale(kSmokeScale);
    smoke->setTag(homeView::kCoffeeSmokeTag);
    host::Size s = g.cup->getContentSize();
    // The middle of the cup's top edge: a cup of 80 by 60 gives (40, 60).
    g.smokeHome = {s.width / 2, s.height};
    smoke->setPosition(g.smokeHome);
    g.cup->addChild(smoke);
    // Taps stay off until resetCoffeeWidget(true) reports coffee to claim.
    g.cup->setTouchEnabled(false);
    g.cup->addTouchEventListener([](host::ui::Widget* w, TouchEventType type) {
        if (kit::pressed(w, type, nullptr) && !stackedScreenShown()) act(g_COFFEE_TAG);
    });
}

void idleStep(float dt) {
    if (!g.idle || !g.background) return;
    // The timer has already started its next wait here, so a beat whose figure is missing simply
    // passes.
    auto tag = g.idle->step(dt);
    if (!tag) return;
    auto skeleton = skeletonOf(*tag);
    if (!skeleton) return;
    auto row = DB_MainSceneNPC::getNPCInfoWithTag(*tag);
    std::string name = row && row->NPC_Ani ? std::string(row->NPC_Ani->normalAniName) : "normal";
    skeleton->setAnimation(0, name, false);
}

void HomeRoot::onEnter() {
    GuidedLayer::onEnter();
    eventmgr::registerEvent(g_Event_HomeLayer_Npc_Notify, this,
                            [](const EventArgs& a) { setNotifyCallback(eventArg<int>(a, 0), eventArg<int>(a, 1)); });
    // The timer exists only after addRoleView. If the layer enters the scene earlier, addRoleView
    // does the scheduling itself.
    if (g.idle) schedule(idleStep, 0, kIdleKey);
}

void HomeRoot::onExit() {
    unschedule(kIdleKey);
    eventmgr::unregisterEvent(g_Event_HomeLayer_Npc_Notify, this);
    GuidedLayer::onExit();
}

// The dot is a child of the title plate, made the first time it is shown and afterwards only shown
// or hidden.
void showDot(int tag, bool shown) {
    auto plate = widget(homeView::kTitleTagBase + tag);
    if (!plate) return;
    auto dot = plate->getChildByTag(tag);
    if (!shown) {
        if (dot) dot->setVisible(false);
        return;
    }
    if (!dot) {
        host::Size s = plate->getContentSize();
        dot = host::ui::ImageView::create(g_Tips_Dot_Image, TextureResType::LOCAL);
        dot->setTag(tag);
        // Ten units in from the right and top edges: a plate of 120 by 40 puts the dot at (110,
        // 30).
        dot->setPosition(s.width - kDotInset, s.height - kDotInset);
        plate->addChild(dot);
    }
    dot->setVisible(true);
}

void openAndGuide(int layerId) { smgr::OpenUILayer(layerId); }

}  // namespace

void initLayer() {
    // Starts from an empty state, so nothing from an earlier build is left in g.
    g = State{};
    g.root = std::make_shared<HomeRoot>();
    g.root->addChild(host::Layer::create());
    g.group = host::ui::TouchGroup::create(homeView::kEntrancePriority);
    g.root->addChild(g.group);
    amgr::playMusic(kMainMusic, true);
}

void addRoleView() {
    if (!g.root) return;
    DB_MainSceneNPC::load();
    auto area = kit::visibleArea();
    g.background = host::ui::LayoutReader::load(kLayoutFile);
    // With the anchor at the corner, the position below sets the layout's corner, not its centre.
    g.background->setAnchorPoint({0, 0});
    g.background->setPosition(area.origin);
    g.group->addWidget(g.background);
    // Row indices start at 1 and include the length itself.
    for (std::size_t i = 1; i <= DB_MainSceneNPC::getNPCInfoLength(); ++i)
        if (auto row = DB_MainSceneNPC::getNPCInfoWithIdx(std::int64_t(i))) addEntrance(*row);
    addCup();
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // The narrowing keeps the clock's low bits, the ones that change fastest, so the order of
    // figures differs between runs.
    g.idle = std::make_unique<homeView::IdleTimer>(static_cast<std::uint32_t>(now.count()));
    // A running root has already passed onEnter, which found no timer to schedule.
    if (g.root->isRunning()) g.root->schedule(idleStep, 0, kIdleKey);
}

host::LayerPtr getForeLayer() { return g.root; }

void resetCoffeeWidget(bool available) {
    if (!g.cup) return;
    g.cup->setTouchEnabled(available);
    if (auto coffee = g.cup->getChildByTag(homeView::kCoffeeImageTag)) coffee->setVisible(available);
    if (auto smoke = g.cup->getChildByTag(homeView::kCoffeeSmokeTag))
        smoke->setPosition(available ? g.smokeHome : kOffScreen);
}

void setNotifyCallback(int tag, int count) {
    // Only the summon entrance is checked; other tags count as unlocked without asking guideMgr.
    bool unlocked = tag != g_SUMMON_TAG || guideMgr::checkIsUnlock(g_Func_Summon_Id, true);
    switch (homeView::dotEffect(tag, count, g.background != nullptr, unlocked)) {
        case homeView::Dot::CupAvailable: resetCoffeeWidget(true); break;
        case homeView::Dot::CupUnavailable: resetCoffeeWidget(false); break;
        case homeView::Dot::ShowDot: showDot(tag, true); break;
        case homeView::Dot::HideDot: showDot(tag, false); break;
        case homeView::Dot::Nothing: break;
    }
}

void doGuide() {
    if (!g.root || !g.background) return;
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    if (!row) return;
    int tag = guideMgr::rowInt(row, DB_guide::col::widget_tag);
    // A widget tag of 0 makes the whole background the guided widget.
    WidgetPtr target = tag == 0 ? g.background : widget(tag);
    if (!target) return;
    // The tap on the mask comes back through guideCallback, which may call doGuide again for the
    // following step.
    guideMgr::showMaskLayer(step, guideMgr::widgetRect(target.get(), row), guideCallback);
}

void guideCallback() {
    // Read before the step is changed, because guideThen is keyed by the step just tapped, while
    // doGuide and doLayerGuide below use the new one.
    int before = guideMgr::getCurGuideId();
    guideMgr::modifyCurGuideId(1);
    switch (homeView::guideThen(before)) {
        case homeView::GuideThen::GuideAgain: doGuide(); break;
        case homeView::GuideThen::OpenDungeon: openAndGuide(g_common_ui_dungeon); break;
        case homeView::GuideThen::LayerGuide: guideMgr::doLayerGuide(guideMgr::getCurGuideId()); break;
        case homeView::GuideThen::OpenSummon: openAndGuide(g_common_ui_summon_something); break;
        case homeView::GuideThen::OpenRank:
            openAndGuide(g_common_ui_rank);
            smgr::removeGuideLayer();
            break;
        case homeView::GuideThen::RemoveOverlay: smgr::removeGuideLayer(); break;
        case homeView::GuideThen::OpenSpecialDungeon: openAndGuide(g_common_ui_sdungeon_entry); break;
        case homeView::GuideThen::Nothing: break;
    }
}

void release() {
    // The root may still be held by the scene after g lets go of it, so its timer is stopped
    // explicitly.
    if (g.root) g.root->unschedule(kIdleKey);
    g = State{};
}

}  // namespace homeLayer
