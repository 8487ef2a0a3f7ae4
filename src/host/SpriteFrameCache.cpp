/*
 * Loads atlas files into named sprite frames and hands the frames out by name. load resolves the
 * file's path, parses the whole document into plain ParsedFrame values, settles which texture to
 * use and then creates the frames. frames_ owns the frames, while files_ remembers by full path
 * which frames came from which atlas, so that a file's frames can be taken out again. Code that
 * removes single frames has to call pruneFiles afterwards to keep the two maps in step.
 */
#include "host/SpriteFrameCache.h"

#include <filesystem>

#include "host/FileUtils.h"
#include "host/HostLog.h"
#include "host/JsonReader.h"
#include "host/TextureCache.h"

namespace host {

namespace {

// Plain values of one frame, collected before any SpriteFrame is created, so that a document with
// a fault in its last frame still adds nothing.
struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
};

// The frames of an atlas document; false when any part of it is malformed (each bad part reported).
bool parseAtlas(JsonReader& r, std::string& texture, std::vector<ParsedFrame>& out) {
    JsonView doc = r.root();
    if (!doc.isObject()) return doc.bad("expected an object"), false;
    if (auto t = doc.text("texture")) texture = *t;
    JsonView frames = doc.object("frames", JsonView::Required);
    for (auto& [name, f] : frames.members()) {
        if (!f.isObject() || name.empty()) {
            f.bad(name.empty() ? "a frame without a name" : "expected an object");
            continue;
        }
        ParsedFrame p;
        p.name = name;
        // The zero fallbacks let the loop go on past a bad field, so one pass reports the faults
        // of all frames.
        p.rect.origin.x = f.number("x", JsonView::Required).value_or(0);
        p.rect.origin.y = f.number("y", JsonView::Required).value_or(0);
        p.rect.size.width = f.number("w", JsonView::Required).value_or(0);
        p.rect.size.height = f.number("h", JsonView::Required).value_or(0);
        p.offset.x = f.number("offsetX").value_or(0);
        p.offset.y = f.number("offsetY").value_or(0);
        // Without a source size the original stays 0 x 0 and is passed to SpriteFrame::create like
        // that.
        p.original.width = f.number("sourceW").value_or(0);
        p.original.height = f.number("sourceH").value_or(0);
        if (p.rect.size.width < 0 || p.rect.size.height < 0 || p.rect.origin.x < 0 || p.rect.origin.y < 0)
            f.bad("a negative position or size");
        if (auto rot = f.flag("rotated")) p.rotated = *rot;
        out.push_back(std::move(p));
    }
    // out may hold half-filled frames when this is false, so the caller has to discard it.
    return r.problems() == 0;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlasFile) { return load(atlasFile, nullptr); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlasFile, const std::string& textureFile) {
    return load(atlasFile, &textureFile);
}

bool SpriteFrameCache::load(const std::string& atlasFile, const std::string* textureFile) {
    auto& fu = FileUtils::getInstance();
    std::string full = fu.fullPathForFilename(atlasFile);
    // An atlas already loaded returns before the texture argument is looked at: a second call
    // naming another texture keeps the first one.
    if (!full.empty() && files_.count(full)) return true;

    // Logs once per file and returns false. The key is the full path once there is one, otherwise
    // the name as given.
    auto fail = [&](const char* why) {
        if (reported_.insert(full.empty() ? atlasFile : full).second)
            warn(std::string("sprite atlas ") + why + ": " + atlasFile);
        return false;
    };
    if (full.empty()) return fail("not found");
    auto text = fu.getStringFromFile(full);
    if (!text) return fail("unreadable");
    std::string textureName;
    std::vector<ParsedFrame> parsed;
    // Taken before parsing, because a failure below enters the path in reported_. A file that
    // failed earlier is still parsed again, only silently, so it can load once its content is
    // good.
    const bool first = !reported_.count(full);
    JsonReader r("sprite atlas", atlasFile, [first](const std::string& line) {
        if (first) warn(line);
    });
    if (!r.parse(*text) || !parseAtlas(r, textureName, parsed)) {
        reported_.insert(full);  // the reader has said what is wrong
        return false;
    }

    namespace fs = std::filesystem;
    if (textureFile) {
        textureName = *textureFile;
    } else {
        // The texture sits beside the atlas; without a name it shares the atlas's stem.
        if (textureName.empty()) textureName = fs::path(full).filename().replace_extension(".png").string();
        // With an atlas at /res/ui/main.plist and the texture "a.png" this gives /res/ui/a.png. An
        // absolute texture name replaces the folder, as path's operator/ does.
        std::string beside = (fs::path(full).parent_path() / textureName).lexically_normal().string();
        // The error_code overload makes a file system error count as "no such file" instead of
        // throwing.
        std::error_code ec;
        if (fs::is_regular_file(beside, ec))
            textureName = beside;
        else if (fs::path(atlasFile).has_parent_path() && !fs::path(textureName).is_absolute()) {
            // Finds a texture kept under another search root than its atlas: "ui/main.plist" with
            // "a.png" tries "ui/a.png" on the search paths. If that fails too, the bare name goes
            // to the texture cache.
            std::string rel = (fs::path(atlasFile).parent_path() / textureName).string();
            if (!fu.fullPathForFilename(rel).empty()) textureName = rel;
        }
    }
    // A null texture does not fail the load. The frames are then created without one, under the
    // texture name, and the atlas counts as loaded.
    TexturePtr texture = TextureCache::getInstance().addImage(textureName);

    // Creates the entry even if no frame ends up in it, since its presence is what marks the atlas
    // as loaded.
    auto& added = files_[full];
    for (auto& p : parsed) {
        // A skipped name is not recorded for this atlas, so removing the atlas leaves the earlier
        // frame alone.
        if (frames_.count(p.name)) continue;
        auto frame = SpriteFrame::create(texture ? texture->getPath() : textureName, texture, p.rect, p.rotated,
                                         p.offset, p.original);
        frame->setName(p.name);
        frames_.emplace(p.name, frame);
        // The raw pointer only serves to compare identity and must not be dereferenced, as the
        // frame may be gone by then.
        added.emplace_back(p.name, frame.get());
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& atlasFile) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(atlasFile);
    return !full.empty() && files_.count(full) > 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& atlasFile) {
    std::string full = FileUtils::getInstance().fullPathForFilename(atlasFile);
    auto it = files_.find(full);
    if (it == files_.end()) return;
    for (auto& [name, frame] : it->second) {
        auto f = frames_.find(name);
        // A frame that addSpriteFrame has since put under the same name is a different object and
        // stays.
        if (f != frames_.end() && f->second.get() == frame) frames_.erase(f);
    }
    files_.erase(it);
}

// Replaces a frame already cached under the name, unlike an atlas load, which keeps it. A frame
// that has a name of its own keeps that name, whatever key it is stored under.
void SpriteFrameCache::addSpriteFrame(const SpriteFramePtr& frame, const std::string& name) {
    if (!frame || name.empty()) return;
    if (frame->getName().empty()) frame->setName(name);
    frames_[name] = frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
    pruneFiles();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 means that only this map holds the frame; the raw pointers in files_ do not
    // count.
    std::erase_if(frames_, [](auto& kv) { return kv.second.use_count() == 1; });
    pruneFiles();
}

void SpriteFrameCache::pruneFiles() {
    // An atlas none of whose frames is left counts as not loaded, so that adding it again reloads it.
    for (auto it = files_.begin(); it != files_.end();) {
        std::erase_if(it->second, [&](auto& entry) {
            auto f = frames_.find(entry.first);
            return f == frames_.end() || f->second.get() != entry.second;
        });
        it = it->second.empty() ? files_.erase(it) : std::next(it);
    }
}

// Leaves reported_ as it is, so an atlas already logged as bad stays quiet; reset clears that as
// well.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    files_.clear();
}

SpriteFramePtr SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::reset() {
    frames_.clear();
    files_.clear();
    reported_.clear();
}

}  // namespace host
