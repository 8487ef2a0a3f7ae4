// Stand-in: the tasks come with the activities subsystem.
#include "game/mgr/taskManager.h"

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

}  // namespace taskMgr
