// How a skeleton's figure stands at this moment of what it plays, for a backend that draws a skeleton
// as one texture: idle breathing, the run's bob, the lunge of an attack, the recoil of a hit, being
// thrown, the fall, the jump. Computed from the current entry of track 0 alone; nothing in the node
// changes, so headless runs and the battle's timing are the same with or without it.
#pragma once

#include <string>
#include <string_view>

#include "host/Geometry.h"

namespace host {

class SkeletonAnimation;

enum class SkeletonMotion { Still, Breathe, Run, Lunge, Recoil, Thrown, Fall, Jump, Eat };

struct SkeletonPose {
    Vec2 offset;  // of the feet, in the node's space (+x is the way the figure faces)
    float scaleX = 1, scaleY = 1;
    float rotation = 0;  // degrees clockwise about the feet
    Color3B tint{255, 255, 255};
    float opacity = 1;

    // The pose as a transform of the node's space: feet at anchor (points), moved, turned and scaled
    // about them.
    AffineTransform transform(Vec2 anchor) const;
};

// The motion of an animation by its name ("daiji" idle, "paobu" run, "gongji" and the skills attack,
// "aida" hit, "siwang" death, ...).
SkeletonMotion motionOf(std::string_view animation);
// The pose of a motion at a share of its loop (0..1).
SkeletonPose poseOf(SkeletonMotion motion, float share);
// The pose of what the skeleton plays now; the still pose when it plays nothing.
SkeletonPose poseOf(const SkeletonAnimation& skeleton);
// The image a skeleton is drawn with: the ".png" beside its atlas ("role101.atlas" -> "role101.png"),
// or beside its description when it has no atlas. "" when it has neither.
const std::string& textureOf(const SkeletonAnimation& skeleton);
// The caption drawn over that image, upright with its centre on the figure's centre whichever way
// the figure faces: the image's name with "_caption" before ".png" ("role101_caption.png"). A
// skeleton without one shows its image alone.
const std::string& captionOf(const SkeletonAnimation& skeleton);

}  // namespace host
