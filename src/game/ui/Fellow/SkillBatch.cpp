#include "game/ui/Fellow/SkillBatch.h"

#include "game/base/player.h"
#include "game/common/replyDecoder.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/request.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/taskManager.h"

namespace fellowView {

namespace {
// The reply removes the waiting spinner before a refusal reaches the code table, so the spinner
// that a 103 opens for the reconnect stays.
constexpr const request::Pair& kSkillReply = request::pairOf(g_C2G_REQ_FELLOW_SKILL_LEVEL_UP);
}  // namespace

std::optional<std::int64_t> skillCost(int level) {
    auto row = DB_skill_cost::getDataById(level + 1);
    if (!row) return std::nullopt;
    return (*row)[DB_skill_cost::col::cost].integer();
}

GuideTaps& guideTaps() {
    static GuideTaps taps;
    return taps;
}

SkillBatch::Outcome SkillBatch::raise(const FellowPtr& hero, bool toastAtHeroLevel) {
    SkillRecord* skill = hero ? hero->getSkillDataByPos(pos_) : nullptr;
    if (!skill) return Outcome::Locked;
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
    player::requestFellowSkillLevelUp(
        [sent, events](const std::string& reply) {
            int code = decodeReply(reply)["result"].get<int>();
            auto accepted = request::accepted(kSkillReply, reply);
            if (!accepted && code == 103) return;  // settled by the reply after the reconnect
            SkillRecord* skill = sent.hero->getSkillDataByPos(sent.pos);
            if (accepted) {
                const auto& data = (*accepted)["data"];
                taskMgr::modifyDailyTaskProgress(g_DailyTask_Type_Skill_LevelUp, sent.levels);
                if (skill && data.is_object()) skill->level = int(serverRows::field(data, "skill_level", skill->level));
                if (data.is_object() && data.contains("money_left"))
                    player::setCoin(serverRows::field(data, "money_left", player::getCoin()));
            } else {
                if (skill) skill->level -= sent.levels;
                player::modifyCoin(sent.cost);
            }
            if (auto ev = events.lock()) {
                if (accepted) smgr::OpenPopBar(kSkillDoneToast);
                if (ev->settled) ev->settled(sent.hero, sent.pos, accepted.has_value());
            }
        },
        hero->fellowId, sent.pos, sent.cost, sent.levels);
}

}  // namespace fellowView
