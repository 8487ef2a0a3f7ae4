// The engine's small integer key-value store, kept as JSON in the writable directory and written
// atomically on every change.
#pragma once

#include <map>
#include <string>

namespace host {

class UserDefault {
public:
    static UserDefault& getInstance();

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    bool hasKey(const std::string& key);

    // Forgets the cached content; the next access reads the file of the current writable directory.
    void reload();

private:
    void load();
    void save();
    bool loaded_ = false;
    std::string loadedFrom_;
    std::map<std::string, int> values_;
};

}  // namespace host
