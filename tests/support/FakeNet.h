// The transport of the frame tests, in place of the native net manager.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/common/http.h"

// Records every hand-over; a test answers them by index. Like the native side, it clears the
// in-flight flag just before it calls the callback.
class FakeNet : public HttpTransport {
public:
    struct Sent {
        HttpCallback cb;
        std::string url, method, body;
        bool encrypt;
    };
    void send(HttpCallback cb, const std::string& url, const std::string& method, const std::string& body,
              bool encrypt) override {
        sent.push_back({std::move(cb), url, method, body, encrypt});
    }
    bool inFlight() const override { return flag; }
    void setInFlight(bool f) override { flag = f; }
    void reply(std::size_t i, const std::string& text) {
        flag = false;
        auto cb = sent.at(i).cb;
        cb(text);
    }
    std::vector<std::string> urls() const {
        std::vector<std::string> out;
        for (auto& s : sent) out.push_back(s.url);
        return out;
    }
    std::vector<Sent> sent;
    bool flag = false;
};
