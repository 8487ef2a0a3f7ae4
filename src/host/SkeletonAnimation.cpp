/*
 * Plays named animations on numbered tracks as pure timing: it moves no bones, but reports start,
 * end, completion and timed events to listeners. load fills the animation table from JSON;
 * setAnimation and addAnimation turn its items into track entries, and the scheduled update moves
 * each track through advance. Listeners may change tracks in the middle of a step, so every change
 * of a track's current entry raises its epoch. Code that has called a listener compares epochs
 * through live and gives up when they differ. Methods that call listeners also hold a shared
 * pointer to the node meanwhile.
 */
#include "host/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "host/ErrorBoundary.h"
#include "host/FileUtils.h"
#include "host/HostLog.h"
#include "host/JsonReader.h"

namespace host {
namespace {
constexpr int kMaxLoopsPerStep = 100;
// Keeps the loop count well inside the range of int when it is worked out from a very long time.
constexpr int kMaxLoopCount = 1 << 30;
}  // namespace

std::shared_ptr<SkeletonAnimation> SkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                                                     const std::string& atlasFile, float scale) {
    auto s = std::make_shared<SkeletonAnimation>();
    s->atlas_ = atlasFile;
    s->load(skeletonFile);
    // load has set the size given in the file by now, so the scale is applied once, on top of it.
    Size size = s->getContentSize();
    s->setContentSize(Size(size.width * scale, size.height * scale));
    s->setAnchorPoint(Vec2(0.5f, 0.0f));
    return s;
}

void SkeletonAnimation::nameImages() {
    // The ".png" beside the atlas ("role101.atlas" -> "role101.png"), or beside the description
    // without one; its caption has "_caption" before ".png".
    std::string name = atlas_.empty() ? file_ : atlas_;
    image_.clear();
    caption_.clear();
    if (name.empty()) return;
    auto dot = name.find_last_of('.');
    auto slash = name.find_last_of('/');
    // A dot before the last slash belongs to a directory: "res.v2/hero" keeps its whole name and
    // gives "res.v2/hero.png".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
    image_ = name + ".png";
    caption_ = name + "_caption.png";
}

bool SkeletonAnimation::load(const std::string& skeletonFile) {
    file_ = skeletonFile;
    nameImages();
    // The old animations go before anything is read, so a failed load leaves an empty table and
    // loaded_ false.
    animations_.clear();
    loaded_ = false;
    auto text = FileUtils::getInstance().getStringFromFile(skeletonFile);
    if (!text) {
        warnOnce("skeleton file not found: " + skeletonFile);
        return false;
    }
    JsonReader r("skeleton file", skeletonFile, [](const std::string& line) { warnOnce(line); });
    if (!r.parse(*text)) return false;
    JsonView anims = r.root().object("animations", JsonView::Required);
    if (!anims) return false;
    if (JsonView sz = r.root().array("size")) {
        auto w = sz.at(0).asNumber(), h = sz.at(1).asNumber();
        // A size of the wrong form is reported but does not fail the load; the content size stays
        // as it was.
        if (sz.size() == 2 && w && h)
            setContentSize(Size(*w, *h));
        else
            sz.bad("expected two numbers");
    }
    for (auto& [name, a] : anims.members()) {
        if (!a.isObject()) {
            a.bad("expected an object");
            continue;
        }
        SkeletonAnimationData data;
        data.name = name;
        // A missing or negative duration becomes 0, which advance plays as an animation that
        // completes at once.
        data.duration = std::max(0.0f, a.number("duration").value_or(0));
        if (JsonView ev = a.array("events")) {
            for (const JsonView& e : ev.items()) {
                auto eventName = e.text("name", JsonView::Required);
                if (!eventName) continue;
                SkeletonEventData d;
                d.name = *eventName;
                // Moves the event into the animation, or playback would never reach it: with
                // duration 1, a time of 1.5 becomes 1 and fires at the end of the loop.
                d.time = std::clamp(e.number("time").value_or(0), 0.0f, data.duration);
                d.intValue = static_cast<int>(e.number("int").value_or(0));
                d.floatValue = e.number("float").value_or(0);
                if (auto str = e.text("string")) d.stringValue = *str;
                data.events.push_back(std::move(d));
            }
            // advance stops at the first event past its range, so the times must ascend. The
            // stable sort keeps events of equal time in file order.
            std::stable_sort(data.events.begin(), data.events.end(), [](auto& x, auto& y) { return x.time < y.time; });
        }
        animations_.emplace(name, std::move(data));
    }
    loaded_ = true;
    return true;
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    // Keeps the schedule already there when the node enters the stage again.
    if (!isScheduled("update")) scheduleUpdate([this](float dt) { update(dt); });
}

