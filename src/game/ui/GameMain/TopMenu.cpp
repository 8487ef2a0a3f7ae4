/*
 * Builds the top bar on the first get() and then starts a chain of five server requests: resume,
 * tasks, tips, marquee text and activity times. Each reply is processed, then advance() moves the
 * shared step on and the handler sends the next request. Widgets, visibility flags and the step
 * live in one State, which release() resets as a whole. The plates show the player's amounts as
 * they were at the build or the last RefrashRoleData call. Tutorial steps on the bar are masked by
 * doGuide, and a tap on the mask is answered by guideAction.
 */
#include "game/ui/GameMain/TopMenu.h"

#include <cmath>
#include <vector>

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/common/replyDecoder.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/taskManager.h"
#include "game/ui/GuidedLayer.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/LayoutReader.h"
#include "host/ui/TextBMFont.h"
#include "host/ui/TouchGroup.h"

namespace topMenu {
namespace {

constexpr float kEdgeOffsetX = 49;
constexpr host::Vec2 kParked{-5000, -5000};

// advance() adds one to the step, so this order is the order of the requests; a new request needs
// its place here as well as in the handlers around it.
enum Step { kNotStarted = 0, kResume, kTasks, kTips, kMarquee, kActivities, kDone };

// home is kept because hiding moves the widget away, and its position could not be recovered from
// the widget itself.
struct Plate {
    int tag;
    host::ui::WidgetPtr widget;
    host::Vec2 home;
};

struct State {
    host::LayerPtr layer;
    host::ui::TouchGroupPtr group;
    host::ui::WidgetPtr root;
    host::ui::ButtonPtr back, close;
    std::vector<Plate> plates;
    bool show = true;
    bool roleDataShow = true;
    int step = kNotStarted;
};
State g;

// --- Request chain ---

// A reply whose request the frame sends again after a reconnect: its step runs again with the new reply.
bool sentAgain(const std::string& reply) { return decodeReply(reply)["result"].get<int>() == 103; }

// Moves the chain from one step to the next; false when the chain is elsewhere (a late or repeated
// reply, or a chain of an earlier load).
bool advance(int from) {
    // Example: with the step at kTips, a second tasks reply asks for kTasks and is turned away, so
    // no second tips request goes out.
    if (g.step != from) return false;
    ++g.step;
    return true;
}

// The last link: it has no successor and only moves the step to kDone. The waiting layer goes on
// any reply, a 103 included.
void activitiesStep() {
    activityMgr::requestGetActivityTime([](const std::string& reply) {
        smgr::removeWaitingLayer();
        activityMgr::processGetActivityTime(reply);
        if (!sentAgain(reply)) advance(kActivities);
    });
}

void marqueeStep() {
    mainLayerMgr::requestScrollTextInfo([](const std::string& reply) {
        mainLayerMgr::processScrollTextInfo(reply);
        // sentAgain has to be tested before advance, which changes the step. The other way round,
        // a 103 would move the step on without sending the next request, and the repeated reply
        // would then be refused and the chain would stop here.
        if (!sentAgain(reply) && advance(kMarquee)) activitiesStep();
    });
}

void tipsStep() {
    mainLayerMgr::requestGetTipsInfo([](const std::string& reply) {
        mainLayerMgr::processTipsInfoData(reply);
        if (!sentAgain(reply) && advance(kTips)) marqueeStep();
    });
}

void tasksStep() {
    taskMgr::requestGetTaskInfo([](const std::string& reply) {
        // Only the dot depends on usable task data; the chain goes on without it, as long as the
        // reply is not a 103.
        if (taskMgr::processTaskInfoData(reply))
            mainLayerMgr::setMainMenuNotify(g_MISSION_TOP_TAG, taskMgr::GetTaskIsCmp() ? 1 : 0, g_Tips_Type_Btn);
        if (!sentAgain(reply) && advance(kTasks)) tipsStep();
    });
}

// The first resume starts the server clock, and with it every timer: one lost in transport or refused
// is sent again a little later, as long as this top bar stands, and its success starts the chain (after
// a 103 the renewed session sends it again by itself).
constexpr float kResumeRetrySeconds = 5;
constexpr const char* kResumeRetryKey = "topMenu.resumeRetry";

void resumeStep() {
    netmgr::requestResumeStrength([](const std::string& reply) {
        // A success moves the chain on only from kResume. A failure asks for a retry only at that
        // same step, so a late failed reply cannot restart requests once the chain is further on.
        if (netmgr::processResumeStrengthData(reply)) {
            if (advance(kResume)) tasksStep();
        } else if (!sentAgain(reply) && g.step == kResume && g.layer) {
            g.layer->scheduleOnce([](float) { resumeStep(); }, kResumeRetrySeconds, kResumeRetryKey);
        }
    });
}

void startChain() {
    // Set before the request goes out, because advance(kResume) refuses a reply at any other step.
    g.step = kResume;
    resumeStep();
}

// --- Widgets ---

// The buttons play their own sounds: a click for the plates, the close sound for back and close.
void pressable(const host::ui::WidgetPtr& w, std::function<void()> onRelease) {
    kit::pressable(w, std::move(onRelease), nullptr);
}

// Serves both a plate and its "+" button, since addPlate gives both the same tag. The two exchange
// screens open only once their function is unlocked; the recharge screen has no such check.
void onPlate(int tag) {
    amgr::playEffect("ui_click.mp3");
    switch (tag) {
        case g_ADD_MONEY_TAG:
            if (guideMgr::checkIsUnlock(g_Func_JewelExchangeMoney_Id))
                smgr::openScreen(g_common_ui_exchange, g_Virtual_Item_Coin);
            break;
        case g_ADD_JEWEL_TAG: smgr::openScreen(g_common_ui_recharge, 53); break;
        case g_ADD_POWER_TAG:
            if (guideMgr::checkIsUnlock(g_Func_JewelExchangeStrength_Id))
                smgr::openScreen(g_common_ui_exchange, g_Virtual_Item_Strength);
            break;
        default: break;
    }
}

void onStackButton(int tag) {
    amgr::playEffect("ui_close.mp3");
    if (tag == kBackButtonTag)
        smgr::openLastLayer();
    else if (tag == kCloseButtonTag)
        smgr::closeAllUILayer();
}

// A back or close button of the layout, with its sound and action; a stand-in when the layout lacks it.
host::ui::ButtonPtr stackButton(int tag) {
    auto button = g.root ? host::ui::seekWidgetByTag<host::ui::Button>(g.root, tag) : nullptr;
    if (!button) {
        Log::error("topMenu: layout lacks a stack button", kLayoutFile);
        button = host::ui::Button::create();
        button->setTag(tag);
    }
    pressable(button, [tag] { onStackButton(tag); });
    return button;
}

// Used at the build and at each refresh, so both give the same format. Coins and jewels are
// shortened, while strength is written in full as current/maximum.
std::string amountText(int tag) {
    switch (tag) {
        case g_ADD_MONEY_TAG: return shortAmount(player::getCoin());
        case g_ADD_JEWEL_TAG: return shortAmount(player::getMoney());
        case g_ADD_POWER_TAG:
            return std::to_string(player::getStrength()) + "/" + std::to_string(player::getMaxStrength());
        default: return "";
    }
}

// One plate of the RoleDataMenu list: the plate image with its icon, amount label and "+" button.
void addPlate(const tables::MenuRecord& row, float screenHeight, host::Vec2 origin) {
    // The Id must be a whole number that fits an int before the cast below: 3.5 is skipped, and so
    // is anything beyond two thousand million either way.
    if (!row.Id || *row.Id != std::floor(*row.Id) || std::abs(*row.Id) > 2e9) return;
    int tag = static_cast<int>(*row.Id);
    auto plate = host::ui::ImageView::create(row.ImgPath, host::ui::TextureResType::PLIST);
    plate->setTag(tag);
    // PosY counts down from the top: with origin y 0 and height 640, a PosY of 30 gives y = 610.
    host::Vec2 home{origin.x + float(row.PosX), origin.y + screenHeight - float(row.PosY)};
    plate->setPosition(home);
    pressable(plate, [tag] { onPlate(tag); });
    host::Size size = plate->getContentSize();
    host::Vec2 centre{size.width / 2, size.height / 2};

    if (const auto& icon = row.icon) {
        auto img = host::ui::ImageView::create(icon->ImgPath, host::ui::TextureResType::PLIST);
        img->setTag(kPlateIconTag);
        img->setPosition(centre.x + float(icon->PosX), centre.y + float(icon->PosY));
        plate->addChild(img);
    }
    // A label of another class is left out, and RefrashRoleData then passes over that plate.
    if (const auto& label = row.label; label && label->class_ == 3) {
        auto text = host::ui::TextBMFont::create(amountText(tag), label->AtlasFont);
        text->setTag(kPlateLabelTag);
        text->setScale(float(label->Scale));
        text->setPosition(centre.x + float(label->PosX), centre.y + float(label->PosY));
        plate->addChild(text);
    }
    if (const auto& btn = row.btn) {
        auto plus = host::ui::Button::create(btn->ImgPath, btn->ImgPathPressed, "", host::ui::TextureResType::PLIST);
        plus->setTag(tag);
        plus->setPosition(centre.x + float(btn->PosX), centre.y + float(btn->PosY));
        pressable(plus, [tag] { onPlate(tag); });
        plate->addChild(plus);
    }
    g.group->addWidget(plate);
    g.plates.push_back({tag, plate, home});
}

void applyShow() {
    // Before the build the buttons and the group are null, so a call only leaves its flag in the
    // state; build applies it at its end.
    for (const auto& button : {g.back, g.close}) {
        if (!button) continue;
        button->setVisible(g.show);
        button->setTouchEnabled(g.show);
    }
    // Plates and stack buttons share this group, so it stops taking touches only when both halves
    // are hidden.
    if (g.group) g.group->setTouchEnabled(g.show || g.roleDataShow);
}

void build() {
    const auto [origin, size] = kit::visibleArea();
    g.layer = std::make_shared<GuidedLayer>("topMenu", "topMenu", doGuide);
    // Escape on a stacked screen goes back as the back button does, while that button shows.
    g.layer->setKeyHandler(
        [](const host::KeyEvent& e) { return e.key == host::Key::Escape && g.back && g.back->pressFromKey(); });
    g.group = host::ui::TouchGroup::create(LayerPriority::NORMAL_UI_PRIORITY);
    g.root = host::ui::LayoutReader::load(kLayoutFile);
    g.root->setAnchorPoint({0, 0});
    g.root->setContentSize(size);
    g.root->setPosition(origin);
    g.group->addWidget(g.root);
    // g.root has to be loaded by now, as stackButton searches it for the tag.
    g.back = stackButton(kBackButtonTag);
    g.close = stackButton(kCloseButtonTag);
    // The close button keeps to the right edge of any visible width.
    g.close->setPositionX(size.width - kEdgeOffsetX);
    DB_MainMenu::load();
    // Table indexes start at 1. The plates join the group beside the root and not inside it, which
    // is why each adds the origin itself.
    for (std::size_t i = 1; i <= DB_MainMenu::getRoleDataMenuLength(); ++i)
        if (auto row = DB_MainMenu::getRoleDataMenuWithIdx(std::int64_t(i))) addPlate(*row, size.height, origin);
    g.layer->addChild(g.group);
    applyShow();
}

void guideAction(int step) {
    switch (step) {
        case 11:
        case 259:
            // The order matters: the screen closes and the step moves first, so that doLayerGuide
            // is called with the new step and not the one just tapped.
            smgr::closeCurUILayer();
            guideMgr::doGuideIdJump(step);
            guideMgr::doLayerGuide(guideMgr::getCurGuideId());
            break;
        case 14:
            smgr::closeAllUILayer();
            guideMgr::modifyCurGuideId(1);
            guideMgr::doLayerGuide(guideMgr::getCurGuideId());
            break;
        case 16:
        case 44:
        case 64:
        case 84:
        case 94:
        case 104:
        case 125:
        case 135:
        case 143:
        case 186:
        case 190:
        case 221:
        case 225:
        case 261:
            smgr::closeAllUILayer();
            guideMgr::doGuideIdJump(step);
            guideMgr::doLayerGuide(guideMgr::getCurGuideId());
            break;
        case 182:
            // The step moves before the screen opens, so code that reads it during the opening
            // sees the new one.
            guideMgr::modifyCurGuideId(1);
            smgr::openScreen(g_common_ui_exchange, g_Virtual_Item_Coin);
            break;
        case 255:
            guideMgr::modifyCurGuideId(1);
            smgr::openScreen(g_common_ui_exchange, g_Virtual_Item_Strength);
            break;
        default: break;
    }
}

}  // namespace

host::LayerPtr get() {
    if (!g.layer) {
        // build() sets g.layer, which the chain needs for scheduling a resume retry. Later calls
        // return the same layer and send nothing.
        build();
        startChain();
    }
    return g.layer;
}

bool isLoaded() { return g.layer != nullptr; }

void SetTopMenuVisible(bool visible) {
    g.show = visible;
    applyShow();
}

bool getBtnShowState() { return g.show; }

void SetRoleDataVisible(bool visible) {
    g.roleDataShow = visible;
    for (const auto& p : g.plates) {
        p.widget->setVisible(visible);
        // Hidden plates are also moved far off the screen, so nothing that goes by position finds
        // them in their old place.
        p.widget->setPosition(visible ? p.home : kParked);
    }
    applyShow();
}

bool getRoleDataShow() { return g.roleDataShow; }

// The labels do not follow the player's data by themselves; call this after an amount changes. A
// missing label makes the cast null and is skipped.
void RefrashRoleData() {
    for (const auto& p : g.plates)
        if (auto label = std::dynamic_pointer_cast<host::ui::TextBMFont>(p.widget->getChildByTag(kPlateLabelTag)))
            label->setString(amountText(p.tag));
}

void doGuide() {
    if (!g.layer) return;
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    if (!row) return;
    // The whole visible area stands in when the step's widget is not found under the layer.
    host::Rect rect = kit::visibleArea().rect();
    int tag = static_cast<int>((*row)[DB_guide::col::widget_tag].integer());
    if (auto widget = host::ui::seekWidgetByTag(g.layer.get(), tag)) rect = guideMgr::widgetRect(widget.get(), row);
    // The step is read again at the tap, because it may have changed since the mask was shown.
    guideMgr::showMaskLayer(step, rect, [] { guideAction(guideMgr::getCurGuideId()); });
}

// A reply still on its way then finds kNotStarted and no layer, so it neither moves a chain nor
// schedules a retry, unless get() has started a new one.
void release() { g = State{}; }

std::string shortAmount(std::int64_t amount) {
    std::string text = std::to_string(amount);
    // The length includes a minus sign: 999999 and -12345 stay as they are, 1000000 becomes 100w.
    if (text.size() <= 6) return text;
    // Whole ten-thousands rounded down, so a debt never reads smaller than it is (-123456 is -13w).
    std::int64_t tens = amount / 10000;
    // Integer division rounds toward zero and the remainder takes the sign of the amount: -123456
    // gives -12 and -3456, so one more is taken off. -200000 leaves no remainder and stays -20w.
    if (amount % 10000 < 0) --tens;
    return std::to_string(tens) + "w";
}

// Runs from 0 before the first get() to 6 once the activity reply has been accepted.
int chainStep() { return g.step; }

}  // namespace topMenu
