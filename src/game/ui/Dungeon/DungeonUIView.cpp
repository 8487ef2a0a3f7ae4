/*
 * Keeps a row of cards as plain x positions and works out from them which card is centred and how
 * each one is drawn. A preview hands a drag distance to looks, which changes nothing, while moveBy
 * shifts the stored positions and then picks the centred card again; both scrolls and the snap go
 * through it.
 */
#include "game/ui/Dungeon/DungeonUIView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace chapterMap {

Carousel::Carousel(int count, float midX, float halfWidth) : mid_(midX), half_(halfWidth) {
    for (int i = 1; i <= count; ++i) x_.push_back(kSpacing * float(i));
}

int Carousel::centredAt(float dx) const {
    // Neighbours 200 apart are both within 100 when the middle lies exactly halfway, and the lower
    // index then wins.
    for (int i = 1; i <= count(); ++i)
        if (std::fabs(x_[std::size_t(i - 1)] + dx - mid_) <= kCentredWithin) return i;
    return centred_;
}

bool Carousel::moveBy(float dx) {
    for (auto& x : x_) x += dx;
    int before = centred_;
    centred_ = centredAt(0);
    return centred_ != before;
}

std::vector<CardLook> Carousel::looks(float dx) const {
    std::vector<CardLook> out;
    int centred = centredAt(dx);
    for (int i = 1; i <= count(); ++i) {
        CardLook l;
        l.x = x_[std::size_t(i - 1)] + dx;
        float d = std::fabs(l.x - mid_);
        // With a half width of 400, a card 200 from the middle gets 1 - 0.4 × 0.5 = 0.8.
        l.scale = 1 - 0.4f * (half_ > 0 ? d / half_ : 0);
        if (d <= kCentredWithin) {
            l.zOrder = 100;
            l.glow = true;
        } else {
            l.zOrder = 100 - std::abs(centred - i);
        }
        out.push_back(l);
    }
    return out;
}

void Carousel::scrollTo(int chapter) {
    if (chapter == 0 || chapter == centred_) return;
    moveBy(-197.0f * float(chapter - centred_));
}

void Carousel::grayScroll(int chapter) { moveBy(-180.0f * float(chapter - 1)); }

bool Carousel::snapStep() {
    if (!snapping_ || x_.empty() || centred_ < 1 || centred_ > count()) return false;
    float offset = x_[std::size_t(centred_ - 1)] - mid_;
    // An offset of 40 shrinks by 10 to 30, then by the minimum of 8 to 22, 14 and 6, and the next
    // call closes the rest.
    float step = std::max(std::fabs(offset) / 4, kMinSnapStep);
    if (std::fabs(offset) <= step) {
        moveBy(-offset);
        snapping_ = false;
    } else {
        moveBy(offset < 0 ? step : -step);
    }
    return true;
}

Touch classifyTouch(float beginX, float beginY, float endX, float endY, float cardX, float cardY, float cardW,
                    float cardH) {
    if (std::fabs(endX - beginX) >= kTapSlop || std::fabs(endY - beginY) >= kTapSlop) return Touch::Drag;
    if (std::fabs(beginX - cardX) > cardW / 2) return Touch::TapOutside;
    if (std::fabs(beginY - cardY) > cardH / 2) return Touch::TapNothing;
    return Touch::TapCard;
}

}  // namespace chapterMap
