/*
 * Serves two signed GET requests: the packages newer than the client's resources, and the notices.
 * install() registers both handlers when the service is built; each tries the fault table first,
 * then the parameters and the signature, and only then builds its answer. The handlers read the
 * packages, notices, latest game version and package base without a lock, and main sets these
 * before the service runs.
 */
#include "standin/ops/ops_service.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include <sstream>

#include "native/wire/digest.h"
#include "standin/account/account_service.h"
#include "standin/service.h"

namespace standin {

namespace {

using nlohmann::json;

json fail(int code) { return json{{"result", code}}; }

// Gives -1 for what cannot be read as a version, such as "12a" or "". A string may have at most 17
// digits, which long long holds, so stoll cannot overflow.
long long versionNumber(const json& v) {
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (!s.empty() && s.size() < 18 && s.find_first_not_of("0123456789") == std::string::npos) return std::stoll(s);
    }
    return -1;
}

// The signature, and the signed time within `window` seconds of now.
bool signedBy(const httplib::Request& req, const char* field, const std::string& plain, std::int64_t window) {
    // The lengths are compared first because CRYPTO_memcmp reads want.size() bytes from both
    // sides.
    std::string want = wire::md5Slice(plain, 2, 30), got = req.get_param_value(field);
    return want.size() == got.size() && CRYPTO_memcmp(want.data(), got.data(), want.size()) == 0 &&
           freshTime(req.get_param_value("time"), window, unixNow());
}

bool hasAll(const httplib::Request& req, std::initializer_list<const char*> names) {
    for (auto n : names)
        if (!req.has_param(n)) return false;
    return true;
}

}  // namespace

int compareVersions(const std::string& a, const std::string& b) {
    std::stringstream sa(a), sb(b);
    std::string pa, pb;
    for (;;) {
        bool ga = bool(std::getline(sa, pa, '.')), gb = bool(std::getline(sb, pb, '.'));
        if (!ga && !gb) return 0;
        long long x = ga ? versionNumber(json(pa)) : 0, y = gb ? versionNumber(json(pb)) : 0;
        if (x != y) return x < y ? -1 : 1;
    }
}

OpsService::OpsService(const Settings& settings, FaultTable& faults)
    : HttpService("operations service"), settings_(settings), faults_(faults) {
    // The default notice, kept unless loadNotices() succeeds.
    notices_ = json::array({json::array({"公告", "欢迎来到本地服务器！账号、角色和进度都保存在这台电脑上。"})});
    install();
}

OpsService::~OpsService() = default;

bool OpsService::loadPackages(const std::string& path, std::string& error) {
    auto j = readJsonFile(path, error);
    if (!j) return false;
    if (!j->is_array()) {
        error = path + ": a list of packages is expected";
        return false;
    }
    // A missing version becomes null, which versionNumber() turns into -1, so it is refused like a
    // malformed one. packages_ is replaced only after the whole list has passed, so the handler
    // can use both fields unchecked.
    for (const auto& p : *j) {
        if (!p.is_object() || !p.contains("path_file") || !p["path_file"].is_string() ||
            versionNumber(p.value("resource_version", json())) < 0) {
            error = path + ": each package needs a path_file text and a resource_version number";
            return false;
        }
    }
    packages_ = *j;
    return true;
}

bool OpsService::loadNotices(const std::string& path, std::string& error) {
    auto j = readJsonFile(path, error);
    if (!j) return false;
    // Once false, ok stays false through both loops. An empty list is accepted and clears the
    // default notice.
    bool ok = j->is_array();
    for (const auto& n : ok ? *j : json::array()) {
        ok = ok && n.is_array();
        for (const auto& t : n.is_array() ? n : json::array()) ok = ok && t.is_string();
    }
    if (!ok) {
        error = path + ": a list of lists of texts is expected";
        return false;
    }
    notices_ = *j;
    return true;
}

void OpsService::install() {
    server_->Get("/game_qx/get_resource_info", [this](const httplib::Request& req, httplib::Response& res) {
        auto answer = [&](const std::string& text) { res.set_content(text, "application/json"); };
        if (applyFault(faults_, kFaultResourceInfo, res, answer)) return;
        // The signed text joins the values in this fixed order. A missing parameter and a bad
        // signature both answer 1.
        if (!hasAll(req, {"sign", "resource_version", "time", "partner_id", "game_version"}) ||
            !signedBy(req, "sign",
                      settings_.resourceKey + req.get_param_value("partner_id") + req.get_param_value("game_version") +
                          req.get_param_value("resource_version") + req.get_param_value("time"),
                      settings_.signatureWindow))
            return answer(fail(1).dump());
        if (!latestGameVersion_.empty() && compareVersions(req.get_param_value("game_version"), latestGameVersion_) < 0)
            return answer(fail(2).dump());
        // An unreadable version is -1, below every loaded package, so the whole list is sent. With
        // 5, packages 4, 5 and 7 leave only 7.
        long long have = versionNumber(json(req.get_param_value("resource_version")));
        json pending = json::array();
        for (const auto& p : packages_)
            if (versionNumber(p["resource_version"]) > have) {
                pending.push_back(p);
                // The entry just pushed is a copy, so packages_ keeps its own path. A path with a
                // scheme stays as it is; otherwise a leading slash is dropped, because the base
                // main sets ends in one.
                std::string file = p["path_file"].get<std::string>();
                if (!packageBase_.empty() && file.find("://") == std::string::npos)
                    pending.back()["path_file"] = packageBase_ + (file.starts_with("/") ? file.substr(1) : file);
            }
        answer(json{{"result", 0}, {"data", pending}}.dump());
    });

    server_->Get("/game_qx/get_broad_cast", [this](const httplib::Request& req, httplib::Response& res) {
        auto answer = [&](const std::string& text) { res.set_content(text, "application/json"); };
        if (applyFault(faults_, kFaultBroadCast, res, answer)) return;
        // The results are finer than above: 1 for a missing parameter, 2 for a bad signature or
        // time, 3 for an unknown partner.
        if (!hasAll(req, {"sign", "game_id", "partner_id", "time"})) return answer(fail(1).dump());
        if (!signedBy(req, "sign",
                      settings_.resourceKey + req.get_param_value("game_id") + req.get_param_value("partner_id") +
                          req.get_param_value("time"),
                      settings_.signatureWindow))
            return answer(fail(2).dump());
        long long partner = versionNumber(json(req.get_param_value("partner_id")));
        if (partner < 0 || !knownPartnerId(partner)) return answer(fail(3).dump());
        answer(json{{"result", 0}, {"broad_list", notices_}}.dump());
    });
}

}  // namespace standin
