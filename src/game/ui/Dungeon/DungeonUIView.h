// The chapter map's carousel apart from its widgets: the cards' resting x positions, which card is
// centred, how each card is drawn for a position (scale, z-order, glow), the moves of the row (a drag,
// a committed move, the scroll to a chapter) and the easing that snaps the centred card to the middle.
#pragma once

#include <vector>

namespace chapterMap {

inline constexpr float kSpacing = 200;
inline constexpr float kCentredWithin = 100;  // half the spacing
inline constexpr float kTapSlop = 10;         // a touch that moves less in both directions is a tap
inline constexpr float kMinSnapStep = 8;
inline constexpr int kFirstCentred = 3;

struct CardLook {
    float x = 0;
    float scale = 1;
    int zOrder = 0;
    bool glow = false;
};

class Carousel {
public:
    // count cards, card i (1 first) resting at x = 200 × i, on a screen whose middle is at midX and half
    // as wide as halfWidth.
    Carousel(int count, float midX, float halfWidth);

    int count() const { return int(x_.size()); }
    int centred() const { return centred_; }
    bool snapping() const { return snapping_; }
    void setSnapping(bool on) { snapping_ = on; }
    float restingX(int card) const { return x_[std::size_t(card - 1)]; }

    // A committed move: every resting position moves by dx, and the card then within 100 of the middle
    // becomes the centred one. True when the centred chapter changed.
    bool moveBy(float dx);
    // How the cards look while a finger has dragged the row by dx (nothing is committed).
    std::vector<CardLook> looks(float dx = 0) const;
    // The card that would be centred with the row dragged by dx (the current one when none would be).
    int centredAt(float dx) const;

    // The scroll to a chapter that the map does on opening and on a tab: by -197 per chapter from the
    // centred one (nothing for chapter 0 or the centred one).
    void scrollTo(int chapter);
    // The gray look's scroll: by -180 per chapter above the first.
    void grayScroll(int chapter);

    // One frame of snapping: a quarter of the offset of the centred card, at least 8; the last step
    // centres it exactly and stops snapping. False when not snapping.
    bool snapStep();

private:
    float mid_, half_;
    std::vector<float> x_;
    int centred_ = kFirstCentred;
    bool snapping_ = true;
};

// What a touch that ended did.
enum class Touch { Drag, TapOutside, TapCard, TapNothing };
// begin, end: the touch's start and end; cardX, cardY, cardW, cardH: the centred card's centre and size.
Touch classifyTouch(float beginX, float beginY, float endX, float endY, float cardX, float cardY, float cardW,
                    float cardH);

}  // namespace chapterMap
