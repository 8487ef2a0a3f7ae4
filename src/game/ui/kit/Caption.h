// The caption plate: caption images spell out words ("ui_dl_bottonwz_dl.png" reads 登录). Where their
// art is missing the words are drawn on a plate in its place, so a button reads as what it does rather
// than as a file name.
#pragma once

#include <string>

#include "host/ui/ImageView.h"
#include "host/ui/Widget.h"

namespace kit {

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
// of text rows, cards and the highlight. Returns the root.
host::ui::WidgetPtr readableCaptions(host::ui::WidgetPtr root);

}  // namespace kit
