// The social replies (friends, candidates, a friend's profile, gifts, mail, leaderboards, chat) and the
// text a player types. Invariants: a reply that reads gives gift states 0 to 4 and board places 1 to
// n in order; typed text comes back trimmed, and a prefix of UTF-8 text is UTF-8 of at most that many
// characters.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "game/common/log.h"
#include "game/common/textInput.h"
#include "game/mgr/chatManager.h"
#include "game/mgr/friendManager.h"
#include "game/mgr/mailManager.h"
#include "game/mgr/rankManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Log::setSink([](const std::string&) {}), true);
    (void)quiet;
    const std::string input = fuzz::text(data, size);

    auto typed = textInput::check(input, 16);
    FUZZ_CHECK(textInput::trimmed(typed.text) == typed.text);
    if (textInput::isUtf8(input)) {
        std::string head = textInput::prefix(input, 5);
        FUZZ_CHECK(textInput::isUtf8(head) && textInput::length(head) <= 5);
        FUZZ_CHECK(input.compare(0, head.size(), head) == 0);
    }

    nlohmann::json reply = nlohmann::json::parse(input, nullptr, false);
    if (reply.is_discarded()) return 0;
    if (auto r = friendMgr::FriendInfoReply::read(reply))
        for (const auto& f : r->friends) FUZZ_CHECK(f.status >= 0 && f.status <= 4);
    if (auto r = friendMgr::GiftReply::read(reply)) FUZZ_CHECK(r->status >= 0 && r->status <= 4);
    if (auto r = friendMgr::CollectAllReply::read(reply))
        for (const auto& [id, state] : r->states) FUZZ_CHECK(state >= 0 && state <= 4);
    friendMgr::CandidatesReply::read(reply);
    friendMgr::DetailReply::read(reply);
    mailMgr::MailListReply::read(reply);
    mailMgr::MailContentReply::read(reply);
    mailMgr::MailAttachReply::read(reply);
    chatMgr::ChatListReply::read(reply);
    chatMgr::ChatInfoReply::read(reply);
    for (int board = 0; board <= 6; ++board)
        if (auto r = rankmgr::BoardReply::read(board, reply))
            for (std::size_t i = 0; i < r->rows.size(); ++i) FUZZ_CHECK(r->rows[i].nRank == int(i + 1));
    return 0;
}
