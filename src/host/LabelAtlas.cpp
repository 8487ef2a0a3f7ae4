/*
 * Sizes a one-line label from its byte count and cell size, and cuts its glyph quads from the
 * character map texture on request. A change of text or map recomputes only the content size;
 * getGlyphs() builds the quads afresh from the current fields.
 */
#include "host/LabelAtlas.h"

#include "host/TextureCache.h"

namespace host {

std::shared_ptr<LabelAtlas> LabelAtlas::create() { return std::make_shared<LabelAtlas>(); }

std::shared_ptr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                               int itemHeight, int startChar) {
    auto l = std::make_shared<LabelAtlas>();
    // Set before setCharMap(), whose updateContent() takes the width from the text.
    l->text_ = text;
    l->setCharMap(charMapFile, itemWidth, itemHeight, startChar);
    return l;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateContent();
}

void LabelAtlas::setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar) {
    charMapFile_ = charMapFile;
    texture_ = TextureCache::getInstance().addImage(charMapFile);
    itemWidth_ = itemWidth > 0 ? itemWidth : 0;
    itemHeight_ = itemHeight > 0 ? itemHeight : 0;
    startChar_ = startChar;
    updateContent();
}

void LabelAtlas::updateContent() {
    setContentSize(
        {static_cast<float>(itemWidth_) * static_cast<float>(text_.size()), static_cast<float>(itemHeight_)});
}

std::vector<GlyphQuad> LabelAtlas::getGlyphs() const {
    std::vector<GlyphQuad> out;
    if (!texture_ || itemWidth_ <= 0 || itemHeight_ <= 0) return out;
    // Integer division leaves out a partial cell at the edge: 100 pixels with cells of 12 give 8
    // columns.
    int cols = texture_->getPixelsWide() / itemWidth_;
    int rows = texture_->getPixelsHigh() / itemHeight_;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // The cast keeps bytes above 127 from turning negative where char is signed. With
        // startChar 48, '7' (55) has index 7; in a map with 5 columns of 10 by 12 cells that is
        // column 2, row 1, cut at (20, 12).
        int index = static_cast<unsigned char>(text_[i]) - startChar_;
        if (index < 0 || cols <= 0 || index >= cols * rows) continue;
        const int column = index % cols, row = index / cols;
        Rect r(static_cast<float>(column * itemWidth_), static_cast<float>(row * itemHeight_),
               static_cast<float>(itemWidth_), static_cast<float>(itemHeight_));
        out.push_back({static_cast<char32_t>(static_cast<unsigned char>(text_[i])),
                       r,
                       {static_cast<float>(i) * static_cast<float>(itemWidth_), 0},
                       0});
    }
    return out;
}

}  // namespace host
