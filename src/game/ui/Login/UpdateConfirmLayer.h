// updateConfirmLayer: the update prompt (layer 104). Names the size of the pending packages; update
// opens the download screen, quit ends the application.
#pragma once

#include <string>

#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"

class updateConfirmLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Login/updateConfirmUI.ExportJson";
    static constexpr int kSizeLineTag = 10;
    static constexpr int kAdviceLineTag = 11;
    static constexpr int kUpdateTag = 1;
    static constexpr int kQuitTag = 2;

    updateConfirmLayer();
    // "1024kb", "1.50M": kilobytes up to 1024, megabytes with two decimals above.
    static std::string sizeText(double kilobytes);

private:
};
