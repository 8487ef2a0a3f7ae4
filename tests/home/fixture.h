// Fixture of the main-screen tests: the hero fixture (fake transport, session record, fresh model)
// with the server clock in UTC, a recorder of the dot signals and helpers for the replies.
#pragma once

#include <cstdlib>
#include <ctime>
#include <tuple>
#include <vector>

#include "game/define/tipsDefine.h"
#include "game/mgr/mainLayerManager.h"
#include "heroes/fixture.h"

class HomeTest : public HeroTest {
protected:
    void SetUp() override {
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
        HeroTest::SetUp();
        for (int id : {g_Event_MainMenu_Notify, g_Event_HomeLayer_Npc_Notify, g_Event_MainMenu_BtnVisible})
            eventmgr::registerEvent(id, this, [this, id](const EventArgs& a) {
                signals.emplace_back(id, eventArg<int>(a, 0), eventArg<int>(a, 1));
            });
    }
    void TearDown() override {
        HeroTest::TearDown();
        ::unsetenv("TZ");
        ::tzset();
    }
    using Signal = std::tuple<int, int, int>;  // event, tag, count or status
    static Signal btn(int tag, int n) { return {g_Event_MainMenu_Notify, tag, n}; }
    static Signal npc(int tag, int n) { return {g_Event_HomeLayer_Npc_Notify, tag, n}; }
    static Signal shown(int tag, int n) { return {g_Event_MainMenu_BtnVisible, tag, n}; }
    bool raised(const Signal& s) const { return std::find(signals.begin(), signals.end(), s) != signals.end(); }
    // The last signal for a tag of one event, or none.
    std::optional<int> last(int event, int tag) const {
        for (auto it = signals.rbegin(); it != signals.rend(); ++it)
            if (std::get<0>(*it) == event && std::get<1>(*it) == tag) return std::get<2>(*it);
        return std::nullopt;
    }
    static std::string tips(const nlohmann::json& rows, int result = 0) {
        return nlohmann::json{{"result", result}, {"data_list", rows}}.dump();
    }
    // Unix seconds of a UTC date and time.
    static double at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        return double(::timegm(&t));
    }
    std::vector<Signal> signals;
};
