// characterInfoLayer: the profile card (layer 3605), a pop-up over the main scene: avatar and level,
// name, game user id and the experience within the level, and the buttons to the avatar picker, the
// rename pop-up and the settings. A touch that begins outside its panel closes it. Each character's
// first opening runs a two-step tutorial over its buttons, which hands the tutorial back to the step
// it found. The rules live in CharacterInfoView.
#pragma once

#include <memory>

#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"

class characterInfoLayer : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/CharacterInfo/CharacterInfoUI.ExportJson";
    static constexpr int kAvatarButtonTag = 1, kRenameButtonTag = 2, kSettingsButtonTag = 3;
    static constexpr int kLevelTag = 11, kExpTag = 12, kUserIdTag = 13, kNameTag = 21;
    static constexpr int kHeadFrameTag = 30, kAvatarTag = 31;
    static constexpr int kValueLabelTag = 40;  // the value label made inside 11, 12, 13 and the head frame

    characterInfoLayer();
    void onEnter() override;
    void onExit() override;
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "characterInfoLayer"; }

private:
    void fill();
    void loadAvatar();
};
