// The sprite-frame cache: named frames loaded from atlas files of our own JSON format.
//
// Atlas file (any extension; the game names them ".plist"):
//   {
//     "texture": "OutputCommon_01.png",
//     "frames": {
//       "btn_ok.png": {"x": 0, "y": 0, "w": 120, "h": 48, "rotated": false},
//       "icon_gold.png": {"x": 120, "y": 0, "w": 32, "h": 32}
//     }
//   }
// "texture" is looked up beside the atlas first, then on the search paths. x, y, w, h are in texture
// pixels, origin top-left; w and h are the frame's upright size, and a frame with "rotated": true is
// stored turned 90 degrees clockwise (it covers h x w pixels). Optional per frame: "offsetX",
// "offsetY" (trim offset), "sourceW", "sourceH" (untrimmed size).
// A file that is missing or damaged (bad JSON, a field missing or of the wrong type, a negative size)
// is logged once and adds nothing. A frame name already in the cache keeps its first frame.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/SpriteFrame.h"

namespace host {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Adds the frames of an atlas file; true when they are in the cache (now or from before).
    bool addSpriteFramesWithFile(const std::string& atlasFile);
    // The same with the texture file given, overriding the atlas's own.
    bool addSpriteFramesWithFile(const std::string& atlasFile, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& atlasFile) const;
    // Removes the frames that this atlas file added.
    void removeSpriteFramesFromFile(const std::string& atlasFile);

    void addSpriteFrame(const SpriteFramePtr& frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    // Drops frames that nothing outside the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    // Null for a missing frame.
    SpriteFramePtr getSpriteFrameByName(const std::string& name) const;
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

    // Forgets every frame, loaded file and logged name (tests).
    void reset();

private:
    SpriteFrameCache() = default;
    bool load(const std::string& atlasFile, const std::string* textureFile);
    void pruneFiles();

    std::unordered_map<std::string, SpriteFramePtr> frames_;
    // Full path of each loaded atlas file to the frame names it added.
    std::map<std::string, std::vector<std::pair<std::string, const SpriteFrame*>>> files_;
    std::set<std::string> reported_;
};

}  // namespace host
