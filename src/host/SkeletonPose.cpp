/*
 * Turns what track 0 is playing into a pose: the prefix of the animation's name picks a motion,
 * the entry's time becomes a share of its duration, and that motion's formula gives offset, scale,
 * turn and tint. Nothing is kept between calls, so the same entry and time give the same pose. The
 * transform makes a matrix of it.
 */
#include "host/SkeletonPose.h"

#include <algorithm>
#include <cmath>

#include "host/SkeletonAnimation.h"

namespace host {

namespace {
constexpr float kPi = 3.14159265f;
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
}  // namespace

AffineTransform SkeletonPose::transform(Vec2 anchor) const {
    float r = rotation * kPi / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    // Clockwise in a y-up space: x' = x cos + y sin, y' = -x sin + y cos.
    AffineTransform turn{cs * scaleX, -sn * scaleX, sn * scaleY, cs * scaleY, 0, 0};
    // Moving the anchor to the origin makes the turn and scale pivot on the feet; the offset is
    // added on the way back, so it is neither turned nor scaled.
    AffineTransform toFeet{1, 0, 0, 1, -anchor.x, -anchor.y};
    AffineTransform back{1, 0, 0, 1, anchor.x + offset.x, anchor.y + offset.y};
    return back.concat(turn).concat(toFeet);
}

SkeletonMotion motionOf(std::string_view a) {
    if (a.empty()) return SkeletonMotion::Still;
    if (startsWith(a, "daiji")) return SkeletonMotion::Breathe;
    if (startsWith(a, "paobu")) return SkeletonMotion::Run;
    // The longer prefixes go before plain "aida", which would match them too and make them a
    // Recoil.
    if (startsWith(a, "aida_fei") || startsWith(a, "aida_jifei")) return SkeletonMotion::Thrown;
    if (startsWith(a, "aida_zhuidi") || startsWith(a, "siwang")) return SkeletonMotion::Fall;
    if (startsWith(a, "aida")) return SkeletonMotion::Recoil;
    if (startsWith(a, "gongji") || startsWith(a, "xiaojineng") || startsWith(a, "dajineng") || startsWith(a, "jineng"))
        return SkeletonMotion::Lunge;
    if (startsWith(a, "tiao")) return SkeletonMotion::Jump;
    if (startsWith(a, "chiren")) return SkeletonMotion::Eat;
    return SkeletonMotion::Still;
}

SkeletonPose poseOf(SkeletonMotion m, float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    SkeletonPose p;
    float arc = std::sin(kPi * u);  // 0 -> 1 -> 0 over the animation
    switch (m) {
        case SkeletonMotion::Still: break;
        case SkeletonMotion::Breathe:
            p.scaleY = 1 + 0.025f * std::sin(2 * kPi * u);
            p.scaleX = 1 - 0.01f * std::sin(2 * kPi * u);
            break;
        case SkeletonMotion::Run:
            // Two bounces a loop: 8 at u = 0.25 and 0.75, 0 at the ends and in the middle.
            p.offset.y = 8 * std::fabs(std::sin(2 * kPi * u));
            p.rotation = 5;
            break;
        case SkeletonMotion::Lunge:
            p.offset.x = 48 * arc;
            p.rotation = 8 * arc;
            break;
        case SkeletonMotion::Recoil:
            p.offset.x = -20 * arc;
            p.rotation = -8 * arc;
            p.tint = {255, static_cast<std::uint8_t>(255 - 110 * arc), static_cast<std::uint8_t>(255 - 110 * arc)};
            break;
        case SkeletonMotion::Thrown:
            // Height and turn return to 0 but x ends at -36, so the figure lands behind where it
            // stood.
            p.offset = {-36 * u, 50 * arc};
            p.rotation = -25 * arc;
            break;
        case SkeletonMotion::Fall:
            // Tips backwards onto the ground within the first two thirds, then lies there.
            p.rotation = -90 * std::min(1.0f, u * 1.5f);
            p.offset.x = -10 * std::min(1.0f, u * 1.5f);
            p.tint = {200, 200, 200};
            break;
        case SkeletonMotion::Jump: p.offset.y = 60 * arc; break;
        case SkeletonMotion::Eat: p.scaleX = p.scaleY = 1 + 0.08f * arc; break;
    }
    return p;
}

const std::string& textureOf(const SkeletonAnimation& sk) { return sk.getImageFile(); }

const std::string& captionOf(const SkeletonAnimation& sk) { return sk.getCaptionFile(); }

SkeletonPose poseOf(const SkeletonAnimation& sk) {
    const TrackEntry* e = sk.getCurrent(0);
    if (!e) return {};
    // Without a duration the share stays 1, the end of the motion, and nothing is divided by 0.
    float share = 1;
    if (e->duration > 0) {
        // Time 2.0 of a 0.8 loop gives 0.4 / 0.8 = 0.5; without looping the share stops at 1.
        float t = std::max(0.0f, e->time);
        // A loop goes round; a finished entry holds its last pose.
        share = e->loop ? std::fmod(t, e->duration) / e->duration : std::min(1.0f, t / e->duration);
    }
    return poseOf(motionOf(e->animation), share);
}

}  // namespace host
