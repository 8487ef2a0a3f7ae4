// Stand-in: the tasks come with the activities subsystem.
#include "game/mgr/taskManager.h"

#include "game/common/replyDecoder.h"
#include "game/common/tool.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"

namespace taskMgr {
namespace {
struct State {
    std::vector<std::pair<int, int>> mainReports;
};
State g;
}  // namespace

void reload() { g = State{}; }
void modifyMainTaskProgress(int taskType, int n) { g.mainReports.emplace_back(taskType, n); }
void modifyDailyTaskProgress(int, int) {}
const std::vector<std::pair<int, int>>& mainTaskReports() { return g.mainReports; }

void requestGetTaskInfo(HttpCallback callback) {
    smgr::OpenUILayer(g_common_waiting);
    auto& user = netmgr::getCurUserInfo();
    nlohmann::json body = {{"session", user.game_session}, {"character_id", user.character_ID}};
    requesHttp(std::move(callback), netmgr::getHttpRequestUrl() + g_C2G_REQ_GET_TASK_INFO, "post",
               tool::tableToJson(body));
}

bool processTaskInfoData(const std::string& reply) {
    nlohmann::json j = decodeReply(reply);
    int result = j["result"].get<int>();
    if (result != 0) {
        smgr::processErrorMsg(result);
        return false;
    }
    return true;
}

bool GetTaskIsCmp() { return false; }

}  // namespace taskMgr
