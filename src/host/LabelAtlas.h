// A label of fixed-size glyphs cut from a character map image (digits and a few signs): glyph i of the
// map is the character startChar + i, laid out row by row in cells of itemWidth x itemHeight.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/LabelProtocol.h"
#include "host/Node.h"
#include "host/Texture2D.h"

namespace host {

class LabelAtlas : public Node, public LabelProtocol {
public:
    LabelAtlas() = default;
    static std::shared_ptr<LabelAtlas> create();
    // Content size: itemWidth per character (byte) by itemHeight; one line.
    static std::shared_ptr<LabelAtlas> create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                              int itemHeight, int startChar);
    const char* kind() const override { return "LabelAtlas"; }

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    void setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar);

    const std::string& getCharMapFile() const { return charMapFile_; }
    // Null when the char map image is missing.
    const TexturePtr& getTexture() const { return texture_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    int getStartChar() const { return startChar_; }
    // A quad per character found in the map; characters outside it take their cell but draw nothing.
    std::vector<GlyphQuad> getGlyphs() const;

private:
    void updateContent();

    std::string text_;
    std::string charMapFile_;
    TexturePtr texture_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = 0;
};

}  // namespace host
