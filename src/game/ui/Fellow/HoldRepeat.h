// The repeat of a press-and-hold: while it runs, every 11th frame is a step. The frame counter is shared
// by every control of a screen and is not reset by a press, so the first step of a hold comes 1 to 11
// frames after the press. The owner feeds it one call per frame and stops it when the press ends or
// the screen goes.
#pragma once

namespace fellowView {

class HoldRepeat {
public:
    static constexpr int kFramesPerStep = 11;

    bool running() const { return running_; }
    // Starts the repeat unless it already runs.
    void start() { running_ = true; }
    void stop() { running_ = false; }
    // One frame; true when a step is due.
    bool frame() {
        if (!running_) return false;
        if (++count_ < kFramesPerStep) return false;
        count_ = 0;
        return true;
    }

private:
    bool running_ = false;
    int count_ = 0;
};

}  // namespace fellowView
