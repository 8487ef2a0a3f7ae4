// resetHeadLayer: the avatar picker (layer 3611), built with its kind: the player's avatars (from the
// profile card), the emblems of the player's family (family management) or the emblems of a family to
// be created (family list). A tap on a tile stores the avatar (110007) or the emblem (310012), or
// hands the emblem back; a touch that ends outside the panel closes it. The rules live in
// ResetHeadView.
#pragma once

#include <cstdint>
#include <memory>

#include "game/ui/kit/ScreenBase.h"
#include "host/ui/ScrollView.h"

class resetHeadLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/CharacterInfo/ResetHead.ExportJson";
    static constexpr int kHintTag = 50;

    explicit resetHeadLayer(int kind);
    int pickerKind() const { return kind_; }
    // Whether a store request of this picker is out.
    bool waiting() const { return waiting_; }

private:
    void fillAvatars();
    void fillEmblems();
    void onTile(std::int64_t id);

    int kind_;
    bool waiting_ = false;
    std::shared_ptr<host::ui::ScrollView> scroll_;
};
