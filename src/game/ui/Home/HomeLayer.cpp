#include "game/ui/Home/HomeLayer.h"

#include <array>

#include "game/define/UILayerDefine.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/GuidedLayer.h"
#include "game/ui/PlaceholderLayer.h"
#include "game/ui/TipsDot.h"
#include "game/ui/WidgetGuide.h"
#include "game/ui/kit/Buttons.h"
#include "game/ui/kit/Screen.h"
#include "host/ui/TouchGroup.h"

namespace homeLayer {
namespace {

struct Entrance {
    int tag;
    const char* title;
    int layerId;
    int funcId;  // 0: always open
};

constexpr std::array<Entrance, 6> kEntrances{{
    {100, "剧情", g_common_ui_dungeon, 0},
    {101, "活动", g_common_ui_activity, 0},
    {102, "特殊副本", g_common_ui_sdungeon_entry, 0},
    {103, "召唤", g_common_ui_summon_something, g_Func_Summon_Id},
    {105, "排行榜", g_common_ui_rank, g_Func_Rank_Id},
    {106, "家族", g_common_ui_familyList, g_Func_Family_Id},
}};

host::LayerPtr g_layer;
host::ui::TouchGroupPtr g_group;

void claimCoffee() {
    mainLayerMgr::requestCoffeeToMoneyInfo([](const std::string& reply) { mainLayerMgr::processCoffeeToMoneyInfo(reply); });
}

// The NPC dots; the coffee tag switches the cup.
void onNotify(int tag, int count) {
    if (!g_group) return;
    if (tag == g_SUMMON_TAG && !guideMgr::checkIsUnlock(g_Func_Summon_Id, true)) return;
    auto widget = g_group->getWidgetByTag(tag);
    if (!widget) return;
    if (tag == g_COFFEE_TAG) {
        widget->setTouchEnabled(count > 0);
        widget->setOpacity(count > 0 ? 255 : 128);
        return;
    }
    tipsDot::show(widget.get(), count);
}

void openEntrance(int tag) {
    for (const auto& e : kEntrances) {
        if (e.tag != tag) continue;
        if (e.funcId && !guideMgr::checkIsUnlock(e.funcId)) return;
        smgr::OpenUILayer(e.layerId);
        return;
    }
}

}  // namespace

void initLayer() {
    g_layer = std::make_shared<GuidedLayer>("homeLayer", "homeLayer", doGuide);
    amgr::playMusic(kMainMusic, true);
}

void addRoleView() {
    if (!g_layer) return;
    const auto [origin, size] = kit::visibleArea();
    auto group = host::ui::TouchGroup::create(LayerPriority::NORMAL_UI_PRIORITY);
    float step = size.width / (kEntrances.size() + 1);
    for (std::size_t i = 0; i < kEntrances.size(); ++i) {
        const auto& e = kEntrances[i];
        host::Vec2 at{origin.x + step * (i + 1), origin.y + size.height / 2};
        group->addWidget(kit::titledButton(e.tag, e.title, at, {140, 80}, [tag = e.tag] {
            if (!stackedScreenShown()) openEntrance(tag);
        }));
    }
    // The coffee cup takes touches once a coffee signal makes it available.
    auto cup = kit::titledButton(g_COFFEE_TAG, "咖啡", {origin.x + size.width / 2, origin.y + size.height / 4}, {120, 60},
                                 [] {
                                     if (stackedScreenShown()) return;
                                     amgr::playEffect("ui_click.mp3");
                                     claimCoffee();
                                 });
    cup->setTouchEnabled(false);
    cup->setOpacity(128);
    group->addWidget(cup);
    g_layer->addChild(group);
    g_group = group;
    eventmgr::registerEvent(g_Event_HomeLayer_Npc_Notify, g_layer,
                            [](const EventArgs& a) { onNotify(eventArg<int>(a, 0), eventArg<int>(a, 1)); });
}

host::LayerPtr getForeLayer() { return g_layer; }

void doGuide() { widgetGuide::showOnWidget(g_layer.get(), openEntrance); }

void release() {
    g_layer.reset();
    g_group.reset();
}

}  // namespace homeLayer
