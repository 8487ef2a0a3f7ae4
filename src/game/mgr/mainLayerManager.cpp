// Stand-in: only what the frame calls; to come: notification dots, pushes, the marquee and the coffee reward.
#include "game/mgr/mainLayerManager.h"

#include "game/common/http.h"
#include "game/common/log.h"
#include "game/common/replyDecoder.h"
#include "game/common/tool.h"
#include "game/conf.h"
#include "game/define/eventIds.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"

namespace mainLayerMgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void update(float) {}
void reload() { g = State{}; }
// Stand-in: the dots come with the home subsystem.
void refreshTipsView(int) {}

void setMainMenuNotify(int tag, int count, int tipsType) {
    if (tipsType == g_Tips_Type_Btn) eventmgr::dispatchEvent(g_Event_MainMenu_Notify, 0, tag, count);
}

void sendPushInfo() {
    auto& user = netmgr::getCurUserInfo();
    nlohmann::json body = {{"session", user.game_session}, {"character_id", user.character_ID}};
    requesHttp(
        [](const std::string& reply) {
            nlohmann::json j = decodeReply(reply);
            int result = j["result"].get<int>();
            if (result != 0) {
                smgr::processErrorMsg(result);
                return;
            }
            if (!j.contains("data_list") || !j["data_list"].is_array()) return;
            for (const auto& entry : j["data_list"]) {
                if (!entry.is_array() || entry.size() < 2 || !entry[0].is_number_integer() || entry[1] != 1) continue;
                switch (entry[0].get<int>()) {
                    case 3:  // recharge done
                        if (conf.partnerId == g_PartnerId_IOS) break;
                        smgr::OpenPopBar("充值成功");
                        netmgr::setPushTime(30);
                        // Stand-in: the recharge-result request comes with the VIP subsystem.
                        break;
                    default:
                        // Stand-in: mail, marquee, friend and family notices come with their subsystems.
                        Log::info("push notice of type", entry[0].get<int>(), "not handled yet");
                }
            }
        },
        netmgr::getHttpRequestUrl() + g_C2G_REQ_GET_PUSH_INFO, "post", tool::tableToJson(body));
}

}  // namespace mainLayerMgr
