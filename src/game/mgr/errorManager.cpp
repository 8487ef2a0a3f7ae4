/*
 * Keeps a report record and a short pool of failure messages, both in one file-local state. init
 * rebuilds that state and marks it ready; until then parseErrMsg returns nothing. A new failure is
 * put in bracketed form, checked against the pool, stored at its front and returned as text.
 */
#include "game/mgr/errorManager.h"

#include <algorithm>

#include "game/conf.h"
#include "game/platform.h"

namespace emgr {
namespace {
struct State {
    Record rec;
    std::vector<std::string> pool;
};
State g;

// Newlines become '+', so "a\nb" is kept as "[a+b]"; the pool holds and compares this form.
std::string prepare(const std::string& text) {
    std::string out = "[";
    for (char c : text) out += c == '\n' ? '+' : c;
    return out + "]";
}
}  // namespace

void init() {
    g = State{};
    TargetPlatform t = platform::getTargetPlatform();
    bool ios = t == TargetPlatform::IPhone || t == TargetPlatform::IPad;
    if (ios) {
        g.rec.version = "0";
        g.rec.playerType = "jailbreak";
    }
    g.rec.platform = platform::platformName();
    g.rec.clientVersion = g_script_res_version;
    g.rec.gameVersion = g_game_public_version;
    g.rec.initOK = true;
}

std::optional<std::string> parseErrMsg(const std::string& message, const std::string& traceback) {
    if (!g.rec.initOK) return std::nullopt;
    std::string msg = prepare(message), trace = prepare(traceback);
    // The trace takes no part in the comparison: the same message with another trace counts as
    // known.
    if (std::find(g.pool.begin(), g.pool.end(), msg) != g.pool.end()) return std::nullopt;
    g.rec.type = "";  // no screen-stack list is kept for the failure's context
    g.pool.insert(g.pool.begin(), msg);
    const Record& r = g.rec;
    std::string text = "game=" + r.game + "&serverName=" + r.serverName + "&serverId=" + r.serverId +
                       "&type=" + r.type + "&flashVersion=" + r.version + "&manufacturer=" + r.manufacturer +
                       "&os=" + r.platform + "&playerType=" + r.playerType + "&msg=" + msg + "&trace=" + trace;
    // The eleventh message pushes out the oldest, which would then be reported anew.
    if (g.pool.size() > 10) g.pool.pop_back();
    return text;
}

void report(const std::string& message) {
    if (!conf.release) return;
    parseErrMsg(message, "");
}

const Record& record() { return g.rec; }
const std::vector<std::string>& pool() { return g.pool; }

}  // namespace emgr
