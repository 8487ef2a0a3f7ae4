/*
 * Models a particle emitter by its count alone: no single particle is kept, step advances the
 * clocks and updateCount derives from them how many are alive. Descriptions are JSON: create finds
 * and reads the file, parseConfig checks it and createWithConfig builds the node and asks for its
 * texture. Entering the stage schedules step, which also ends the emission and takes a finished
 * auto-removing system out of the tree.
 */
#include "host/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "host/FileUtils.h"
#include "host/HostLog.h"
#include "host/JsonReader.h"
#include "host/TextureCache.h"

namespace host {

namespace {

constexpr const char* kStepKey = "particle system";

// Holds every name passed to create, whether or not it loaded.
std::set<std::string>& reported() {
    static std::set<std::string> r;
    return r;
}

void readFloat(const JsonView& doc, const char* key, float& out) {
    // Without a number to read, the value stays as it was, which lets the config's defaults stand
    // for absent keys.
    if (auto v = doc.number(key)) out = *v;
}

void readColor(const JsonView& doc, const char* key, Color4B& out) {
    JsonView c = doc.array(key);
    if (!c) return;
    if (c.size() != 4) return c.bad("expected four numbers");
    std::uint8_t v[4];
    for (std::size_t i = 0; i < 4; ++i) {
        auto f = c.at(i).asNumber();
        if (!f) return;
        // Components run from 0 to 255 and lose their fraction: 300 becomes 255, and 127.9 becomes
        // 127. The result is written only once all four are read.
        v[i] = static_cast<std::uint8_t>(std::clamp(*f, 0.f, 255.f));
    }
    out = {v[0], v[1], v[2], v[3]};
}

}  // namespace

bool ParticleSystem::parseConfig(const std::string& text, ParticleConfig& out, const std::string& file, bool report) {
    JsonReader r("particle file", file.empty() ? std::string("(text)") : file, [report](const std::string& line) {
        if (report) warn(line);
    });
    if (!r.parse(text)) return false;
    JsonView doc = r.root();
    if (!doc.isObject()) return doc.bad("expected an object"), false;
    // Filled in aside, so the caller's config is untouched when parsing fails.
    ParticleConfig c;
    float total = static_cast<float>(c.totalParticles);
    readFloat(doc, "duration", c.duration);
    readFloat(doc, "emissionRate", c.emissionRate);
    readFloat(doc, "totalParticles", total);
    readFloat(doc, "life", c.life);
    readFloat(doc, "lifeVar", c.lifeVar);
    readFloat(doc, "startSize", c.startSize);
    readFloat(doc, "startSizeVar", c.startSizeVar);
    readFloat(doc, "endSize", c.endSize);
    readFloat(doc, "speed", c.speed);
    readFloat(doc, "speedVar", c.speedVar);
    readFloat(doc, "angle", c.angle);
    readFloat(doc, "angleVar", c.angleVar);
    readColor(doc, "startColor", c.startColor);
    readColor(doc, "endColor", c.endColor);
    // Range errors are noted without returning, so one pass can report several. A negative
    // duration is accepted, as step takes it to mean endless.
    if (total < 0) doc.field("totalParticles").bad("negative");
    if (c.emissionRate < 0) doc.field("emissionRate").bad("negative");
    if (c.life < 0) doc.field("life").bad("negative");
    // The cap keeps the cast within the range of int.
    c.totalParticles = static_cast<int>(std::min(total, 1e6f));
    if (auto t = doc.text("texture")) c.texture = *t;
    if (JsonView g = doc.array("gravity")) {
        auto x = g.at(0).asNumber(), y = g.at(1).asNumber();
        if (g.size() == 2 && x && y)
            c.gravity = {*x, *y};
        else
            g.bad("expected two numbers");
    }
    if (JsonView t = doc.field("positionType")) {
        auto s = t.asText();
        if (s == "free")
            c.positionType = ParticlePositionType::Free;
        else if (s == "relative")
            c.positionType = ParticlePositionType::Relative;
        else if (s == "grouped")
            c.positionType = ParticlePositionType::Grouped;
        else if (s)
            t.bad("expected \"free\", \"relative\" or \"grouped\"");
    }
    // Any bad field makes the whole description unusable.
    if (r.problems() > 0) return false;
    out = std::move(c);
    return true;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto p = std::make_shared<ParticleSystem>();
    p->config_ = config;
    if (!config.texture.empty()) p->texture_ = TextureCache::getInstance().addImage(config.texture);
    return p;
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    auto& fu = FileUtils::getInstance();
    std::string full = fu.fullPathForFilename(file);
    auto text = full.empty() ? std::nullopt : fu.getStringFromFile(full);
    ParticleConfig config;
    const bool first = reported().insert(file).second;  // each file is reported once
    if (!text || !parseConfig(*text, config, file, first)) {
        if (!text && first) warn("particle file not found: " + file);
        // Emits nothing and finishes at its first update, so an auto-removing effect goes away.
        config = {};
        // With duration 0 the first step already meets the end condition, and rate 0 keeps the
        // count at 0.
        config.duration = 0;
        config.emissionRate = 0;
        auto p = createWithConfig(config);
        p->file_ = file;
        p->fileMissing_ = true;
        return p;
    }
    // The texture sits beside the description first, then on the search paths.
    if (!config.texture.empty()) {
        std::error_code ec;
        auto beside = (std::filesystem::path(full).parent_path() / config.texture).lexically_normal();
        // The error code overload returns false instead of throwing; the name then stays as
        // written for the texture cache to resolve.
        if (std::filesystem::is_regular_file(beside, ec)) config.texture = beside.string();
    }
    auto p = createWithConfig(config);
    p->file_ = file;
    return p;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Leaving the stage without cleanup only pauses the entry, so entering again must not add a
    // second; after a cleanup it is made anew.
    if (!isScheduled(kStepKey)) schedule([this](float dt) { step(dt); }, 0, kStepKey);
}

void ParticleSystem::stopSystem() {
    // A second call must not restart the clock that lets the remaining particles die out.
    if (!active_) return;
    active_ = false;
    sinceStop_ = 0;
    updateCount();
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    sinceStop_ = 0;
    particleCount_ = 0;
}

void ParticleSystem::updateCount() {
    float maxLife = std::max(0.f, config_.life + config_.lifeVar);
    // Alive now: those emitted within the last maxLife seconds of emission.
    float window = active_ ? std::min(elapsed_, maxLife) : std::clamp(maxLife - sinceStop_, 0.f, elapsed_);
    float n = std::floor(config_.emissionRate * window);
    // A config passed straight to createWithConfig may hold a negative total; raising it to 0
    // keeps the clamp's bounds in order.
    particleCount_ = static_cast<int>(std::clamp(n, 0.f, static_cast<float>(std::max(0, config_.totalParticles))));
}

void ParticleSystem::step(float dt) {
    if (active_) {
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ >= config_.duration) {
            // A long frame must not count emission past the end: with duration 1 and a step of 3
            // s, elapsed_ goes back to 1.
            elapsed_ = std::max(config_.duration, 0.f);
            active_ = false;
            sinceStop_ = 0;
        }
    } else {
        sinceStop_ += dt;
    }
    updateCount();
    if (autoRemove_ && isFinished() && parent_) {
        NodePtr keep = shared_from_this();  // lives to the end of this step
        removeFromParent(true);
    }
}

}  // namespace host
