#include "game/mgr/animationManager.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/mgr/resourceManager.h"
#include "host/FileUtils.h"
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

std::optional<float> parseDelay(const nlohmann::json& v) {
    if (v.is_number()) return v.get<float>();
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    float out = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return out;
}

// The entry under name in the description file; none when the file, the entry or its delay is
// missing or malformed (logged).
std::optional<Description> readDescription(const std::string& file, const std::string& name) {
    auto text = host::FileUtils::getInstance().getStringFromFile(file);
    if (!text) {
        Log::warn("animation description not found", file);
        return std::nullopt;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::warn("animation description damaged", file);
        return std::nullopt;
    }
    auto it = doc.find(name);
    if (it == doc.end() || !it->is_array() || it->empty()) {
        Log::warn("animation description has no entry", file, name);
        return std::nullopt;
    }
    auto delay = parseDelay((*it)[0]);
    if (!delay) {
        Log::warn("animation description has a bad delay", file, name);
        return std::nullopt;
    }
    Description d;
    d.delay = *delay;
    for (std::size_t i = 1; i < it->size(); ++i) {
        const auto& f = (*it)[i];
        // A frame that is no text cannot name an image: left out like a missing one.
        d.frames.push_back(f.is_string() ? f.get<std::string>() : std::string{});
    }
    return d;
}

tables::RowPtr loadSheets(int id) {
    auto row = DB_AnimationList::getDataById(id);
    if (!row) return nullptr;
    // Entries that are not sheets are skipped by the resource manager.
    for (const auto& path : (*row)["resPath"].list()) rmgr::loadSpriteFramesWithFile(path);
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
    auto desc = readDescription((*row)["config"].toText(), (*row)["name"].toText());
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

    if (loop) sprite->runAction(host::RepeatForever::create(host::Animate::create(animation)));
    else g.cur = animation;
    return sprite;
}

host::AnimationPtr getCurAni() { return g.cur; }

void loadAnimationResById(int id) { loadSheets(id); }

}  // namespace animgr
