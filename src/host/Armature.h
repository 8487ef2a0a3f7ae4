// Bone animation stand-in: a node that plays the movements of an exported armature by name or index
// and reports their start, completion and loop completion. Nothing is drawn but the node's state;
// time advances with the node's scheduled update (scheduler time scale, paused off stage).
//
// Export file (JSON):
//   {
//     "name": "hero01",                  optional; the file name without directory and extension otherwise
//     "size": [160, 220],                optional content size
//     "animations": [{"name": "stand", "duration": 2.0, "loop": true}, {"name": "attack", "duration": 0.9}]
//   }
// A missing or damaged file is logged once and gives an armature with no movements; playing a
// missing movement is logged once and plays nothing.
//
// Events: START at the first update after play (so a callback never runs inside play), then
// LOOP_COMPLETE at each loop's end, or COMPLETE once for a movement played once (it then holds its
// last frame). A callback may play another movement, stop, or remove and destroy the armature.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Node.h"

namespace host {

struct MovementData {
    std::string name;
    float duration = 0;
    bool loop = false;
};

struct ArmatureData {
    std::string name;
    std::string file;
    Size size;
    std::vector<MovementData> movements;
};

// Loaded export files by armature name.
class ArmatureDataManager {
public:
    static ArmatureDataManager& getInstance();
    // Loads an export file; false (logged once) when missing or damaged. Loading a file again reloads it.
    bool addArmatureFileInfo(const std::string& file) { return load(file) != nullptr; }
    // Loads and registers an export file; null when missing or damaged.
    std::shared_ptr<const ArmatureData> load(const std::string& file);
    void removeArmatureFileInfo(const std::string& file);
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    void reset() { byName_.clear(); }

private:
    ArmatureDataManager() = default;
    std::map<std::string, std::shared_ptr<const ArmatureData>> byName_;
};

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class Armature;

class ArmatureAnimation {
public:
    using MovementCallback =
        std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;

    // loop: -1 takes the export's flag, 0 plays once, 1 loops.
    void play(const std::string& name, int loop = -1);
    void playWithIndex(int index, int loop = -1);
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isComplete() const { return complete_; }
    // Name of the movement last played ("" before any).
    const std::string& getCurrentMovementID() const { return current_; }
    int getCurrentMovementIndex() const { return index_; }
    int getMovementCount() const;
    float getCurrentTime() const { return time_; }
    int getLoopsCompleted() const { return loops_; }

    void setSpeedScale(float s) { speed_ = s; }
    float getSpeedScale() const { return speed_; }
    void setMovementEventCallFunc(MovementCallback fn) { callback_ = std::move(fn); }

    void update(float dt);

private:
    friend class Armature;
    explicit ArmatureAnimation(Armature* owner) : owner_(owner) {}
    bool fire(MovementEventType type, unsigned generation);
    void start(int index, int loop);

    Armature* owner_;
    MovementCallback callback_;
    std::string current_;
    int index_ = -1;
    float duration_ = 0;
    float time_ = 0;
    int loops_ = 0;
    float speed_ = 1;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool startPending_ = false;
    unsigned generation_ = 0;  // bumped by play, stop and clean-up: a step under way stops there
};

class Armature : public Node {
public:
    // By the name of a loaded export, or by the path of an export file (loaded on the way).
    static std::shared_ptr<Armature> create(const std::string& name);
    Armature();
    const char* kind() const override { return "Armature"; }

    ArmatureAnimation* getAnimation() { return &animation_; }
    const std::string& getArmatureName() const { return name_; }
    const ArmatureData* getArmatureData() const { return data_.get(); }

    void onEnter() override;
    void cleanup() override;

private:
    friend class ArmatureAnimation;
    std::string name_;
    std::shared_ptr<const ArmatureData> data_;
    ArmatureAnimation animation_;
};
using ArmaturePtr = std::shared_ptr<Armature>;

}  // namespace host
