/*
 * Raises one skill on the client level by level, paying for each, and settles the total with the
 * server in one request. Press opens a batch, step extends it, and both go through raise, which
 * checks the limits before it touches skill or money. Send moves the batch into a reply handler
 * shared by success and refusal, which works on the model first and on the screen's events after.
 */
#include "game/ui/Fellow/SkillBatch.h"

#include "game/base/player.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/taskManager.h"

namespace fellowView {

namespace {
// The reply removes the waiting spinner before a refusal reaches the code table, so the spinner
// that a 103 opens for the reconnect stays.
}  // namespace

// The cost sits in the row of the level being reached: going from 4 to 5 reads row 5.
std::optional<std::int64_t> skillCost(int level) {
    auto row = DB_skill_cost::getDataById(level + 1);
    if (!row) return std::nullopt;
    return (*row)[DB_skill_cost::col::cost].integer();
}

GuideTaps& guideTaps() {
    static GuideTaps taps;
    return taps;
}

// The order of checks decides what the player sees: the hero's level comes before the cost table,
// and money comes last, so a capped skill does not open the exchange. Nothing is changed until all
// checks pass.
SkillBatch::Outcome SkillBatch::raise(const FellowPtr& hero, bool toastAtHeroLevel) {
    SkillRecord* skill = hero ? hero->getSkillDataByPos(pos_) : nullptr;
    if (!skill) return Outcome::Locked;
    // A skill may equal the hero's level but not pass it: with a hero at 10, a skill at 9 can rise
    // and one at 10 cannot.
    if (skill->level >= hero->level) {
        if (toastAtHeroLevel) smgr::OpenPopBar(kSkillCapToast);
        return Outcome::Capped;
    }
    auto cost = skillCost(skill->level);
    if (!cost) {
        smgr::OpenPopBar(kSkillCapToast);
        return Outcome::Capped;
    }
    if (player::getCoin() < *cost) {
        smgr::openScreen(g_common_ui_exchange, g_Virtual_Item_Coin);
        // Levels raised earlier in the hold are already paid for, so they are sent now; on a first
        // press there are none and this does nothing.
        send(hero);
        return Outcome::ShortOfMoney;
    }
    ++skill->level;
    ++levels_;
    cost_ += *cost;
    player::modifyCoin(-*cost);
    if (auto ev = events_.lock(); ev && ev->raised) ev->raised(pos_);
    return Outcome::Raised;
}

SkillBatch::Outcome SkillBatch::press(const FellowPtr& hero, int pos, bool held) {
    // It must come before the three resets below, which would otherwise drop levels already raised
    // and paid for.
    send(hero);  // a batch still open (none while the spinner stands) goes first
    pos_ = pos;
    levels_ = 0;
    cost_ = 0;
    Outcome out = raise(hero, true);
    if (out == Outcome::Raised && !held) send(hero);
    return out;
}

SkillBatch::Outcome SkillBatch::step(const FellowPtr& hero) { return raise(hero, false); }

void SkillBatch::send(const FellowPtr& hero) {
    if (!hero || levels_ == 0) return;
    struct Sent {
        FellowPtr hero;
        int pos, levels;
        std::int64_t cost;
    };
    Sent sent{hero, pos_, levels_, cost_};
    levels_ = 0;
    cost_ = 0;
    auto events = events_;
    // The levels and their cost were taken when the batch ran; a refusal gives them back.
    auto settle = [sent, events](const nlohmann::json* data) {
        // The record is looked up again by position when the reply comes, so no pointer into the
        // hero's records is held during the wait.
        SkillRecord* skill = sent.hero->getSkillDataByPos(sent.pos);
        if (data) {
            taskMgr::modifyDailyTaskProgress(g_DailyTask_Type_Skill_LevelUp, sent.levels);
            // The server's level replaces the client's; if the field is absent the current level
            // stands.
            if (skill) skill->level = int(serverRows::field(*data, "skill_level", skill->level));
            if (data->contains("money_left"))
                player::setCoin(serverRows::field(*data, "money_left", player::getCoin()));
        } else {
            // Subtracts instead of restoring an old value, so other changes made since are kept: 5
            // raised by 3 is 8, and a refusal gives 5 again. The coins are returned the same way.
            if (skill) skill->level -= sent.levels;
            player::modifyCoin(sent.cost);
        }
        if (auto ev = events.lock()) {
            if (data) smgr::OpenPopBar(kSkillDoneToast);
            if (ev->settled) ev->settled(sent.hero, sent.pos, data != nullptr);
        }
    };
    player::requestFellowSkillLevelUp(
        hero->fellowId, sent.pos, sent.cost, sent.levels, [settle](const nlohmann::json& data) { settle(&data); },
        [settle](int) { settle(nullptr); });
}

}  // namespace fellowView
