// loadingLayer: the loading screen (layer 5004) between scenes and in front of every battle.
//
// Built for the next scene type of the scene manager. For a battle (type 3) it loads the textures of
// the battle's animations and fighters one after another, skipping those already cached; for any other
// type it loads that type's sprite sheets (DB_ResInfo) one after another. Both hold the last percentage
// for half a second before they hand over. It swallows every touch while it shows; hidden (the opening
// story loads behind the cut-scene) it takes none. Its widgets come from the variant's layout; a layout
// without the bar or the text leaves the screen loading and handing over all the same.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/Texture2D.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/Text.h"

class loadingLayer : public kit::ScreenBase {
public:
    static constexpr const char* kSceneLayoutFile = "Image/Game/Loading/LoadingUI.ExportJson";
    static constexpr const char* kFightLayoutFile = "Image/Game/Loading/FightLoadingUI.ExportJson";
    // The backdrop (the scene's picture, or the battle's shade), the bar's frame, the fill, the plate
    // under the text, the text.
    static constexpr int kBackdropTag = 1, kBarFrameTag = 2, kBarTag = 3, kPlateTag = 4, kTextTag = 5;

    // Hidden, it loads behind the opening story's cut-scene.
    explicit loadingLayer(bool hidden = false);

    // One step of the scene variant: shows the share of the sheet it starts and loads its image.
    void loadResAsync();
    // Builds resTab for a battle: animation images first, then the fighters' textures.
    void countRes();
    // One step of the battle variant.
    void loadFightRes();

    // What the screen stands at (diagnostics and tests).
    bool isFightVariant() const { return fight_; }
    float getPercent() const { return percent_; }
    const std::string& getText() const { return text_; }
    const std::vector<std::string>& getResTab() const { return resTab; }
    bool isHolding() const { return holding_; }

private:
    void buildLook();
    void showBar(float percent);
    // The bar and the text at that percentage.
    void showPercent(int percent);
    // Waits half a second, then runs finish.
    void holdThen(void (loadingLayer::*finish)());
    void finishScene();
    void finishFight();
    // Calls done with the image's texture (null when it failed), unless the screen has gone meanwhile.
    void loadImage(const std::string& path, std::function<void(const host::TexturePtr&)> done);

    bool fight_ = false;
    int sceneType_ = 0;  // the type whose sheets are loading
    bool holding_ = false;
    float percent_ = 0;

    int resIndex = 1;
    std::vector<std::string> sheets_;  // the sheets of sceneType_
    std::vector<std::string> resTab;
    int resFightIndex = 1;

    std::string text_;
    host::ui::LoadingBarPtr bar_;
    host::ui::TextPtr label_;
};
