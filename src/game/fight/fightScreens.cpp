/*
 * Holds the one set of battle screens in use, starting with the null side, so current() has an
 * object to return before any install.
 */
#include "game/fight/fightScreens.h"

#include <utility>

namespace {
std::shared_ptr<FightScreens>& installed() {
    static std::shared_ptr<FightScreens> screens = std::make_shared<NullFightScreens>();
    return screens;
}
}  // namespace

FightScreens& FightScreens::current() { return *installed(); }

void FightScreens::install(std::shared_ptr<FightScreens> screens) {
    installed() = screens ? std::move(screens) : std::make_shared<NullFightScreens>();
}
