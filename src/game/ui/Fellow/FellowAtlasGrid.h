// fellowAtlasGrid: one card of the hero atlas: the hero tile, its name with the faction icon and the
// soul-stone progress, in the look of its state. A tap on a summonable card summons the hero with its
// stones, on an owned card it opens that hero on the hero screen, and the "+" button opens the stone's
// gain paths.
#pragma once

#include <cstdint>
#include <functional>

#include "game/ui/Fellow/AtlasModel.h"
#include "host/ui/ImageView.h"

class fellowAtlasGrid : public host::ui::ImageView {
public:
    static constexpr int kTagBase = 10000;  // the card's tag is this plus the career id; its "+" button this
    static constexpr float kWidth = 375, kHeight = 145;

    fellowAtlasGrid(std::int64_t careerId, fellowView::AtlasCardState state);
    static std::shared_ptr<fellowAtlasGrid> create(std::int64_t careerId, fellowView::AtlasCardState state) {
        return std::make_shared<fellowAtlasGrid>(careerId, state);
    }

    std::int64_t fellowId() const { return fellowId_; }
    fellowView::AtlasCardState type() const { return type_; }

    // The tap on the card: the summon dialog, the hero screen, or nothing.
    void CallFellow();
    // The summon of a career (the dialog confirmed, or the tutorial's tap): the request when its stones
    // suffice; with toasts unless quiet.
    static void summon(std::int64_t careerId, bool quiet);
    void OpenItemGainLayer();

private:
    void initView();
    void btnCallback(host::ui::Widget* w, host::ui::TouchEventType type);

    std::int64_t fellowId_;
    fellowView::AtlasCardState type_;
};
