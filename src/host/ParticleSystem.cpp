#include "host/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "host/FileUtils.h"
#include "host/HostLog.h"
#include "host/JsonNumber.h"
#include "host/TextureCache.h"

namespace host {

namespace {

constexpr const char* kStepKey = "particle system";

std::set<std::string>& reported() {
    static std::set<std::string> r;
    return r;
}

bool readFloat(const nlohmann::json& doc, const char* key, float& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    return jsonFloat(*it, out);
}

bool readColor(const nlohmann::json& doc, const char* key, Color4B& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_array() || it->size() != 4) return false;
    std::uint8_t c[4];
    for (std::size_t i = 0; i < 4; ++i) {
        float f;
        if (!jsonFloat((*it)[i], f)) return false;
        c[i] = static_cast<std::uint8_t>(std::clamp(f, 0.f, 255.f));
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace

bool ParticleSystem::parseConfig(const std::string& text, ParticleConfig& out) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    ParticleConfig c;
    float total = static_cast<float>(c.totalParticles);
    bool ok = readFloat(doc, "duration", c.duration) && readFloat(doc, "emissionRate", c.emissionRate) &&
              readFloat(doc, "totalParticles", total) && readFloat(doc, "life", c.life) &&
              readFloat(doc, "lifeVar", c.lifeVar) && readFloat(doc, "startSize", c.startSize) &&
              readFloat(doc, "startSizeVar", c.startSizeVar) && readFloat(doc, "endSize", c.endSize) &&
              readFloat(doc, "speed", c.speed) && readFloat(doc, "speedVar", c.speedVar) &&
              readFloat(doc, "angle", c.angle) && readFloat(doc, "angleVar", c.angleVar) &&
              readColor(doc, "startColor", c.startColor) && readColor(doc, "endColor", c.endColor);
    if (!ok || total < 0 || c.emissionRate < 0 || c.life < 0) return false;
    c.totalParticles = static_cast<int>(std::min(total, 1e6f));
    if (auto it = doc.find("texture"); it != doc.end()) {
        if (!it->is_string()) return false;
        c.texture = it->get<std::string>();
    }
    if (auto it = doc.find("gravity"); it != doc.end()) {
        float g[2];
        if (!it->is_array() || it->size() != 2 || !jsonFloat((*it)[0], g[0]) || !jsonFloat((*it)[1], g[1])) return false;
        c.gravity = {g[0], g[1]};
    }
    if (auto it = doc.find("positionType"); it != doc.end()) {
        if (!it->is_string()) return false;
        auto s = it->get<std::string>();
        if (s == "free") c.positionType = ParticlePositionType::Free;
        else if (s == "relative") c.positionType = ParticlePositionType::Relative;
        else if (s == "grouped") c.positionType = ParticlePositionType::Grouped;
        else return false;
    }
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
    if (!text || !parseConfig(*text, config)) {
        if (reported().insert(file).second)
            warn(std::string("particle file ") + (text ? "damaged" : "not found") + ": " + file);
        // Emits nothing and finishes at its first update, so an auto-removing effect goes away.
        config = {};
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
        if (std::filesystem::is_regular_file(beside, ec)) config.texture = beside.string();
    }
    auto p = createWithConfig(config);
    p->file_ = file;
    return p;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (!isScheduled(kStepKey)) schedule([this](float dt) { step(dt); }, 0, kStepKey);
}

void ParticleSystem::stopSystem() {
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
    particleCount_ = static_cast<int>(std::clamp(n, 0.f, static_cast<float>(std::max(0, config_.totalParticles))));
}

void ParticleSystem::step(float dt) {
    if (active_) {
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ >= config_.duration) {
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
