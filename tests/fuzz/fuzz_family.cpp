// The family manager's replies. The first byte picks the request, the rest is its reply; the player's
// family, the list and the applicants are loaded first so that every reply has state to change. The
// game runs headless with its scene.
// Invariants: a reply whose decoded result is neither 0 nor 500 (no family, which forgets it) changes
// nothing the manager holds; the members
// stay in member order, the vice-leader count of a family held is the number of its vice leaders and the
// applied count is never below 0.
#include <functional>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "game/common/http.h"
#include "game/common/replyDecoder.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"

namespace {

using familyMgr::Done;
using nlohmann::json;

// Keeps the last request's callback for the input to answer.
class HeldNet : public HttpTransport {
public:
    // Only the callback is stored and the request's strings are ignored, so no traffic leaves the
    // process. A second send before the answer replaces the first callback.
    void send(HttpCallback cb, const std::string&, const std::string&, const std::string&, bool) override {
        held = std::move(cb);
    }
    bool inFlight() const override { return false; }
    void setInFlight(bool) override {}
    // Empty when the request under test sent nothing; answer() then delivers no reply.
    HttpCallback held;
};
HeldNet net;

// Plays one request and its reply synchronously. The held callback is cleared first, so a request
// the manager declines to send cannot hand this reply to an earlier request's callback. The event
// manager runs once before held is looked at, and the empty Done means no caller waits for the
// outcome.
void answer(const std::function<void(Done)>& send, const std::string& reply) {
    net.held = nullptr;
    send({});
    eventmgr::update(0);
    // Moved out before the call: if the callback sends a follow-up request, that one is stored in
    // held without overwriting the function now running.
    if (auto cb = std::move(net.held)) cb(reply);
}

// The order is part of the input format: the first byte modulo the 16 entries picks one, so byte
// 20 gives 20 % 16 = 4, requestGetFamilyInfo. The member order check relies on that position. The
// ids 31, 2 and 7 match the family, member and applicant loaded before each input.
const std::vector<std::function<void(Done)>>& requests() {
    using namespace familyMgr;
    static const std::vector<std::function<void(Done)>> all = {
        requestGetFamilyList,
        [](Done d) { requestApplyFamily(std::move(d), 31); },
        [](Done d) { requestCancelApplyFamily(std::move(d), 31); },
        [](Done d) { requestCreateFamily(std::move(d), 101, "守夜人", g_Create_Family_Cost); },
        requestGetFamilyInfo,
        requestExitFamily,
        [](Done d) { requestChangeFamilyMemberTitle(std::move(d), 2, g_Family_PrivilegeId_Leader); },
        requestGetFamilyApplierList,
        [](Done d) { requestAgreeOrRefuseApplier(std::move(d), 7, true); },
        [](Done d) { requestKickOffFamilyMember(std::move(d), 2); },
        [](Done d) { requestResetFamilyNotice(std::move(d), "公告"); },
        [](Done d) { requestResetFamilyIcon(std::move(d), 102); },
        [](Done d) { requestResetFamilyName(std::move(d), "新名", g_Reset_Family_Name_Cost); },
        [](Done d) { requestFamilyContribute(std::move(d), 1, 50000); },
        [](Done d) { requestSearchFamily(std::move(d), 31); },
        requestGetFamilyReward,
    };
    return all;
}

// What the manager holds, as one value to compare.
json held() {
    using namespace familyMgr;
    // Kept as an array in manager order, so a mere reordering of members also counts as a change.
    json members = json::array();
    for (int i = 1; i <= GetMemberCount(); ++i) {
        const auto* m = GetMemberInfoByIndex(i);
        members.push_back({m->nCId, m->strName, m->nTitleId, m->nIsOnline, m->nLoginTime, m->nTotalContribute});
    }
    // With no family the value is null, so losing or gaining one shows up in the comparison.
    const auto* f = GetMyFamilyInfo();
    json family = f ? json{f->nId,
                           f->nLevel,
                           f->nExp,
                           f->StrName,
                           f->nIconId,
                           f->strNotice,
                           f->nContributeCount,
                           f->nGetRewardCount,
                           f->nTitleId}
                    : json();
    json lists = json::array();
    for (int i = 1; i <= GetFamilyListCount(); ++i) lists.push_back(GetFamilyInfoByIndex(i)->nHasApply);
    for (int i = 1; i <= GetSearchListCount(); ++i) lists.push_back(GetSearchFamilyInfoByIndex(i)->nHasApply);
    return {members, family, lists, GetApplyCount(), getApplyFamilyCount(), GetLastQuitTime(), GetViceLeaderCount()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process, because the fuzzer calls this function again for each input. The
    // transport is set before the game is entered.
    static bool ready = [] {
        fuzz::writable();
        setHttpTransport(&net);
        host::Director::getInstance().reset();
        gmgr::resetAllManagers();
        smgr::enterGame();
        host::Director::getInstance().mainLoop(0);
        netmgr::getSelectServerInfo().select_ServerIp = "127.0.0.1";
        netmgr::getSelectServerInfo().select_ServerPort = "1";
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    // Drops what the previous input left, so a result depends on this input alone.
    familyMgr::reload();
    netmgr::getCurUserInfo().character_ID = 10001;
    // The first member row carries the character id set above; the second, id 2, is the target of
    // the title change and the removal.
    answer(familyMgr::requestGetFamilyInfo,
           json{{"result", 0},
                {"data",
                 {{"family_id", 9},
                  {"family_level", 2},
                  {"family_exp", 10},
                  {"family_name", "甲"},
                  {"icon_id", 101},
                  {"broadcast", ""},
                  {"devote_times", 0},
                  {"reward_times", 0},
                  {"member_list", {{10001, "我", 30, 101, 5, 60, 1, 1}, {2, "乙", 20, 101, 9, 50, 0, 7}}}}}}
               .dump());
    answer(familyMgr::requestGetFamilyList,
           json{{"result", 0}, {"exit_time", 0}, {"data_list", {{31, 1, "丙", 101, 3, 0}}}}.dump());
    answer(familyMgr::requestGetFamilyApplierList,
           json{{"result", 0}, {"data", {{"member_list", {{7, "丁", 10, 101}}}}}}.dump());

    const auto& all = requests();
    std::string reply = fuzz::text(data + 1, size - 1);
    // Taken after the three loading replies, so only the fuzzed reply can account for a
    // difference.
    json before = held();
    answer(all[data[0] % all.size()], reply);
    json after = held();
    // get<int> throws if result is missing or is text, so this also requires decodeReply to give a
    // number for garbage input.
    int result = decodeReply(reply)["result"].get<int>();
    if (result != 0 && result != 500) FUZZ_CHECK(after == before);

    FUZZ_CHECK(familyMgr::getApplyFamilyCount() >= 0);
    // Recounted from the member rows to check the manager's own count, and compared only while a
    // family is held.
    int vice = 0;
    for (int i = 1; i <= familyMgr::GetMemberCount(); ++i)
        vice += familyMgr::GetMemberInfoByIndex(i)->nTitleId == g_Family_PrivilegeId_ViceLeader;
    if (familyMgr::GetMyFamilyInfo()) FUZZ_CHECK(familyMgr::GetViceLeaderCount() == vice);
    // Position 4 is requestGetFamilyInfo. Neighbours must not rise in nTitleId, while equal titles
    // may follow each other. A refused reply leaves the loaded members, which are then checked
    // instead.
    if (data[0] % all.size() == 4 && familyMgr::GetMemberCount() > 1)
        for (int i = 2; i <= familyMgr::GetMemberCount(); ++i) {
            const auto* a = familyMgr::GetMemberInfoByIndex(i - 1);
            const auto* b = familyMgr::GetMemberInfoByIndex(i);
            FUZZ_CHECK(a->nTitleId >= b->nTitleId);
        }
    // Runs a frame within this input, so a failure in what the reply set off is reported against
    // the right bytes.
    host::Director::getInstance().mainLoop(0);
    return 0;
}
