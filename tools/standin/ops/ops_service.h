// The stand-in operations service, under the path prefix "game_qx/":
//
//   get_resource_info?sign&resource_version&time&partner_id&game_version
//       sign = sign(resourceKey partner_id game_version resource_version time)
//       {"result":0,"data":[packages]}; 1 parameters or signature, 2 a newer game package exists
//   get_broad_cast?sign&game_id&partner_id&time
//       sign = sign(resourceKey game_id partner_id time)
//       {"result":0,"broad_list":[[title, text], ...]}; 1 parameters, 2 signature, 3 unknown partner id
// A signed `time` further than the settings' signatureWindow from the stand-in's clock fails as a wrong
// signature.
//
// The packages are none unless a packages file is given: a JSON array of
// {"game_version","resource_version","package_size","path_file"}; the ones whose resource_version is
// above the client's are pending. A path_file without a scheme names a file of the stand-in's own package
// hosting and is answered as its full URL there. The notices are the notices file (a JSON array of arrays of texts) or
// the built-in welcome notice.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "standin/faults.h"
#include "standin/service.h"
#include "standin/settings.h"

namespace standin {

class OpsService : public HttpService {
public:
    OpsService(const Settings& settings, FaultTable& faults);
    ~OpsService();

    // Reads the packages or notices file; false with the reason.
    bool loadPackages(const std::string& path, std::string& error);
    bool loadNotices(const std::string& path, std::string& error);
    // A game version newer than the client's: the update check answers 2.
    void setLatestGameVersion(const std::string& version) { latestGameVersion_ = version; }
    // Base URL ("http://127.0.0.1:PORT/") of the package hosting, for path_file texts without a scheme.
    void setPackageBase(const std::string& base) { packageBase_ = base; }

private:
    void install();

    const Settings& settings_;
    FaultTable& faults_;
    nlohmann::json packages_ = nlohmann::json::array();
    nlohmann::json notices_;
    std::string latestGameVersion_;
    std::string packageBase_;
};

// Compares dotted versions part by part as numbers: <0, 0 or >0.
int compareVersions(const std::string& a, const std::string& b);

}  // namespace standin
