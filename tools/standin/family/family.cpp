#include "standin/family/family.h"

#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "standin/feature.h"

namespace standin::family {

const Feature& feature() {
    static const Feature f{"family",
                           nullptr,
                           {request::codeOf(g_C2G_REQ_GET_FAMILY_INFO)},
                           characterHandler([](RequestContext& ctx, heroes::Character& ch) {
                               return family::handle(ctx.code, ctx.players.store(), ch, ctx.body, ctx.now);
                           })};
    return f;
}

nlohmann::json handle(int code, Store&, heroes::Character&, const nlohmann::json&, std::int64_t) {
    if (code == request::codeOf(g_C2G_REQ_GET_FAMILY_INFO)) return {{"result", result::kNoFamily}};
    return {{"result", 1}};
}

}  // namespace standin::family
