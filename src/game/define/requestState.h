// Which game-server requests change the player's state. Such a request carries a request id
// (`kRequestIdKey`), kept when it is sent again after a lost reply; the game server answers a repeated id
// with its first reply instead of applying the request again. Compiled by the client and the stand-in.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace request {

inline constexpr const char* kRequestIdKey = "request_id";

namespace detail {
inline constexpr std::array kStateChangingCodes = {
    110001, 110004, 110005, 110007, 110008, 110009,                          // character and bag
    120001, 120003, 120004, 120005, 120006, 120007, 120008, 120009,          // account level and heroes
    130002, 130003, 130004, 130005, 130007,                                  // dungeons
    140002, 140003,                                                          // tasks
    150002,                                                                  // summons
    170002, 170003, 170004, 170005,                                          // arena
    180003, 180004,                                                          // mail
    190003, 190004,                                                          // recharge
    200002, 200003,                                                          // shop
    210001,                                                                  // gift items
    220002, 220004, 220006,                                                  // check-in, login rewards, VIP boxes
    230002, 230003, 230004,                                                  // exchanges
    240001,                                                                  // tutorial record
    260003, 260004, 260005,                                                  // detention house
    270001, 270002, 270007, 270008, 270009, 270012, 270013, 270015,          // activities
    280002, 280003, 280004, 280005, 280006, 280007, 280009,                  // friends
    290002,                                                                  // star-mark track
    310002, 310003, 310004, 310006, 310007, 310009, 310010, 310011, 310012,  // family guilds
    310013, 310014, 310016,
};
static_assert(std::is_sorted(kStateChangingCodes.begin(), kStateChangingCodes.end()));
}  // namespace detail

constexpr bool changesState(int code) {
    return std::binary_search(detail::kStateChangingCodes.begin(), detail::kStateChangingCodes.end(), code);
}

inline bool changesState(std::string_view code) {
    int n = 0;
    auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), n);
    return ec == std::errc() && end == code.data() + code.size() && changesState(n);
}

}  // namespace request
