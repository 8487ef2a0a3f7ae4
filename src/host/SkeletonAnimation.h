// Skeletal animation stand-in: a node that plays named animations with durations and timed events,
// on tracks, and tells listeners when an animation starts, ends, completes a loop or passes an event.
// Nothing is drawn but the node's state; time advances with the node's scheduled update (so it
// follows the scheduler's time scale and pauses off stage).
//
// Description file (JSON):
//   {
//     "size": [120, 200],                     optional content size
//     "animations": {
//       "idle":   {"duration": 1.0},
//       "attack": {"duration": 0.8, "events": [{"name": "hit", "time": 0.3,
//                                                "int": 2, "float": 0.5, "string": "x"}]}
//     }
//   }
// Durations are seconds (negative counts as 0); event times are clamped into [0, duration]; "int",
// "float" and "string" are optional event values. A missing or damaged file is logged once and gives
// a skeleton with no animations; asking for a missing animation is logged once and plays nothing.
//
// Listeners: start when an entry becomes current; end when it stops being current (replaced,
// cleared, or followed by a queued entry); complete each time a loop ends (once for a non-looping
// entry, which then holds its last pose); event for each named event as its time passes, every loop.
// Start and end of a replaced entry fire inside setAnimation/clearTracks; the rest during updates.
// Listeners may replace animations or remove and destroy the node: the rest of that step is dropped.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Node.h"

namespace host {

struct SkeletonEventData {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<SkeletonEventData> events;  // by time
};

// One animation on a track.
struct TrackEntry {
    int trackIndex = 0;
    std::string animation;
    float duration = 0;
    bool loop = false;
    float time = 0;         // seconds played since it became current (after its delay)
    float delay = 0;        // queued: current entry's time at which this one takes over; current: wait left
    float mixDuration = 0;  // cross-fade from the entry before it
    int loopCount = 0;      // loops completed
};

class SkeletonAnimation : public Node {
public:
    using EntryListener = std::function<void(const TrackEntry& entry)>;
    using EventListener = std::function<void(const TrackEntry& entry, const SkeletonEventData& event)>;

    // atlasFile is recorded only (nothing is drawn); scale multiplies the content size.
    static std::shared_ptr<SkeletonAnimation> createWithFile(const std::string& skeletonFile,
                                                             const std::string& atlasFile = "", float scale = 1);
    const char* kind() const override { return "SkeletonAnimation"; }

    // Replaces the track's animation and drops its queue. False (nothing changes) for a missing name.
    bool setAnimation(int trackIndex, const std::string& name, bool loop);
    // Queues an animation after the last one of the track. delay > 0: seconds after that one starts;
    // delay <= 0: when that one ends its first loop (less the mix), plus delay. On an empty track it
    // starts at once, after the delay. False for a missing name.
    bool addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    void setMix(const std::string& from, const std::string& to, float duration);
    float getMix(const std::string& from, const std::string& to) const;
    void clearTracks();
    void clearTrack(int trackIndex = 0);

    // Null when the track is empty.
    const TrackEntry* getCurrent(int trackIndex = 0) const;
    // "" when the track is empty.
    std::string getCurrentAnimationName(int trackIndex = 0) const;
    bool hasAnimation(const std::string& name) const;
    // One loop of the named animation in seconds (before any time scale); 0 when there is none.
    float getAnimationDuration(const std::string& name) const;
    std::vector<std::string> getAnimationNames() const;

    void setStartListener(EntryListener fn) { onStart_ = std::move(fn); }
    void setEndListener(EntryListener fn) { onEnd_ = std::move(fn); }
    void setCompleteListener(EntryListener fn) { onComplete_ = std::move(fn); }
    void setEventListener(EventListener fn) { onEvent_ = std::move(fn); }

    // Speed of this skeleton, on top of the scheduler's time scale.
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }

    // Advances the tracks; called by the node's scheduled update.
    void update(float dt);

    const std::string& getSkeletonFile() const { return file_; }
    const std::string& getAtlasFile() const { return atlas_; }
    // The image it is drawn with and the caption over it (textureOf() and captionOf() tell which),
    // named once when the description is loaded: a figure asks for them every frame.
    const std::string& getImageFile() const { return image_; }
    const std::string& getCaptionFile() const { return caption_; }
    bool isLoaded() const { return loaded_; }

    void onEnter() override;
    void cleanup() override;

    // Loads a description; false (and logged) when missing or damaged. Public for make_shared.
    bool load(const std::string& skeletonFile);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
        unsigned epoch = 0;  // bumped whenever the current entry changes
    };
    const SkeletonAnimationData* find(const std::string& name, bool report);
    std::shared_ptr<TrackEntry> makeEntry(int trackIndex, const SkeletonAnimationData& anim, bool loop);
    Track& track(int index);
    bool setCurrent(int trackIndex, const std::shared_ptr<TrackEntry>& entry);
    bool advance(int trackIndex, float dt);
    bool fire(const EntryListener& which, const TrackEntry& entry, int trackIndex, unsigned epoch);
    bool live(int trackIndex, unsigned epoch) const;

    std::map<std::string, SkeletonAnimationData> animations_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    std::vector<Track> tracks_;
    EntryListener onStart_, onEnd_, onComplete_;
    EventListener onEvent_;
    void nameImages();
    std::string file_, atlas_, image_, caption_;
    float timeScale_ = 1;
    bool loaded_ = false;
};
using SkeletonAnimationPtr = std::shared_ptr<SkeletonAnimation>;

}  // namespace host
