// Stand-in: the tasks come with the activities subsystem.
#include "game/mgr/taskManager.h"

#include "game/base/gameRequest.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/sceneManager.h"

namespace taskMgr {
namespace {
struct State {
    std::vector<std::pair<int, int>> mainReports, dailyReports;
};
State g;
}  // namespace

void reload() { g = State{}; }
void modifyMainTaskProgress(int taskType, int n) { g.mainReports.emplace_back(taskType, n); }
void modifyDailyTaskProgress(int dailyTaskType, int n) { g.dailyReports.emplace_back(dailyTaskType, n); }
const std::vector<std::pair<int, int>>& mainTaskReports() { return g.mainReports; }
const std::vector<std::pair<int, int>>& dailyTaskReports() { return g.dailyReports; }

void requestGetTaskInfo(HttpCallback callback) {
    smgr::openScreen(g_common_waiting);
    gameRequest::post(std::move(callback), g_C2G_REQ_GET_TASK_INFO);
}

bool processTaskInfoData(const std::string& reply) { return gameRequest::accepted(reply).has_value(); }

bool GetTaskIsCmp() { return false; }

}  // namespace taskMgr
