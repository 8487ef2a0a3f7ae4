// The error reporter: handed every failure by the global error handler, it keeps the last ten distinct
// failure messages and builds a report text of key=value pairs. Nothing sends the report.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace emgr {

struct Record {
    std::string game = "zr";
    std::string serverName = "zr";
    std::string serverId = "0";
    std::string type = "1";
    std::string version = "Unknow";
    std::string manufacturer = "Quenmark";
    std::string platform = "Unknow";
    std::string playerType = "normal";
    std::string clientVersion = "Unknow";
    std::string gameVersion = "Unknow";
    bool initOK = false;
};

// Fills the record from the target platform and the version globals.
void init();
// The report text for a new failure; nothing before init or when the message is among the last ten.
std::optional<std::string> parseErrMsg(const std::string& message, const std::string& traceback);
// Returns at once unless the settings say release; there is no reporting service to send to.
void report(const std::string& message);

const Record& record();
// Prepared messages, newest first, at most ten.
const std::vector<std::string>& pool();

}  // namespace emgr
