// startDramaLayer: the opening cut-scene (layer 5002) a new character sees first: full-screen pictures
// that pan, fade and scale, with captions, between two letterbox bars, all played from DB_drama. When
// the captions end the opening battle starts; when the pictures end the layer leaves. From its second
// showing on a device a skip button goes to the main scene, stopping every timeline so that nothing of
// the story starts afterwards.
#pragma once

#include <vector>

#include "game/data/ListRecords.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Action.h"
#include "host/Node.h"

class startDramaLayer : public kit::ScreenBase {
public:
    static constexpr int kSkipButtonTag = 100;
    static constexpr int kPictureBase = 200, kCaptionBase = 300, kTopBarTag = 150, kBottomBarTag = 151;
    static constexpr float kFirstPanSeconds = 21.25f;

    startDramaLayer();
    // The timeline of an entry as one action (null when it has no step that makes an action).
    // panBy: the pan of picture entry 1 (its single-move steps move by this in 21.25 seconds).
    static host::FiniteTimeActionPtr timeline(const tables::DramaTimeline& steps, const host::Vec2* panBy = nullptr);

    int picturesLeft() const { return picturesLeft_; }
    int captionsLeft() const { return captionsLeft_; }
    bool skipped() const { return skipped_; }
    void skip();

private:
    void pictureEnded();
    void captionEnded();

    int picturesLeft_ = 0;
    int captionsLeft_ = 0;
    bool skipped_ = false;
    bool battleStarted_ = false;
    std::vector<host::NodePtr> entries_;
};
