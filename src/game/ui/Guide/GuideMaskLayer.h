// The guide overlay (layer 4000): dimming, speaker panel and pulsing finger over a full-screen layer
// that swallows every touch at the guide priority and acts only on a touch that begins inside the tap
// rectangle. guideMgr's createMaskLayer, resetMaskLayer, showMaskLayer and createNormalMaskLayer build
// and update it. A step's overlay watches itself: when it can no longer lead the player (the chain moved on
// and no screen showed the new step, its screen found no widget for it, or its pointer stands off screen)
// and nothing is awaited, it lets go after a short wait (guideMgr::letGo).
#pragma once

#include "host/Label.h"
#include "host/Node.h"
#include "host/Sprite.h"

// The pieces that an overlay does not have (a bare overlay has no panel or dimming) are null.
class GuideMaskLayer : public host::Layer {
public:
    static constexpr float kPanelWidth = 751;
    static constexpr float kPanelHeight = 172;
    static constexpr float kNameFontSize = 23;
    static constexpr float kTextFontSize = 25;
    // The speaker shown when the step's speaker has no row.
    static constexpr const char* kDefaultSpeakerName = "向导";

    const host::NodePtr& dimming() const { return dimming_; }
    const host::NodePtr& panel() const { return panel_; }
    const host::SpritePtr& portrait() const { return portrait_; }
    // The name plate, under the name.
    const host::SpritePtr& namePlate() const { return deco_; }
    const host::LabelPtr& speakerName() const { return name_; }
    const host::LabelPtr& speakerText() const { return text_; }
    // The ring with the hand; stands at the finger point.
    const host::NodePtr& finger() const { return finger_; }
    const host::SpritePtr& hand() const { return hand_; }
    const host::SpritePtr& ring() const { return ring_; }
    // A step's overlay (createMaskLayer), as opposed to a bare one with its own rectangle and callback.
    bool leadsStep() const { return leadsStep_; }

private:
    friend struct GuideMaskBuilder;
    host::NodePtr dimming_, panel_, finger_;
    host::SpritePtr portrait_, hand_, ring_, deco_;
    host::LabelPtr name_, text_;
    bool leadsStep_ = false;
};
