#include "game/mgr/animationManager.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/mgr/resourceManager.h"
#include "host/FileUtils.h"
#include "host/JsonReader.h"
#include "host/TextureCache.h"
#include "host/actions/CompositeActions.h"

namespace animgr {
namespace {

struct State {
    host::AnimationPtr cur;
};
State g;

struct Description {
    float delay = 0;
    std::vector<std::string> frames;
};

// The delay of an entry: a number or a text holding one.
std::optional<float> parseDelay(const host::JsonView& v) {
    if (v.value().is_number()) return v.asNumber();
    if (!v.value().is_string()) return v.bad("the delay is neither a number nor a text"), std::nullopt;
    const std::string& s = v.value().get_ref<const std::string&>();
    float out = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc{} || end != s.data() + s.size() || s.empty())
        return v.bad("the delay is no number"), std::nullopt;
    return out;
}

// The entry under name in the description file; none when the file, the entry or its delay is
// missing or malformed (logged with the file and the JSON pointer).
std::optional<Description> readDescription(const std::string& file, const std::string& name) {
    auto text = host::FileUtils::getInstance().getStringFromFile(file);
    if (!text) {
        Log::warn("animation description not found", file);
        return std::nullopt;
    }
    host::JsonReader r("animation description", file, [](const std::string& line) { Log::warn(line); });
    if (!r.parse(*text)) return std::nullopt;
    if (!r.root().isObject()) return r.root().bad("expected an object"), std::nullopt;
    host::JsonView entry = r.root().array(name, host::JsonView::Required);
    if (!entry) return std::nullopt;
    if (entry.size() == 0) return entry.bad("an empty entry"), std::nullopt;
    auto delay = parseDelay(entry.at(0));
    if (!delay) return std::nullopt;
    Description d;
    d.delay = *delay;
    for (std::size_t i = 1; i < entry.size(); ++i) {
        const auto& f = entry.at(i).value();
        // A frame that is no text cannot name an image: left out like a missing one.
        d.frames.push_back(f.is_string() ? f.get<std::string>() : std::string{});
    }
    return d;
}

tables::RowPtr loadSheets(int id) {
    auto row = DB_AnimationList::getDataById(id);
    if (!row) return nullptr;
    // Entries that are not sheets are skipped by the resource manager.
    for (std::string_view path : (*row)[DB_AnimationList::col::resPath].list())
        rmgr::loadSpriteFramesWithFile(std::string(path));
    return row;
}

}  // namespace

host::SpritePtr getAnimationById(int id, bool loop) {
    g.cur.reset();
    auto row = loadSheets(id);
    if (!row) {
        Log::warn("no animation row", id);
        return nullptr;
    }
    auto desc =
        readDescription((*row)[DB_AnimationList::col::config].toText(), (*row)[DB_AnimationList::col::name].toText());
    if (!desc || desc->frames.empty()) return nullptr;

    std::vector<host::SpriteFramePtr> frames;
    auto& textures = host::TextureCache::getInstance();
    for (const auto& image : desc->frames) {
        if (image.empty()) continue;
        auto texture = textures.addImage(image);
        if (!texture) continue;
        frames.push_back(host::SpriteFrame::createWithTexture(texture, host::Rect{{0, 0}, texture->getContentSize()}));
    }
    if (frames.empty()) return nullptr;
    auto animation = host::Animation::createWithSpriteFrames(frames, desc->delay);

    // The sprite shows the first listed image; when that one is missing there is nothing to show.
    const std::string& first = desc->frames.front();
    if (first.empty()) return nullptr;
    auto sprite = host::Sprite::create(first);
    if (sprite->isArtMissing()) return nullptr;

    if (loop)
        sprite->runAction(host::RepeatForever::create(host::Animate::create(animation)));
    else
        g.cur = animation;
    return sprite;
}

host::AnimationPtr getCurAni() { return g.cur; }
void reset() { g = State{}; }

void loadAnimationResById(int id) { loadSheets(id); }

}  // namespace animgr
