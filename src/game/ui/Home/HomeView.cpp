/*
 * Holds the home scene's decisions as lookups that touch no widgets: HomeLayer passes in tags,
 * counts and steps and carries out the answer. Only IdleTimer keeps state between calls; the other
 * functions depend on their arguments alone.
 */
#include "game/ui/Home/HomeView.h"

#include "game/define/funcIds.h"
#include "game/define/layerIds.h"
#include "game/define/tipsDefine.h"

namespace homeView {

namespace {
constexpr const char* kOpen = "ui_open.mp3";
constexpr const char* kClick = "ui_click.mp3";
// IdleTimer::step draws an index from 0 to 2, so its range must change along with this list.
constexpr int kFigures[] = {g_ACTIVITY_TAG, g_SPECIAL_DUNGEON_TAG, g_SUMMON_TAG};
}  // namespace

std::optional<Release> onRelease(int tag) {
    switch (tag) {
        case g_DUNGEON_TAG: return Release{kOpen, 0, Release::OpenScreen, g_common_ui_dungeon};
        case g_ACTIVITY_TAG: return Release{kOpen, 0, Release::OpenScreen, g_common_ui_activity};
        case g_SPECIAL_DUNGEON_TAG: return Release{kOpen, 0, Release::OpenScreen, g_common_ui_sdungeon_entry};
        case g_SUMMON_TAG: return Release{kOpen, g_Func_Summon_Id, Release::OpenScreen, g_common_ui_summon_something};
        case g_COFFEE_TAG: return Release{kClick, 0, Release::ClaimCoffee, 0};
        case g_RANK_TAG: return Release{kClick, g_Func_Rank_Id, Release::OpenScreen, g_common_ui_rank};
        case g_FAMILY_TAG: return Release{kClick, g_Func_Family_Id, Release::OpenFamily, 0};
        default: return std::nullopt;
    }
}

Dot dotEffect(int tag, std::int64_t count, bool built, bool summonUnlocked) {
    if (!built) return Dot::Nothing;
    // While summons are locked the signal is dropped whole, so a count of 0 doesn't hide a dot
    // either.
    if (tag == g_SUMMON_TAG && !summonUnlocked) return Dot::Nothing;
    if (tag == g_COFFEE_TAG) return count > 0 ? Dot::CupAvailable : Dot::CupUnavailable;
    return count > 0 ? Dot::ShowDot : Dot::HideDot;
}

std::optional<int> IdleTimer::step(float dt) {
    sum_ += dt;
    if (sum_ < threshold_) return std::nullopt;
    // Time beyond the threshold is dropped: at a threshold of 2, a sum of 2.02 restarts from 0,
    // not 0.02.
    sum_ = 0;
    int tag = kFigures[std::uniform_int_distribution<int>(0, 2)(rng_)];
    // The first wait is 2 seconds; later ones are 1, 2 or 3 whole seconds.
    threshold_ = static_cast<float>(std::uniform_int_distribution<int>(1, 3)(rng_));
    return tag;
}

// Steps not listed lead to Nothing: after step 1 the home scene guides again, after step 3 the
// dungeon opens, after step 4 nothing follows.
GuideThen guideThen(int stepBefore) {
    switch (stepBefore) {
        case 1:
        case 2:
        case 40:
        case 52:
        case 62: return GuideThen::GuideAgain;
        case 3:
        case 10:
        case 30:
        case 53:
        case 63:
        case 67:
        case 70:
        case 90:
        case 110:
        case 120:
        case 150:
        case 200: return GuideThen::OpenDungeon;
        case 12:
        case 15:
        case 57:
        case 60:
        case 105:
        case 124:
        case 134:
        case 187: return GuideThen::LayerGuide;
        case 41: return GuideThen::OpenSummon;
        case 140: return GuideThen::OpenRank;
        case 191:
        case 208:
        case 226:
        case 262: return GuideThen::RemoveOverlay;
        case 210:
        case 230: return GuideThen::OpenSpecialDungeon;
        default: return GuideThen::Nothing;
    }
}

}  // namespace homeView
