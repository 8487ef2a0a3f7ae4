// The application object: every manager once in one table, with its init, its re-make at an account
// switch, its per-frame update and its scope. The start-up order, the tick order and the account
// switch's orders are columns of that table; start-up, the tick, the account switch and the tests'
// reset all walk it.
//
// Every manager keeps its state in one struct private to its file. An account-scope manager is made
// afresh by the switch (its re-make throws the state away; a module layer forgets its layer), a
// process-scope manager keeps its state for the life of the process.
#pragma once

#include <functional>
#include <span>

namespace gmgr {

enum class Scope { Process, Account };

// One manager. Its places in the start-up, tick and account-switch orders are not here but in the
// order lists beside the table, each a list of row names in the order it runs.
struct ManagerRow {
    const char* name;
    Scope scope;
    void (*init)();         // null: nothing to initialise
    void (*remake)();       // the switch's fresh start of an account-scope manager
    void (*update)(float);  // the manager's tick step
    const char* tickName;   // the tick step's name, as the tick probe reports it
    void (*reset)();        // tests: makes a process-scope manager fresh (null: its init does)
};

std::span<const ManagerRow> managerTable();
// One column's managers by name, in that column's order: initialised at start; updated every frame;
// made afresh by the account switch; initialised again after the switch's re-make.
std::span<const char* const> startOrder();
std::span<const char* const> tickOrder();
std::span<const char* const> remakeOrder();
std::span<const char* const> switchInitOrder();

// Initialises the managers in start order, installs the tick and enters the first scene.
void init();
// The entry of the first scene in place of smgr::enterGame (the developer duel entry), set before init.
void setFirstScene(void (*enter)());
// Installs the tick unless one is installed.
void startScheduler();
void stopScheduler();
bool isTickInstalled();
// Ends the main loop and logs out of the channel SDK.
void exit();
// Stops the tick.
void release();

// The tick: the managers' updates in tick order, with the frame's unscaled elapsed seconds.
void tick(float dt);
// Called with each update's name after it ran (diagnostics and tests); empty to stop.
void setTickProbe(std::function<void(const char* step)> probe);

// The account switch's fresh start: the account-scope managers made afresh in re-make order, then the
// switch's inits in their order (the event bus first, with an empty, running queue).
void restartAccountManagers();
// Tests: every manager fresh, as after a start without its first scene: the switch's fresh start, then
// the process-scope managers' resets and inits.
void resetAllManagers();

}  // namespace gmgr
