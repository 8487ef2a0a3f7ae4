// The layer registry: which screen each layer id builds, from which of the caller's arguments.
//
// Each feature folder of ui/ lists its own screens in one registration function (ui/screens.h), which
// the registry calls once, explicitly, the first time it is used. A row takes the types its constructor
// takes from its id (screenId.h), so smgr::openScreen checks them when it compiles. The dynamic road
// (ids from tables, OpenUILayer) checks them at run time: arguments that do not fit log the layer id,
// the argument's position and the expected and given types, and build nothing.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/common/eventArgs.h"
#include "game/define/screenId.h"
#include "host/Node.h"

class FightScreens;

namespace smgr::registry {

// One constructor argument: its type (std::any takes a value of any type).
struct ArgSpec {
    const std::type_info* type;
};

// The argument at i as T: absent reads as T's default; a text may come as const char*. The caller has
// checked the types.
template <class T>
T argAt(const EventArgs& args, std::size_t i) {
    if (i >= args.size()) return T{};
    if constexpr (std::is_same_v<T, std::any>) {
        return args[i];
    } else {
        if constexpr (std::is_same_v<T, std::string>) {
            if (auto p = std::any_cast<const char*>(&args[i])) return *p ? *p : "";
        }
        if (auto p = std::any_cast<T>(&args[i])) return *p;
        return T{};
    }
}

using Factory = std::function<host::NodePtr(const EventArgs&)>;

// One row of the registry.
struct Screen {
    int layerId = 0;
    std::string className;
    std::vector<ArgSpec> args;  // the constructor's arguments, in order
    std::size_t required = 0;   // how many of them the caller must give
    Factory build;
    // False: OpenUILayer does not build it; its scene builder places it (the standing parts of the main
    // scene, the battle layers, the logo screen).
    bool opens = true;
    // Checked by OpenUILayer before the build; false builds nothing (it has told the player why).
    std::function<bool(const EventArgs&)> precondition;
    // Runs on the built layer before it enters the scene.
    std::function<void(host::Node&, const EventArgs&)> configure;
    // Whether a new open with these arguments takes the place of the layer showing at the id.
    std::function<bool(const host::NodePtr& showing, const EventArgs&)> replaces;
    // Whether the layer showing at the id already shows what these arguments ask.
    std::function<bool(const host::NodePtr& showing, const EventArgs&)> showsAlready;
    // A module layer's release: forgets its one layer (the account switch), null for the others.
    void (*release)() = nullptr;
    // The class stands in for a screen still to come (it declares kStandsIn, as PlaceholderLayer does).
    bool standIn = false;

    Screen& placedByItsBuilder() {
        opens = false;
        return *this;
    }
};

// The top bar's calls that the scene manager makes (set by the feature that owns the bar).
struct TopBarHooks {
    std::function<bool()> isLoaded;
    std::function<void(bool)> setVisible;
    std::function<void()> refreshRoleData;
    std::function<void()> doGuide;
};

// What a feature's registration function fills in.
class Registrar {
public:
    // A screen class built as T(A...) from the caller's arguments, A being the arguments the id declares
    // (those marked opt<> may be left out).
    template <class T, class... A>
    Screen& screen(ScreenId<A...> id, const char* className) {
        Screen s;
        s.layerId = id;
        s.className = className;
        s.args = {ArgSpec{&typeid(screenid::value_t<A>)}...};
        s.required = ScreenId<A...>::requiredArgs;
        s.standIn = requires { T::kStandsIn; };
        s.build = [](const EventArgs& a) -> host::NodePtr {
            return make<T, screenid::value_t<A>...>(a, std::index_sequence_for<A...>{});
        };
        return add(std::move(s));
    }
    // A module whose value is its one layer, built on first use; release forgets it.
    Screen& module(ScreenId<> id, const char* className, std::function<host::NodePtr()> get,
                   void (*release)() = nullptr);
    Screen& add(Screen s);

    void topBar(TopBarHooks hooks);
    void txLoginResult(std::function<void(bool success)> hook);
    // The screens the battle opens (installed in the battle engine at start-up).
    void fightScreens(std::shared_ptr<FightScreens> screens);

private:
    template <class T, class... A, std::size_t... I>
    static host::NodePtr make(const EventArgs& a, std::index_sequence<I...>) {
        return std::make_shared<T>(argAt<A>(a, I)...);
    }
};

// Whether OpenUILayer builds a screen for the id.
bool has(int layerId);
// Whether OpenUILayer builds a screen for the id from these arguments; logs arguments that do not fit.
bool accepts(int layerId, const EventArgs& args);
// Whether the feature's precondition lets the screen open (it tells the player why not).
bool allows(int layerId, const EventArgs& args);
// Builds the id's screen from the caller's arguments (any row, also one its builder places); null for
// an id without a row or for arguments that do not fit (logged).
host::NodePtr build(int layerId, const EventArgs& args);
// The row of the id, or null.
const Screen* find(int layerId);
// Every row, in ascending id.
const std::vector<Screen>& screens();
// Whether the layer at the id already shows what the arguments ask; whether a new open takes its place.
bool showsAlready(int layerId, const host::NodePtr& showing, const EventArgs& args);
bool replaces(int layerId, const host::NodePtr& showing, const EventArgs& args);
// Forgets every module layer that registered a release, so that the next use builds it afresh.
void releaseModules();

const TopBarHooks& topBar();
void txLoginResult(bool success);
// The battle's screens as the feature registered them; null when none did.
std::shared_ptr<FightScreens> fightScreens();

}  // namespace smgr::registry
