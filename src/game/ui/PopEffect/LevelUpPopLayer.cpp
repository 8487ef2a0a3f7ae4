/*
 * The constructor loads the layout, writes each row's old and new value into its texts, hands the
 * rows to risePop::play as timed steps and seals them, which decides when a tap may close the
 * layer. A layout that fails to load is only logged: panel, lines and values are then null and
 * count as finished steps. On leaving, the layer passes control to the guide manager, at most
 * once.
 */
#include "game/ui/PopEffect/LevelUpPopLayer.h"

#include <string>

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/common/toolNode.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "host/ui/LayoutReader.h"
#include "host/ui/Text.h"

std::array<std::array<long long, 2>, levelUpPopLayer::kRows> levelUpPopLayer::rowValues() {
    long long before = player::getFormerLevel(), now = player::getLevel();
    return {{{before, now},
             {player::getFormerStrength(), player::getStrength()},
             {g_Init_Strength + before, g_Init_Strength + now},
             {before, now},
             {before, now}}};
}

levelUpPopLayer::levelUpPopLayer() {
    setName("levelUpPopLayer");
    initView();
}

void levelUpPopLayer::initView() {
    panel_ = host::ui::LayoutReader::load(kLayoutFile);
    if (!panel_) Log::warn("levelUpPopLayer: layout missing", kLayoutFile);
    auto parts = risePop::build(*this, panel_, LayerPriority::NOMAL_POPUI_PRIORITY);
    auto values = rowValues();
    std::vector<risePop::Row> rows;
    for (int i = 1; i <= kRows; ++i) {
        auto before = panel_ ? host::ui::seekWidgetByTag<host::ui::Text>(panel_, i) : nullptr;
        auto after = panel_ ? host::ui::seekWidgetByTag<host::ui::Text>(panel_, 10 + i) : nullptr;
        if (before) before->setString(std::to_string(values[std::size_t(i - 1)][0]));
        if (after) after->setString(std::to_string(values[std::size_t(i - 1)][1]));
        // Row i starts its line at frame 6 + 4(i - 1) and its value 3 frames later. The line lasts
        // 7 frames and the value 4, so both end together: row 5 starts at 22 and 25 and ends at
        // 29, which is kClosableFrames. More rows or a wider spacing need a larger
        // kClosableFrames.
        rows.push_back({panel_ ? host::ui::seekWidgetByTag(panel_, 20 + i) : nullptr, after, 6.0f + 4.0f * float(i - 1),
                        9.0f + 4.0f * float(i - 1)});
    }
    risePop::play(steps_, parts, panel_, rows);
    steps_.seal(popSteps::frames(kClosableFrames));

    closeOnAnyTap(LayerPriority::NOMAL_POPUI_PRIORITY, true, [this](host::Vec2 p) {
        return steps_.closable() && !(panel_ && tool::checkIfTouch(panel_.get(), p.x, p.y));
    });
}

void levelUpPopLayer::onEnter() { host::Layer::onEnter(); }

void levelUpPopLayer::onExit() {
    host::Layer::onExit();
    if (!handOver_) return;
    // Cleared before the account check, so an exit during a switch uses up the hand-over too.
    handOver_ = false;
    // The account switch removes every layer of the leaving account: nothing may start on it then.
    if (smgr::isSwitchingAccount()) return;
    guideMgr::doLayerGuide(guideMgr::getCurGuideId());
    guideMgr::checkUnlock();
}
