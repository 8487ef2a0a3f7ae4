// Scene types: what changeScene builds next.
#pragma once

inline constexpr int g_scene_type_login = 1;
inline constexpr int g_scene_type_main = 2;
inline constexpr int g_scene_type_fight = 3;
inline constexpr int g_scene_type_drama = 4;
