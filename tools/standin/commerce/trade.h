// What the commerce requests share: the character's account, payment through the heroes' grant, and
// the refusal of a price the client names that is not the server's.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "standin/commerce/commerce.h"
#include "standin/fields.h"
#include "standin/heroes/heroes.h"
#include "standin/heroes/tables.h"
#include "standin/store.h"

namespace standin::commerce {

using fields::Refusal;
using nlohmann::json;

class Trade {
public:
    Trade(Store& store, heroes::Character& character, std::int64_t now)
        : s(store), ch(character), now(now), day(tradingDay(now)) {}

    heroes::AccountView account() { return heroes::account(s, ch, now); }
    // Applies the grant or throws its refusal.
    heroes::Granted pay(const heroes::Grant& g) {
        auto paid = heroes::applyGrant(s, ch, g, now);
        if (paid.refusal != 0) throw fields::Refusal{paid.refusal};
        return paid;
    }
    // A grant that spends `price` of a currency (1 diamonds, 2 coin, 5 arena points, 6 detention
    // currency, 8 family coin).
    static heroes::Grant spending(std::int64_t currency, std::int64_t price);
    // The body's `cost` must be the server's price; a different one is refused with the currency's
    // wrong-cost code.
    static void samePrice(const nlohmann::json& body, std::int64_t currency, std::int64_t price);
    // The cell of a column of DB_vip at the character's VIP level (0 without a row).
    std::int64_t allowance(const char* column);

    Store& s;
    heroes::Character& ch;
    std::int64_t now;
    std::string day;
};

using heroes::num;
using heroes::table;

nlohmann::json summonRequest(Trade& t, int code, const nlohmann::json& body);
nlohmann::json paymentRequest(Trade& t, int code, const nlohmann::json& body);
nlohmann::json shopRequest(Trade& t, int code, const nlohmann::json& body);

}  // namespace standin::commerce
