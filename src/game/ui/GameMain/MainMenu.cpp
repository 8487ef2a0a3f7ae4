#include "game/ui/GameMain/MainMenu.h"

#include <array>

#include "game/define/UILayerDefine.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/GuidedLayer.h"
#include "game/ui/PlaceholderLayer.h"
#include "game/ui/TipsDot.h"
#include "game/ui/WidgetGuide.h"
#include "game/ui/kit/Buttons.h"
#include "game/ui/kit/Screen.h"
#include "host/ui/TouchGroup.h"

namespace mainmenuLayer {
namespace {

struct Entry {
    int tag;
    const char* title;
    int layerId;
    int funcId;  // 0: always open
};

// Top buttons (right of the player plate), then the bottom row.
constexpr std::array<Entry, 6> kTopButtons{{
    {300, "充值", g_common_ui_recharge, 0},
    {301, "签到", g_common_ui_checkin, 0},
    {302, "邮件", g_common_ui_mailBox, 0},
    {303, "首充", g_common_ui_firstRecharge, 0},
    {400, "任务", g_common_ui_task, g_Func_Task_Id},
    {401, "商店", g_common_ui_shop, 0},
}};
constexpr std::array<Entry, 7> kBottomRow{{
    {501, "伙伴", g_common_ui_fellow, g_Func_Role_Id},
    {502, "装备", g_common_ui_equip, g_Func_Equipment_Id},
    {503, "背包", g_common_ui_bag, 0},
    {504, "图鉴", g_common_ui_fellowAtlas, g_Func_Library_Id},
    {505, "好友", g_common_ui_friend, g_Func_Friend_Id},
    {506, "星宿", g_common_ui_starMark, g_Func_Star_Id},
    {507, "阵容", g_common_ui_team_config, 0},
}};
constexpr int kExpandTag = 500;
constexpr host::Size kButtonSize{120, 50};

host::LayerPtr g_layer;
host::ui::TouchGroupPtr g_group;
bool g_expanded = true;

const Entry* findEntry(int tag) {
    for (const auto& e : kTopButtons)
        if (e.tag == tag) return &e;
    for (const auto& e : kBottomRow)
        if (e.tag == tag) return &e;
    return nullptr;
}

void setExpanded(bool expanded) {
    g_expanded = expanded;
    if (!g_group) return;
    for (const auto& e : kBottomRow) {
        if (auto w = g_group->getWidgetByTag(e.tag)) {
            w->setVisible(expanded);
            w->setTouchEnabled(expanded);
        }
    }
}

void onTap(int tag) {
    if (tag == kExpandTag) {
        setExpanded(!g_expanded);
        return;
    }
    const Entry* e = findEntry(tag);
    if (!e) return;
    if (e->funcId && !guideMgr::checkIsUnlock(e->funcId)) return;
    smgr::OpenUILayer(e->layerId);
}

// The function whose unlock a button's dot waits for; 0 for the buttons whose dots always show.
int dotFunction(int tag) {
    switch (tag) {
        case g_LIBRARY_TAG: return g_Func_Library_Id;
        case g_FRIEND_TAG: return g_Func_Friend_Id;
        case g_STAR_TAG: return g_Func_Star_Id;
        case g_MISSION_TOP_TAG: return g_Func_Task_Id;
        default: return 0;
    }
}

void listen() {
    eventmgr::registerEvent(g_Event_MainMenu_Notify, g_layer, [](const EventArgs& a) {
        int tag = eventArg<int>(a, 0), count = eventArg<int>(a, 1);
        if (!guideMgr::checkIsUnlock(dotFunction(tag), true) || !g_group) return;
        tipsDot::show(g_group->getWidgetByTag(tag).get(), count);
    });
    eventmgr::registerEvent(g_Event_MainMenu_BtnVisible, g_layer, [](const EventArgs& a) {
        if (eventArg<int>(a, 0) != g_FIRST_RECHARGE_TAG || !g_group) return;
        auto button = g_group->getWidgetByTag(g_FIRST_RECHARGE_TAG);
        if (!button) return;
        bool shown = eventArg<int>(a, 1) != 2;
        button->setVisible(shown);
        button->setTouchEnabled(shown);
    });
}

void build() {
    const auto [origin, size] = kit::visibleArea();
    g_layer = std::make_shared<GuidedLayer>("mainmenuLayer", "mainMenu", doGuide);
    g_group = host::ui::TouchGroup::create(LayerPriority::NORMAL_UI_PRIORITY);
    auto add = [](int tag, const char* title, host::Vec2 at) {
        g_group->addWidget(kit::titledButton(tag, title, at, kButtonSize, [tag] {
            if (!stackedScreenShown()) onTap(tag);
        }));
    };
    // Below the top bar's row, right-aligned.
    float topY = origin.y + size.height - 130;
    for (std::size_t i = 0; i < kTopButtons.size(); ++i)
        add(kTopButtons[i].tag, kTopButtons[i].title, {origin.x + size.width - 70 - 130 * static_cast<float>(i), topY});
    float bottomY = origin.y + 40;
    add(kExpandTag, "菜单", {origin.x + size.width - 70, bottomY});
    for (std::size_t i = 0; i < kBottomRow.size(); ++i)
        add(kBottomRow[i].tag, kBottomRow[i].title,
            {origin.x + size.width - 200 - 130 * static_cast<float>(i), bottomY});
    g_layer->addChild(g_group);
    g_expanded = true;
    listen();
}

}  // namespace

host::LayerPtr get() {
    if (!g_layer) build();
    return g_layer;
}

void doGuide() { widgetGuide::showOnWidget(g_layer.get(), onTap); }

void release() {
    g_layer.reset();
    g_group.reset();
    g_expanded = true;
}

}  // namespace mainmenuLayer
