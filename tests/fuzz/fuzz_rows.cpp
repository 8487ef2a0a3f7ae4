// The server's positional rows (heroes, bag entries, rows of whole numbers, id lists) and their
// integers. Invariants: a list gives at most one row per entry and exactly the entries that fit alone;
// a hero's equipment slot is 1 to 6; a number given as text is taken only in its canonical decimal form.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "game/base/remoteFellow.h"
#include "game/base/serverRows.h"
#include "game/common/log.h"

namespace {

using nlohmann::json;

template <class One, class Many>
void sameRows(const json& list, One one, Many many) {
    auto rows = many(list);
    if (!list.is_array()) {
        FUZZ_CHECK(rows.empty());
        return;
    }
    std::size_t fit = 0;
    for (const auto& entry : list)
        if (one(entry)) ++fit;
    FUZZ_CHECK(rows.size() == fit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Log::setSink([](const std::string&) {}), true);
    (void)quiet;
    json list = json::parse(data, data + size, nullptr, false);
    if (list.is_discarded()) return 0;

    sameRows(list, serverRows::fellowRow, [](const json& l) { return serverRows::fellowRows(l, "heroes"); });
    for (const auto& hero : serverRows::fellowRows(list, "heroes"))
        for (const auto& e : hero.equipment) FUZZ_CHECK(e.slot >= 1 && e.slot <= 6);
    sameRows(list, serverRows::remoteFellowRow,
             [](const json& l) { return serverRows::remoteFellowRows(l, "remote"); });
    sameRows(list, serverRows::itemRow, [](const json& l) { return serverRows::itemRows(l, "bag"); });
    for (std::size_t width : {2u, 3u})
        for (const auto& row : serverRows::integerRows(list, width, "rows")) FUZZ_CHECK(row.size() == width);
    sameRows(list, serverRows::integer, [](const json& l) { return serverRows::idList(l, "ids"); });

    auto check = [](const json& v) {
        auto n = serverRows::integer(v);
        if (n && v.is_string()) FUZZ_CHECK(std::to_string(*n) == v.get<std::string>());
        if (v.is_object()) serverRows::field(v, "id");
    };
    check(list);
    if (list.is_array() || list.is_object())
        for (const auto& v : list) check(v);
    return 0;
}
