/*
 * Turns the chain of Where links of a failed read into a JSON pointer, gathered from the value
 * upwards and written from the root down.
 */
#include "game/data/ListModule.h"

#include <cmath>

namespace tables::listread {

std::string pointerOf(const Where& w) {
    std::vector<const Where*> chain;
    // The root has no up link, so it adds no segment; alone it gives "/".
    for (const Where* p = &w; p && p->up; p = p->up) chain.push_back(p);
    if (chain.empty()) return "/";
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        out += '/';
        if ((*it)->key.empty()) {
            out += std::to_string((*it)->index);
            continue;
        }
        for (char c : (*it)->key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    return out;
}

}  // namespace tables::listread