void SkeletonAnimation::cleanup() {
    for (auto& t : tracks_) ++t.epoch;  // a step under way stops here
    Node::cleanup();
}

const SkeletonAnimationData* SkeletonAnimation::find(const std::string& name, bool report) {
    auto it = animations_.find(name);
    if (it != animations_.end()) return &it->second;
    if (report) warnOnce("skeleton " + file_ + " has no animation " + name);
    return nullptr;
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const { return animations_.count(name) > 0; }

float SkeletonAnimation::getAnimationDuration(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? 0.0f : it->second.duration;
}

std::vector<std::string> SkeletonAnimation::getAnimationNames() const {
    std::vector<std::string> names;
    for (auto& [n, a] : animations_) names.push_back(n);
    return names;
}

SkeletonAnimation::Track& SkeletonAnimation::track(int index) {
    // Growing the vector moves the tracks, so a Track reference must not be used after a listener
    // has run. The index must not be negative; callers check that first.
    if (std::size_t(index) >= tracks_.size()) tracks_.resize(std::size_t(index) + 1);
    return tracks_[std::size_t(index)];
}

std::shared_ptr<TrackEntry> SkeletonAnimation::makeEntry(int trackIndex, const SkeletonAnimationData& anim, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->trackIndex = trackIndex;
    e->animation = anim.name;
    e->duration = anim.duration;
    e->loop = loop;
    return e;
}

void SkeletonAnimation::setMix(const std::string& from, const std::string& to, float duration) {
    mixes_[{from, to}] = std::max(0.0f, duration);
}

float SkeletonAnimation::getMix(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? 0.0f : it->second;
}

// The size is checked before the epoch is read; an equal epoch means the track still has the entry
// the caller was working on.
bool SkeletonAnimation::live(int trackIndex, unsigned epoch) const {
    return std::size_t(trackIndex) < tracks_.size() && tracks_[std::size_t(trackIndex)].epoch == epoch;
}

bool SkeletonAnimation::fire(const EntryListener& which, const TrackEntry& entry, int trackIndex, unsigned epoch) {
    if (which) {
        EntryListener fn = which;  // the listener may replace itself
        guard("skeleton listener", [&] { fn(entry); });
    }
    // Checked even without a listener, so callers can treat both cases alike.
    return live(trackIndex, epoch);
}

// Makes the entry current: end of the old one, start of the new. False when a listener changed the
// track meanwhile.
bool SkeletonAnimation::setCurrent(int trackIndex, const std::shared_ptr<TrackEntry>& entry) {
    Track& tr = track(trackIndex);
    auto old = tr.current;
    // The mix time depends on the pair of animations, so it is taken while the outgoing entry is
    // still known.
    if (old) entry->mixDuration = getMix(old->animation, entry->animation);
    tr.current = entry;
    // The new entry and epoch are in place before any listener runs, so a nested change is
    // noticed. If the epoch becomes 5 and the end listener sets another animation, it rises to 6,
    // and the start of this entry, already replaced, is not reported.
    unsigned epoch = ++tr.epoch;
    if (old && !fire(onEnd_, *old, trackIndex, epoch)) return false;
    return fire(onStart_, *entry, trackIndex, epoch);
}

bool SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    if (trackIndex < 0) return false;
    const auto* anim = find(name, true);
    if (!anim) return false;
    auto self = weak_from_this().lock();  // a listener may drop the last owner
    auto entry = makeEntry(trackIndex, *anim, loop);
    track(trackIndex).queue.clear();
    // The result is ignored: the animation was set, even if a listener has replaced it since.
    setCurrent(trackIndex, entry);
    return true;
}

