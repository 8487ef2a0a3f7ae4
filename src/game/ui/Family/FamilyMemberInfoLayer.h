// familyMemberInfoLayer: one member of the player's family (layer 3614, a pop-up off the back stack),
// in the simple view (head, name, when last online) or the officer view (hand the leadership over,
// promote or demote, expel), each action asked in the common dialog first. The pop-up keeps the
// member it was opened for and finds where that member stands when an action runs.
#pragma once

#include <cstdint>

#include "game/ui/Family/FamilyView.h"
#include "game/ui/kit/ScreenBase.h"

class familyMemberInfoLayer : public kit::ScreenBase {
public:
    static constexpr const char* kSimpleLayout = "Image/Game/Family/Zzgl_tanchukuang_2UI.ExportJson";
    static constexpr const char* kOfficerLayout = "Image/Game/Family/Zzgl_tanchukuang_1UI.ExportJson";
    static constexpr int kPanel = 1, kHead = 10, kName = 11, kLastOnline = 12, kHandover = 20, kTitle = 21,
                         kPromoteCaption = 22, kDemoteCaption = 23, kExpel = 24;

    familyMemberInfoLayer(int viewKind, int memberIndex);
    int viewKind() const { return kind_; }
    void act(familyView::Action action);

private:
    int kind_;
    std::int64_t memberId_ = 0;
};
