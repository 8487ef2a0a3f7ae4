// Pieces the login screens share: the press look of their buttons and their layouts centred on screen.
#pragma once

#include <cstdint>
#include <string>

#include "host/ui/ImageView.h"
#include "host/ui/TouchGroup.h"
#include "host/ui/Widget.h"

namespace loginui {

inline constexpr float kPressedScale = 0.95f;
inline constexpr std::uint8_t kDimOpacity = 194;

// Shrinks the button while pressed and restores it when the touch ends or is cancelled; true on a
// completed tap, which plays the click sound when asked.
bool pressed(host::ui::Widget* button, host::ui::TouchEventType type, bool clickSound = true);
// Loads the layout into the group, centred on the visible area, and returns its root.
host::ui::WidgetPtr addCentredLayout(host::ui::TouchGroup& group, const std::string& path);
// A black layer of alpha 194 over the screen and a swallowing touch group at the priority above it,
// added to the layer; the group is returned.
host::ui::TouchGroupPtr addDimmedGroup(host::Node& layer, int priority);
// Shows or hides a widget and switches its taps with it.
void setShown(const host::ui::WidgetPtr& w, bool shown);

// Caption images spell out words ("ui_dl_bottonwz_dl.png" reads 登录). Where their art is missing the
// words are drawn in its place, so a button reads as what it does rather than as a file name.
inline constexpr int kCaptionWordsTag = 59;
// The words of a caption image of the login screens; empty for any other image.
std::string captionWords(const std::string& image);
// Loads a caption image (a frame of the login sheets unless `type` says otherwise) and draws its words
// over it while its art is missing.
void loadCaption(host::ui::ImageView& caption, const std::string& image,
                 host::ui::TextureResType type = host::ui::TextureResType::PLIST);
host::ui::ImageViewPtr createCaption(const std::string& image,
                                     host::ui::TextureResType type = host::ui::TextureResType::PLIST);
// The same over a widget tree (a loaded layout, or entries built in code): caption images, buttons
// whose frame is missing (covered by a plate with their caption words or title), and the plain frames
// of text rows, cards and the highlight.
void readableCaptions(const host::ui::WidgetPtr& root);

}  // namespace loginui
