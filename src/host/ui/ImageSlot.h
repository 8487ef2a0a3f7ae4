// One image a widget draws (a button frame, a panel background, a bar): a sprite, or a 9-slice sprite
// when scale9 is on. The slot owns the drawing node, a child of the widget below its child widgets,
// and places it centred in the widget, stretched to the widget's size when asked.
#pragma once

#include <memory>
#include <string>

#include "host/Geometry.h"
#include "host/Node.h"
#include "host/ui/Widget.h"

namespace host::ui {

class ImageSlot {
public:
    ImageSlot(Widget* owner, int zOrder) : owner_(owner), z_(zOrder) {}
    ImageSlot(const ImageSlot&) = delete;
    ImageSlot& operator=(const ImageSlot&) = delete;

    // An empty name removes the image. Missing art shows the sprite's placeholder.
    void load(const std::string& name, TextureResType type);
    void setScale9(bool enabled, Rect capInsets);
    bool isScale9() const { return scale9_; }
    Rect getCapInsets() const { return capInsets_; }

    const std::string& getName() const { return name_; }
    TextureResType getResType() const { return type_; }
    bool empty() const { return !node_; }
    // The art's own size; zero when empty.
    Size getImageSize() const { return imageSize_; }
    // Centres the image in a widget of the size; stretch draws it at that size (scale for a sprite,
    // preferred size for a 9-slice sprite), otherwise at its own size.
    void fit(Size widgetSize, bool stretch);
    // Part of the width shown, from the left (or from the right with fromRight): loading bars.
    void setShownFraction(float fraction, bool fromRight);

    Node* getNode() const { return node_.get(); }
    void setVisible(bool v) {
        if (node_) node_->setVisible(v);
    }
    void setColor(Color3B c) {
        if (node_) node_->setColor(c);
    }
    void setOpacity(std::uint8_t o) {
        if (node_) node_->setOpacity(o);
    }

private:
    void rebuild();

    Widget* owner_;
    int z_;
    std::string name_;
    TextureResType type_ = TextureResType::LOCAL;
    bool scale9_ = false;
    Rect capInsets_;
    NodePtr node_;
    Size imageSize_;
    Size lastWidgetSize_;
    bool lastStretch_ = false;
    Rect fullRect_;  // the sprite's own texture rectangle
    bool bar_ = false;
    float fraction_ = 1;
    bool fromRight_ = false;
};

}  // namespace host::ui
