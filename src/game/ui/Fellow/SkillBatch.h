// The skill batch of the hero screen: levels of one skill raised while its level-up button is held,
// each level paid from the banknotes on the client at once, and sent as one request when the press
// ends. Skills are named by their position in the career's list, never by their place in the hero's
// records.
//
// A refused batch is put back: the levels come off the skill and the banknotes return (a 103 is not a
// refusal: the reply to the request sent again after the reconnect settles the batch). An accepted one
// takes the server's level and banknotes. What the screen shows goes through Events, which the screen
// owns, so a late reply changes nothing on screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "game/base/fellow.h"

namespace fellowView {

inline constexpr const char* kSkillCapToast = "技能等级不能超过伙伴等级";
inline constexpr const char* kSkillDoneToast = "技能升级成功";

// The banknotes that raise a skill from level L to L + 1; none past the last level.
std::optional<std::int64_t> skillCost(int level);

struct SkillEvents {
    // A level was raised on the client: the row of that position is drawn again.
    std::function<void(int pos)> raised;
    // The reply settled the batch (accepted or put back): the row is drawn again, and the fight value
    // after an accepted one.
    std::function<void(const FellowPtr& hero, int pos, bool accepted)> settled;
};

class SkillBatch {
public:
    enum class Outcome {
        Capped,        // the skill is at the hero's level or at its last level: nothing raised
        Raised,        // one level raised
        ShortOfMoney,  // the exchange pop-up opened and what was raised was sent
        Locked,        // no learned skill at that position
    };

    explicit SkillBatch(std::weak_ptr<SkillEvents> events) : events_(std::move(events)) {}

    // The press on the level-up button of a position: a new batch for it, one level at once. A press
    // that is not held (a tutorial tap) sends at once.
    Outcome press(const FellowPtr& hero, int pos, bool held);
    // A step of the hold. At the hero's level it does nothing and says nothing; past the last level it
    // says so; short of money it sends (ShortOfMoney: the caller stops the repeat).
    Outcome step(const FellowPtr& hero);
    void send(const FellowPtr& hero);

    bool pending() const { return levels_ > 0; }
    int pos() const { return pos_; }
    int levels() const { return levels_; }
    std::int64_t cost() const { return cost_; }

private:
    Outcome raise(const FellowPtr& hero, bool toastAtHeroLevel);

    std::weak_ptr<SkillEvents> events_;
    int pos_ = 0;
    int levels_ = 0;
    std::int64_t cost_ = 0;
};

// The tutorial's skill taps (steps 83 and 103): counted for the process, with the number of taps the
// step wants, set by the step that switches to the skills tab.
struct GuideTaps {
    int count = 0;
    int target = 0;
};
GuideTaps& guideTaps();

}  // namespace fellowView
