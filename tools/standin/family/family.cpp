#include "standin/family/family.h"

namespace standin::family {

const std::vector<int>& codes() {
    static const std::vector<int> list = {310005};
    return list;
}

nlohmann::json handle(int code, Store&, heroes::Character&, const nlohmann::json&, std::int64_t) {
    if (code == 310005) return {{"result", kNoFamily}};
    return {{"result", 1}};
}

}  // namespace standin::family
