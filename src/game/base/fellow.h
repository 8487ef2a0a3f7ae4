// A hero of the player.
// Stand-in: the hero model comes with the heroes subsystem; it carries what the frame reads.
#pragma once

#include <memory>

class fellow {
public:
    explicit fellow(int careerId = 101, int fightValue = 0) : careerId_(careerId), fightValue_(fightValue) {}
    int getCareerId() const { return careerId_; }
    // The fight value the attribute manager computes for the hero.
    int getFightValue() const { return fightValue_; }
    void setFightValue(int v) { fightValue_ = v; }

private:
    int careerId_;
    int fightValue_;
};

using FellowPtr = std::shared_ptr<fellow>;
