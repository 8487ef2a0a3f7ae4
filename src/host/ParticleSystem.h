// A particle emitter described by a file of our own JSON format (any extension; the game names them
// ".plist"):
//   {"texture": "star.png", "duration": 1.5, "emissionRate": 40, "totalParticles": 60,
//    "life": 0.8, "lifeVar": 0.2, "startSize": 24, "endSize": 4, "speed": 80, "speedVar": 10,
//    "angle": 90, "angleVar": 30, "gravity": [0, -50], "startColor": [255, 220, 120, 255],
//    "endColor": [255, 255, 255, 0], "positionType": "free"}
// Every field is optional; "duration" -1 emits for ever. Headless no particle moves: the system keeps
// its state (running, elapsed time, an estimate of the particles alive). When its duration has passed
// it stops emitting; once its last particles have died it has finished, and with auto-remove on it
// then removes itself from its parent (from its scheduled update). A missing or damaged file is logged
// once and gives a system that emits nothing and finishes at its first update.
#pragma once

#include <memory>
#include <string>

#include "host/Node.h"
#include "host/Texture2D.h"

namespace host {

inline constexpr float kParticleDurationInfinity = -1;

enum class ParticlePositionType { Free, Relative, Grouped };

struct ParticleConfig {
    std::string texture;
    float duration = kParticleDurationInfinity;
    float emissionRate = 10;
    int totalParticles = 50;
    float life = 1, lifeVar = 0;
    float startSize = 16, startSizeVar = 0, endSize = 16;
    float speed = 0, speedVar = 0;
    float angle = 90, angleVar = 0;
    Vec2 gravity;
    Color4B startColor{255, 255, 255, 255};
    Color4B endColor{255, 255, 255, 0};
    ParticlePositionType positionType = ParticlePositionType::Free;
};

class ParticleSystem : public Node {
public:
    ParticleSystem() = default;
    // Always returns a system; isFileMissing() tells whether the description was read.
    static std::shared_ptr<ParticleSystem> create(const std::string& file);
    static std::shared_ptr<ParticleSystem> createWithConfig(const ParticleConfig& config);
    const char* kind() const override { return "ParticleSystem"; }

    // Parses a description; false when it is not a JSON object or a field has the wrong type.
    static bool parseConfig(const std::string& text, ParticleConfig& out, const std::string& file = {},
                            bool report = true);

    const ParticleConfig& getConfig() const { return config_; }
    const std::string& getFile() const { return file_; }
    bool isFileMissing() const { return fileMissing_; }
    // Texture of the particles; null when none or missing.
    const TexturePtr& getTexture() const { return texture_; }

    void setDuration(float d) { config_.duration = d; }
    float getDuration() const { return config_.duration; }
    void setEmissionRate(float r) { config_.emissionRate = r; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setTotalParticles(int n) { config_.totalParticles = n; }
    int getTotalParticles() const { return config_.totalParticles; }
    void setLife(float l) { config_.life = l; }
    float getLife() const { return config_.life; }
    void setPositionType(ParticlePositionType t) { config_.positionType = t; }
    ParticlePositionType getPositionType() const { return config_.positionType; }

    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Emitting (it starts so).
    bool isActive() const { return active_; }
    // Stopped and no particle left.
    bool isFinished() const { return !active_ && particleCount_ == 0; }
    void stopSystem();
    // Starts again from the beginning.
    void resetSystem();
    // Time emitted so far, in scaled seconds.
    float getElapsed() const { return elapsed_; }
    int getParticleCount() const { return particleCount_; }

    void onEnter() override;

    // One step of the emitter; run by its scheduled update.
    void step(float dt);

private:
    void updateCount();

    ParticleConfig config_;
    std::string file_;
    bool fileMissing_ = false;
    TexturePtr texture_;
    bool autoRemove_ = false;
    bool active_ = true;
    float elapsed_ = 0;
    float sinceStop_ = 0;
    int particleCount_ = 0;
};

}  // namespace host
