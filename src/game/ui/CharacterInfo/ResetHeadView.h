// The avatar picker's rules apart from its widgets: which tiles each kind shows, where they stand in
// the scrolled content, and what a tap on one does.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/define/GlobalDefine.h"
#include "host/Geometry.h"

namespace resetHeadView {

inline constexpr int kPanelTag = 300;
inline constexpr int kScrollTag = 400;
inline constexpr int kFirstTileTag = 100;
inline constexpr int kLastTileTag = 299;
inline constexpr const char* kHint = "提示：角色星级到达四星可以解锁普通头像，到达五星可以解锁变身头像";
inline constexpr const char* kEmblemChanged = "修改头像成功";

// The ids the picker of the kind shows, in order: the player's earned avatars (kind 1), the emblems
// of the family's level and below (kind 2; level 1 without a family, levels past the table's highest
// read as the highest), the level-1 emblems (kind 3); none for another kind.
std::vector<std::int64_t> tilesFor(int kind, std::optional<std::int64_t> familyLevel);

// The scrolled content's height for n tiles in a view of the height given.
float contentHeight(int kind, int n, float viewHeight);
// The centre of tile k (from 1), measured from the content's top-left (y grows downwards).
host::Vec2 tileFromTop(int kind, int k);

// What a tap on tile id does.
enum class Tap { Nothing, Close, SendAvatar, SendEmblem, HandBackEmblem };
Tap onTap(int kind, std::int64_t id, std::int64_t currentAvatar);

}  // namespace resetHeadView
