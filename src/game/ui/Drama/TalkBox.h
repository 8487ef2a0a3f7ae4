// The talk box of the story dialogues: the box at the bottom of the screen with the speaker's portrait
// standing above its left edge, the name plate and the wrapped line; mirrored for a speaker on the
// right while its texts keep reading left to right. The dim backdrop behind it is apart.
#pragma once

#include <string>

#include "host/Node.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace talkBox {

inline constexpr float kWidth = 751, kHeight = 172;
inline constexpr int kBoxTag = 900, kPortraitTag = 901, kPlateTag = 902, kNameTag = 903, kLineTag = 904;

// The dim backdrop over the visible area.
host::NodePtr backdrop();

class TalkBox {
public:
    // Builds the box into parent (hidden), centred at the bottom of the visible area.
    explicit TalkBox(host::Node& parent, int z = 10);
    // Shows a line: portrait frame (none for a narrator), name (blank for none), line, side.
    void show(const std::string& portrait, const std::string& name, const std::string& line, bool left);
    void setVisible(bool v);
    bool isVisible() const;
    host::Node* box() const { return box_.get(); }
    host::ui::Text* nameLabel() const { return name_.get(); }
    host::ui::Text* lineLabel() const { return line_.get(); }
    host::ui::ImageView* plate() const { return plate_.get(); }
    host::ui::ImageView* portrait() const;

private:
    host::ui::ImageViewPtr box_, plate_;
    host::ui::TextPtr name_, line_;
};

}  // namespace talkBox
