// postLayer: the notice board (layer 105), shown after a successful account login. Its text is built
// from the notice list of the last notices reply; closing it raises the login-success event, on which
// the server list asks for its servers.
#pragma once

#include <string>
#include <vector>

#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"

class postLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Login/gonggaoUI.ExportJson";
    static constexpr int kCloseTag = 100;
    static constexpr int kScrollTag = 300;

    postLayer();
    explicit postLayer(const std::vector<std::string>& notices);

    void onEnter() override;
    void onExit() override;

    // The board's text (paragraphs joined by "||", drawn one label each, tagged 1, 2, ... in the scroll
    // view): entries 2, 4, 6, ... each followed by "||", with two more after every second entry.
    static std::string noticeText(const std::vector<std::string>& notices);

private:
    void init(const std::vector<std::string>& notices);
};
