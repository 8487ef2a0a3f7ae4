// Stand-in: the tasks come with the activities subsystem.
#include "game/mgr/taskManager.h"

#include "game/define/requestCodes.h"
#include "game/mgr/request.h"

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

// The spinner stays for the next request of the log-in chain.
constexpr const request::Pair& kTaskInfo = request::pairOf(g_C2G_REQ_GET_TASK_INFO);

void requestGetTaskInfo(HttpCallback callback) { request::post(kTaskInfo, std::move(callback)); }

bool processTaskInfoData(const std::string& reply) { return request::accepted(kTaskInfo, reply).has_value(); }

bool GetTaskIsCmp() { return false; }

}  // namespace taskMgr
