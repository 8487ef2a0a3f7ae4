/*
 * Turns the main menu's tags, table entries and step numbers into plain answers: an action, a
 * position, a move, a screen to open. The functions keep no state between calls and touch no
 * widgets, so the caller has to carry out what they return. An unmatched tag or step gives
 * nullopt, 0 or an empty string from the lookups. Placement is the one rule that depends on order,
 * because a hanging entry needs its base earlier in the list.
 */
#include "game/ui/GameMain/MainMenuView.h"

#include "game/data/ListRecords.h"
#include "game/define/funcIds.h"
#include "game/define/layerIds.h"
#include "game/define/tipsDefine.h"

namespace mainMenuView {

namespace {
constexpr const char* kOpenSound = "ui_open.mp3";
constexpr const char* kClickSound = "ui_click.mp3";
constexpr int kVipPage = 52;
constexpr int kRechargePage = 53;
constexpr float kFoldDistance = 150;
constexpr float kMarkerDistance = 25;
constexpr float kStagger = 0.05f;
constexpr float kMarkerLag = 0.15f;
constexpr float kMarkerOutside = 20;
}  // namespace

std::optional<Button> onRelease(int tag) {
    using B = Button;
    // Shorthand for one row of the switch: layerId stays 0 for the actions that open no screen,
    // and arg stays empty unless a page is passed.
    auto b = [](const char* sound, int funcId, B::What what, int layerId = 0, std::optional<int> arg = {}) {
        return B{sound, funcId, what, layerId, arg};
    };
    switch (tag) {
        case g_HEAD_TAG: return b(kClickSound, 0, B::Open, g_common_ui_characterInfo);
        case g_VIP_TAG: return b(kOpenSound, 0, B::Open, g_common_ui_recharge, kVipPage);
        case g_RECHARGE_TAG: return b(kOpenSound, 0, B::Open, g_common_ui_recharge, kRechargePage);
        case g_CHECKIN_TAG: return b(kOpenSound, 0, B::Open, g_common_ui_checkin);
        case g_EMAIL_TAG: return b(kOpenSound, 0, B::Open, g_common_ui_mailBox);
        case g_FIRST_RECHARGE_TAG: return b(kOpenSound, 0, B::Open, g_common_ui_firstRecharge);
        case g_MISSION_TOP_TAG: return b(kOpenSound, g_Func_Task_Id, B::Open, g_common_ui_task);
        case g_MALL_TAG: return b(kOpenSound, 0, B::OpenShop, g_common_ui_shop);
        case g_RIGHT_BOTTOM_TAG: return b(kClickSound, 0, B::Fold);
        case g_ROLE_TAG: return b(kOpenSound, g_Func_Role_Id, B::Open, g_common_ui_fellow);
        case g_EQUIPMENT_TAG: return b(kOpenSound, g_Func_Equipment_Id, B::Open, g_common_ui_equip);
        case g_BAG_TAG: return b(kOpenSound, 0, B::Open, g_common_ui_bag);
        case g_LIBRARY_TAG: return b(kOpenSound, g_Func_Library_Id, B::Open, g_common_ui_fellowAtlas);
        case g_FRIEND_TAG: return b(kOpenSound, g_Func_Friend_Id, B::Open, g_common_ui_friend);
        case g_STAR_TAG: return b(kOpenSound, g_Func_Star_Id, B::Open, g_common_ui_starMark);
        case g_FORMATION_TAG: return b(kOpenSound, 0, B::OpenTeam, g_common_ui_team_config);
        case g_CHAT_TAG: return b(kClickSound, 0, B::Toast);
        default: return std::nullopt;
    }
}

// The ids repeat those onRelease checks for the same four buttons; change them together, or a dot
// and its button would wait for different functions.
int dotFunction(int tag) {
    switch (tag) {
        case g_LIBRARY_TAG: return g_Func_Library_Id;
        case g_FRIEND_TAG: return g_Func_Friend_Id;
        case g_STAR_TAG: return g_Func_Star_Id;
        case g_MISSION_TOP_TAG: return g_Func_Task_Id;
        default: return 0;
    }
}

// Any status but 2 keeps the button, unknown values included.
bool firstRechargeShown(int status) { return status != 2; }

std::string headText(int tag, int level, int vip, const std::string& name) {
    switch (tag) {
        case g_HEAD_TAG: return std::to_string(level);
        case g_VIP_TAG: return std::to_string(vip);
        case g_NAME_TAG: return name;
        default: return "";
    }
}

std::vector<Placed> placeMainList(const std::vector<const tables::MenuRecord*>& entries, host::Size screen,
                                  const std::function<host::Size(int tag)>& sizeOf) {
    std::vector<Placed> out;
    host::Vec2 base;
    host::Size baseSize;
    for (const auto* e : entries) {
        // A null record or one without an Id is dropped before the base is touched, so entries
        // after a dropped base hang on the base before it.
        if (!e || !e->Id) continue;
        int tag = static_cast<int>(*e->Id);
        host::Vec2 at;
        // Only the presence of baseTag counts, its value is not read. Example for a base: on a
        // 960x640 screen, directions (1, 0) and Pos (-60, 50) give (900, 50).
        if (!e->baseTag) {
            at = {screen.width * float(e->directionX) + float(e->PosX),
                  screen.height * float(e->directionY) + float(e->PosY)};
            base = at;
            baseSize = sizeOf(tag);
        } else {
            // Hanging on that base, 100 wide, an entry with directions (-1, 0), offset 10 and Pos
            // (0, 0) stands at x = 900 - 110 = 790, y = 50. The base stays as it was, so the next
            // entry is measured from the base again and not from this one.
            at = {base.x + (baseSize.width + float(e->offset)) * float(e->directionX) + float(e->PosX),
                  base.y + (baseSize.height + float(e->offset)) * float(e->directionY) + float(e->PosY)};
        }
        out.push_back({tag, at});
    }
    return out;
}

host::Vec2 placeFromTopLeft(const tables::MenuRecord& entry, host::Size screen) {
    return {float(entry.PosX), screen.height - float(entry.PosY)};
}

// The start lies 20 outside the screen, and foldMove shifts a marker by 25, so a folded menu shows
// it 5 inside the edge.
Marker markerFor(int tag, host::Vec2 button, host::Size screen) {
    if (tag == g_FORMATION_TAG) return {{screen.width + kMarkerOutside, button.y}, 90};
    return {{button.x, -kMarkerOutside}, 0};
}

Move foldMove(Group group, int k, bool unfolding) {
    // k starts at 1: the first widget moves at once, the third after 0.1 seconds.
    float stagger = float(k - 1) * kStagger;
    // The offsets for folding and unfolding cancel out, so widgets return to their places only
    // while the two alternate; two folds in a row would leave the row 300 too low.
    switch (group) {
        case Group::Row:
            return unfolding ? Move{stagger, {0, kFoldDistance}, Move::ElasticOut}
                             : Move{stagger, {0, -kFoldDistance}, Move::In};
        case Group::Formation:
            return unfolding ? Move{0, {-kFoldDistance, 0}, Move::ElasticOut} : Move{0, {kFoldDistance, 0}, Move::In};
        // On folding, a marker waits 0.15 seconds longer than its button: the third starts at
        // 0.25, while its button is finishing the move that ends at 0.3.
        case Group::RowMarker:
            return unfolding ? Move{stagger, {0, -kMarkerDistance}, Move::None}
                             : Move{stagger + kMarkerLag, {0, kMarkerDistance}, Move::ElasticOut};
        case Group::FormationMarker:
            return unfolding ? Move{0, {kMarkerDistance, 0}, Move::None}
                             : Move{kMarkerLag, {-kMarkerDistance, 0}, Move::ElasticOut};
    }
    // Reached only by a value outside the enum, which then gets no movement.
    return {0, {}, Move::None};
}

std::optional<GuideOpen> guideOpens(int step) {
    switch (step) {
        case 20:
        case 50: return GuideOpen{g_common_ui_team_config, std::nullopt, true};
        case 180:
        case 250: return GuideOpen{g_common_ui_equip, std::nullopt, false};
        case 80:
        case 100:
        case 222: return GuideOpen{g_common_ui_fellow, std::nullopt, false};
        case 61: return GuideOpen{g_common_ui_fellow, 3, false};
        case 140: return GuideOpen{g_common_ui_fellowAtlas, std::nullopt, false};
        case 130: return GuideOpen{g_common_ui_bag, std::nullopt, false};
        case 170:
        case 188:
        case 240: return GuideOpen{g_common_ui_task, std::nullopt, false};
        default: return std::nullopt;
    }
}

}  // namespace mainMenuView