bool SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    if (trackIndex < 0) return false;
    const auto* anim = find(name, true);
    if (!anim) return false;
    auto self = weak_from_this().lock();
    auto entry = makeEntry(trackIndex, *anim, loop);
    Track& tr = track(trackIndex);
    if (!tr.current) {
        // On an empty track the entry becomes current and reports its start right away; the delay
        // only holds back its time in advance.
        entry->delay = std::max(0.0f, delay);
        setCurrent(trackIndex, entry);
        return true;
    }
    const auto& prev = tr.queue.empty() ? tr.current : tr.queue.back();
    if (delay <= 0) {
        // After the end of the previous entry's loop under way (its first, when it has not begun).
        float d = prev->duration;
        // A loop of duration 2 at time 5 is in its third round, so end is 2 * (1 + 2) = 6. With a
        // mix of 0.3 and a delay of 0 the switch comes at 5.7. An entry that does not loop ends at
        // its duration, or at its present time if that is later.
        float end = d <= 0 ? prev->time : prev->loop ? d * (1 + std::floor(prev->time / d)) : std::max(d, prev->time);
        delay = std::max(0.0f, end - getMix(prev->animation, entry->animation) + delay);
    }
    // For a queued entry the delay is a point on the previous entry's own time, not a countdown
    // from now.
    entry->delay = delay;
    tr.queue.push_back(std::move(entry));
    return true;
}

void SkeletonAnimation::clearTrack(int trackIndex) {
    if (trackIndex < 0 || std::size_t(trackIndex) >= tracks_.size()) return;
    auto self = weak_from_this().lock();
    Track& tr = tracks_[std::size_t(trackIndex)];
    tr.queue.clear();
    // Taken off the track before the listener runs, so the listener finds the track empty while
    // old keeps the entry alive for the call.
    auto old = std::move(tr.current);
    tr.current.reset();
    unsigned epoch = ++tr.epoch;
    if (old) fire(onEnd_, *old, trackIndex, epoch);
}

void SkeletonAnimation::clearTracks() {
    auto self = weak_from_this().lock();
    // The count is fixed beforehand, so tracks that an end listener adds are left alone.
    std::size_t n = tracks_.size();
    for (std::size_t i = 0; i < n; ++i) clearTrack(int(i));
}

const TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
    if (trackIndex < 0 || std::size_t(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[std::size_t(trackIndex)].current.get();
}

std::string SkeletonAnimation::getCurrentAnimationName(int trackIndex) const {
    const TrackEntry* e = getCurrent(trackIndex);
    return e ? e->animation : std::string();
}

// Advances one track by dt; false when a listener changed the track (the step stops there).
bool SkeletonAnimation::advance(int trackIndex, float dt) {
    // The shared copy keeps the entry alive when a listener replaces it during this step.
    auto e = tracks_[std::size_t(trackIndex)].current;
    if (!e) return true;
    unsigned epoch = tracks_[std::size_t(trackIndex)].epoch;
    if (e->delay > 0) {
        e->delay -= dt;
        if (e->delay > 0) return true;
        // Time beyond the delay is played at once: a delay of 0.1 and a step of 0.25 leave 0.15.
        dt = -e->delay;
        e->delay = 0;
    }
    float last = e->time;
    float now = last + dt;
    // A queued entry takes over at its time; this one plays up to there.
    bool switching = false;
    float limit = now;
    {
        auto& q = tracks_[std::size_t(trackIndex)].queue;
        if (!q.empty() && now >= q.front()->delay) {
            switching = true;
            // The switch time may already lie behind, for instance when the entry was queued late;
            // max keeps this entry's time from running backwards.
            limit = std::max(last, q.front()->delay);
        }
    }
    e->time = limit;

    const SkeletonAnimationData* anim = find(e->animation, false);
    // The range includes from, and includes to only at the end of a loop. An event exactly where a
    // step stops is thus left to the next step, which starts there, and fires once rather than
    // twice.
    auto fireEvents = [&](float from, float to, bool inclusive) {
        if (!anim) return true;
        for (auto& ev : anim->events) {
            if (ev.time < from) continue;
            if (inclusive ? ev.time > to : ev.time >= to) break;
            if (onEvent_) {
                EventListener fn = onEvent_;
                guard("skeleton listener", [&] { fn(*e, ev); });
                if (!live(trackIndex, epoch)) return false;
            }
        }
        return true;
    };

    float d = e->duration;
    if (d <= 0) {
        // Without a length there are no loops to count, so the entry fires its events and
        // completes a single time, even when set to loop.
        if (e->loopCount == 0) {
            if (!fireEvents(0, 0, true)) return false;
            ++e->loopCount;
            if (!fire(onComplete_, *e, trackIndex, epoch)) return false;
        }
    } else {
        float from = last;
        // A damaged file may give a loop far shorter than a frame: past kMaxLoopsPerStep loops in one
        // step the rest are skipped unreported, so a step always ends.
        int loopsThisStep = 0;
        // An entry that does not loop leaves once loopCount is 1, while its time goes on growing
        // so that a queued entry can still take over.
        while (e->loop || e->loopCount == 0) {
            if (++loopsThisStep > kMaxLoopsPerStep) {
                double whole = std::floor(double(limit) / double(d));
                // The count jumps to the loop that holds limit but never goes back, so the next
                // step resumes from there.
                e->loopCount = int(std::clamp(whole, double(e->loopCount), double(kMaxLoopCount)));
                break;
            }
            // loopCount is also the index of the loop under way. With duration 1, a step from 0.8
            // to 2.3 fires events from 0.8 to 1 and completes, fires 0 to 1 and completes, then
            // fires from 0 up to but not including 0.3.
            float loopStart = float(e->loopCount) * d;
            float boundary = loopStart + d;
            float segStart = std::max(from, loopStart) - loopStart;
            if (limit >= boundary) {
                if (!fireEvents(segStart, d, true)) return false;
                ++e->loopCount;
                if (!fire(onComplete_, *e, trackIndex, epoch)) return false;
                from = boundary;
            } else {
                if (!fireEvents(segStart, limit - loopStart, false)) return false;
                break;
            }
        }
    }

    if (!switching) return true;
    // Fetched again because a listener may have grown tracks_. The queue still has its front
    // entry: setAnimation and clearTrack, which empty it, also raise the epoch, and the checks
    // above would have returned.
    auto& q = tracks_[std::size_t(trackIndex)].queue;
    auto next = q.front();
    q.pop_front();
    // The delay was used up as the switch time; left in place, advance would wait for it a second
    // time.
    next->delay = 0;
    if (!setCurrent(trackIndex, next)) return false;
    // The new entry plays the rest of the step: a switch at 1.0 in a step ending at 1.05 gives it
    // 0.05. The recursion lets several short entries pass in one step.
    return advance(trackIndex, now - limit);
}

void SkeletonAnimation::update(float dt) {
    auto self = weak_from_this().lock();  // listeners may drop the last owner
    dt *= timeScale_;
    if (dt < 0) return;
    // The size is read on each round, so a track added by a listener is advanced in this same
    // step. A track that stops early does not hold up the others.
    for (std::size_t i = 0; i < tracks_.size(); ++i) advance(int(i), dt);
}

}  // namespace host
