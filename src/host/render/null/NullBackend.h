// Headless backend: no window and no pixels; it counts what a frame would draw, so tests and
// automation can run every screen without a display. Keys are pressed through it as a keyboard would.
#pragma once

#include <cstddef>

#include "host/Director.h"

namespace host {

class NullBackend : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    void render(Scene* scene) override;
    // Visible nodes visited by the last frame.
    std::size_t lastVisited() const { return lastVisited_; }
    // A key press, delivered at once through the director's key dispatcher; true when it was used.
    static bool pressKey(Key key, bool shift = false);

private:
    std::size_t lastVisited_ = 0;
};

}  // namespace host
