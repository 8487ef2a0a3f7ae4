// The profile card's rules apart from its widgets: the experience within the level, and the two-step
// tutorial of the first opening, which hands the tutorial back to the step it found.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace characterInfoView {

inline constexpr int kFirstGuideStep = 300;
inline constexpr int kLastGuideStep = 301;
inline constexpr const char* kGuideCookieKey = "characterInfoLayerGuide";

// current "/" needed within the account level, from DB_exp_ranks; none without the level's row.
std::optional<std::string> expText(int level, std::int64_t exp);

// What a tutorial tap on the card does at the current step.
enum class GuideTap { Nothing, Next, Finish };
GuideTap guideTap(int step);
// The step the tutorial returns to after the card's last step: the one current at the first opening,
// unless that was itself one of the card's steps (then the step after them).
int stepAfterTutorial(int foundStep);

}  // namespace characterInfoView
