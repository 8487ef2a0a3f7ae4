/*
 * Loads armature exports into shared, read-only data and runs a clock over their movements,
 * reporting events to a callback. Armature::create finds or loads the data, and entering the stage
 * schedules the update that drives ArmatureAnimation. Since a callback may start another movement,
 * stop or drop the node, each event is followed by a check of generation_, and the step ends if it
 * has changed.
 */
#include "host/Armature.h"

#include <algorithm>
#include <cmath>

#include "host/ErrorBoundary.h"
#include "host/FileUtils.h"
#include "host/HostLog.h"
#include "host/JsonReader.h"

namespace host {
namespace {
constexpr int kMaxLoopsPerUpdate = 100;

// Cuts at the first dot of the file name, not the last: "a/hero.v2.json" gives "hero".
std::string stem(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = base.find('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

std::shared_ptr<ArmatureData> parse(const std::string& file) {
    auto text = FileUtils::getInstance().getStringFromFile(file);
    if (!text) {
        warnOnce("armature file not found: " + file);
        return nullptr;
    }
    JsonReader r("armature file", file, [](const std::string& line) { warnOnce(line); });
    if (!r.parse(*text)) return nullptr;
    JsonView anims = r.root().array("animations", JsonView::Required);
    // Without the animations array the whole file is rejected, whereas a bad size only leaves the
    // default size.
    if (!anims) return nullptr;
    auto data = std::make_shared<ArmatureData>();
    data->file = file;
    data->name = r.root().text("name").value_or(stem(file));
    if (JsonView sz = r.root().array("size")) {
        auto w = sz.at(0).asNumber(), h = sz.at(1).asNumber();
        if (sz.size() == 2 && w && h)
            data->size = Size(*w, *h);
        else
            sz.bad("expected two numbers");
    }
    for (const JsonView& a : anims.items()) {
        auto name = a.text("name", JsonView::Required);
        // Unnamed entries are dropped, so movement indices count the named ones: if the first of
        // two entries has no name, the second gets index 0.
        if (!name) continue;
        MovementData m;
        m.name = *name;
        if (auto d = a.number("duration")) m.duration = std::max(0.0f, *d);
        if (auto l = a.flag("loop")) m.loop = *l;
        data->movements.push_back(std::move(m));
    }
    return data;
}
}  // namespace

// ---------------------------------------------------------------- data manager

ArmatureDataManager& ArmatureDataManager::getInstance() {
    static ArmatureDataManager m;
    return m;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::load(const std::string& file) {
    std::shared_ptr<const ArmatureData> data = parse(file);
    // A reload replaces the map entry only. Armatures already created hold their own shared
    // pointer and keep the old data.
    if (data) byName_[data->name] = data;
    return data;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    // The map is keyed by armature name, so finding a file's entries takes a full scan. The path
    // must equal the one given to load.
    for (auto it = byName_.begin(); it != byName_.end();)
        it = it->second->file == file ? byName_.erase(it) : std::next(it);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- armature

Armature::Armature() : animation_(this) {}

std::shared_ptr<Armature> Armature::create(const std::string& name) {
    auto a = std::make_shared<Armature>();
    auto& mgr = ArmatureDataManager::getInstance();
    auto data = mgr.getArmatureData(name);
    // A registered name is tried first, even if it contains a dot. Only then does a dot mark the
    // argument as a file path.
    if (!data && name.find('.') != std::string::npos)
        data = mgr.load(name);  // logs a missing or damaged file
    else if (!data)
        warnOnce("armature not loaded: " + name);
    // Without data the requested name is kept, so later warnings about missing movements can tell
    // which armature they concern.
    a->name_ = data ? data->name : name;
    a->data_ = data;
    if (data) a->setContentSize(data->size);
    a->setAnchorPoint(Vec2(0.5f, 0.5f));
    return a;
}

void Armature::onEnter() {
    Node::onEnter();
    // A node may enter the stage repeatedly; the check avoids scheduling a second update that
    // would advance the time twice per frame.
    if (!isScheduled("update")) scheduleUpdate([this](float dt) { animation_.update(dt); });
}

void Armature::cleanup() {
    // If clean-up happens inside a movement callback, the new generation makes the update that
    // fired it return instead of reporting further loops.
    ++animation_.generation_;
    Node::cleanup();
}

// ---------------------------------------------------------------- animation

int ArmatureAnimation::getMovementCount() const { return owner_->data_ ? int(owner_->data_->movements.size()) : 0; }

void ArmatureAnimation::start(int index, int loop) {
    // The index is not checked here: play and playWithIndex pass only indices that exist, which
    // also implies that data_ is set.
    const MovementData& m = owner_->data_->movements[std::size_t(index)];
    ++generation_;
    current_ = m.name;
    index_ = index;
    duration_ = m.duration;
    loop_ = loop < 0 ? m.loop : loop > 0;
    time_ = 0;
    loops_ = 0;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    startPending_ = true;
}

void ArmatureAnimation::play(const std::string& name, int loop) {
    if (owner_->data_) {
        const auto& mv = owner_->data_->movements;
        // If several movements share a name, the first one is played.
        for (std::size_t i = 0; i < mv.size(); ++i)
            if (mv[i].name == name) return start(int(i), loop);
    }
    warnOnce("armature " + owner_->name_ + " has no movement " + name);
}

void ArmatureAnimation::playWithIndex(int index, int loop) {
    if (index < 0 || index >= getMovementCount()) {
        warnOnce("armature " + owner_->name_ + " has no movement " + std::to_string(index));
        return;
    }
    start(index, loop);
}

void ArmatureAnimation::stop() {
    // Ends an update that is waiting on a callback. Clearing startPending_ below means a movement
    // stopped before its first update never reports START.
    ++generation_;
    playing_ = false;
    startPending_ = false;
}

bool ArmatureAnimation::fire(MovementEventType type, unsigned generation) {
    if (callback_) {
        MovementCallback fn = callback_;  // the callback may replace itself
        // Copied because the callback may play another movement, which overwrites current_ while
        // the callback still holds a reference to the ID.
        std::string id = current_;
        Armature* owner = owner_;
        guard("armature callback", [&] { fn(owner, type, id); });
    }
    // False tells update that the movement it was stepping has been replaced or stopped, so it
    // must not touch the state again.
    return generation_ == generation;
}

void ArmatureAnimation::update(float dt) {
    if (!playing_ || paused_) return;
    auto self = owner_->weak_from_this().lock();  // callbacks may drop the last owner
    unsigned gen = generation_;
    if (startPending_) {
        startPending_ = false;
        // START comes before the speed is applied, so it is reported even at speed 0.
        if (!fire(MovementEventType::START, gen)) return;
    }
    dt *= speed_;
    if (dt <= 0) return;
    time_ += dt;
    if (duration_ <= 0) {
        if (loop_) return;  // a zero-length loop never completes
        time_ = 0;
        playing_ = false;
        complete_ = true;
        fire(MovementEventType::COMPLETE, gen);
        return;
    }
    // A damaged export may give a loop far shorter than a frame: past kMaxLoopsPerUpdate loops in
    // one update the rest are skipped unreported, so an update always ends.
    int loopsThisUpdate = 0;
    // A looping movement of 0.5 s with a step of 1.2 s reports two loops and is left at 0.2 s.
    while (time_ >= duration_) {
        if (loop_ && ++loopsThisUpdate > kMaxLoopsPerUpdate) {
            // Keeps the position within the loop; the skipped loops are not added to loops_
            // either.
            time_ = std::fmod(time_, duration_);
            break;
        }
        if (!loop_) {
            time_ = duration_;
            // The state is final before the event fires: a callback that plays again sets playing_
            // to true, and changing it afterwards would undo that.
            playing_ = false;
            complete_ = true;
            fire(MovementEventType::COMPLETE, gen);
            return;
        }
        time_ -= duration_;
        ++loops_;
        if (!fire(MovementEventType::LOOP_COMPLETE, gen)) return;
    }
}

}  // namespace host
