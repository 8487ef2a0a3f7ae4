// Layout reader: builds a widget tree from a layout file ("Image/Game/Bag/BagUI.ExportJson"), a JSON
// document of our own described below and in LAYOUT_FORMAT.md beside this file.
//
//   { "version": 1, "root": WIDGET }
//
//   WIDGET = {
//     "type":         "Panel" (default; also "Layout"), "Widget", "Button", "ImageView", "Text" (also
//                     "Label"), "TextAtlas" (also "LabelAtlas"), "TextBMFont" (also "LabelBMFont"),
//                     "LoadingBar", "ScrollView", "ListView", "TextField", "CheckBox"
//     "tag": int, "name": string, "zOrder": int,
//     "position": [x, y]        in the parent's space, origin lower-left
//     "size": [w, h]            images stretch to it; texts measure themselves and ignore it
//     "anchor": [ax, ay]        default [0.5, 0.5]; panels, scroll and list views [0, 0]
//     "visible": bool, "touchEnabled": bool, "bright": bool,
//     "scale": s | [sx, sy], "rotation": degrees clockwise, "opacity": 0..255, "colour": [r, g, b],
//     "atlas": file             the widget's image names are sprite frames of this atlas (loaded once)
//     "resType": "file" | "frame"   how image names are read: "frame" when "atlas" is given, else as
//                               the parent reads them ("file" at the root)
//     "scale9": bool, "capInsets": [x, y, w, h],
//     Panel:      "backgroundColour": [r, g, b], "backgroundOpacity": 0..255, "backgroundImage": name,
//                 "clipping": bool
//     ImageView:  "image": name
//     Button:     "normal", "pressed", "disabled": names; "title": text, "titleColour": [r, g, b],
//                 "titleFontSize": n, "titleFont": file, "pressedAction": bool
//     Text:       "text", "font", "fontSize", "areaSize": [w, h], "hAlign": "left"|"center"|"right",
//                 "vAlign": "top"|"center"|"bottom"   ("colour" is the text colour)
//     TextAtlas:  "text", "charMap": image, "itemWidth", "itemHeight", "startChar": "0"
//     TextBMFont: "text", "fnt": file
//     LoadingBar: "image", "percent": 0..100, "direction": "left"|"right"
//     ScrollView: "innerSize": [w, h], "direction": "vertical"|"horizontal"|"both"|"none", "bounce": bool
//     ListView:   the scroll view's fields and "itemsMargin": n, "gravity": "left"|"right"|"center"|
//                 "top"|"bottom"; its children are its items, top to bottom (left to right)
//     TextField:  "text", "placeholder", "font", "fontSize", "maxLength": n (0: none), "password": bool
//     CheckBox:   "background", "backgroundSelected", "cross", "backgroundDisabled", "crossDisabled":
//                 names; "selected": bool
//     "children": [WIDGET, ...]   drawn in (zOrder, order in the list)
//   }
//
// Every field is optional. A field of the wrong type (a number beyond float range counts), an unknown
// type name (built as a panel) and children nested deeper than kMaxLayoutDepth are logged and
// skipped; the rest of the tree loads.
// A missing or damaged file (not JSON, no "root" object) is logged and yields an empty panel: the
// reader never returns null and never throws.
//
// Parsed documents are cached by full path, so a layout opened many times is parsed once and built
// fresh each time; clearCache() forgets them (after a package update replaced files).
#pragma once

#include <cstddef>
#include <string>

#include "host/ui/Layout.h"
#include "host/ui/Widget.h"

namespace host::ui {

inline constexpr int kMaxLayoutDepth = 64;

namespace LayoutReader {

// The widget tree of a layout file on the search paths. Never null.
WidgetPtr load(const std::string& path);
// The widget tree of a layout text; sourceName names it in the log. Not cached. Never null.
WidgetPtr loadFromString(const std::string& json, const std::string& sourceName);
void clearCache();
std::size_t cachedCount();

}  // namespace LayoutReader
}  // namespace host::ui
