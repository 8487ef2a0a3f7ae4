// Test harness (#include "support/harness.h"): a headless director per test, fixed-step frames, look-ups by tag, taps
// and drags through the real touch dispatcher, label texts, and a temporary writable directory.
//
//   class MyTest : public testsupport::HostTest {};   // boots in SetUp, tears down in TearDown
//   TEST_F(MyTest, Taps) {
//       auto scene = h.runScene();                     // running after one frame
//       ...
//       EXPECT_TRUE(h.tap(12));                        // widget tag 12 anywhere in the scene
//       h.step(30);                                    // 30 frames of 1/60 s
//       EXPECT_EQ(h.textOf(200), "...");
//   }
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "host/Director.h"
#include "host/Geometry.h"
#include "host/Node.h"
#include "host/ui/Widget.h"

namespace testsupport {

inline constexpr float kFrameTime = 1.0f / 60;

class Harness {
public:
    // Resets the director (frame size, design resolution, headless backend), the files (a fresh
    // temporary writable directory), the caches and the attached text field.
    explicit Harness(host::Size frame = {1136, 640}, host::Size design = {1136, 640});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // The temporary writable directory (ends in "/"), removed with the harness.
    const std::string& writableDir() const { return dir_; }

    // Runs the scene and steps one frame, so it is on stage when this returns.
    host::ScenePtr runScene(host::ScenePtr scene = host::Scene::create());
    host::Scene* scene() const { return host::Director::getInstance().getRunningScene(); }
    void step(int frames = 1, float dt = kFrameTime);
    // Frames of dt until at least the given time has passed.
    void stepSeconds(float seconds, float dt = kFrameTime);

    // Child by tag, then its child by tag, and so on, from the running scene; null when a step fails.
    host::NodePtr findByTagPath(std::initializer_list<int> tags) const;
    // First widget with the tag anywhere in the running scene (depth first, child order).
    host::ui::WidgetPtr findWidget(int tag) const;
    template <class T>
    std::shared_ptr<T> findWidget(int tag) const {
        return std::dynamic_pointer_cast<T>(findWidget(tag));
    }

    // Raw touches in design space, through the director's touch dispatcher.
    void touchBegan(host::Vec2 p);
    void touchMoved(host::Vec2 p);
    void touchEnded(host::Vec2 p);
    // Began and ended at the point.
    void tapAt(host::Vec2 p);
    // Began and ended at the widget's world centre; false (nothing sent) when the widget is null.
    bool tap(const host::ui::Widget* w);
    bool tap(const host::ui::WidgetPtr& w) { return tap(w.get()); }
    bool tap(int tag) { return tap(findWidget(tag)); }
    // Began at from, `steps` moves to `to`, ended at to.
    void drag(host::Vec2 from, host::Vec2 to, int steps = 5);

    // The text a node shows: Text, TextAtlas, TextBMFont, TextField (its text), Button (its title), or
    // a plain label; "" for anything else or null.
    static std::string textOf(const host::Node* n);
    std::string textOf(int tag) const { return textOf(findWidget(tag).get()); }

private:
    std::string dir_;
};

// A layer that counts the touches offered to it at its priority and claims them (swallowing them
// unless told not to).
class TouchProbe : public host::Layer {
public:
    explicit TouchProbe(int priority, bool swallow = true) {
        registerScriptTouchHandler(
            [this](host::TouchPhase phase, host::Vec2) {
                if (phase == host::TouchPhase::Began) ++began;
                return true;
            },
            priority, swallow);
        setTouchEnabled(true);
    }
    int began = 0;
};

// gtest fixture: a fresh Harness per test (gtest builds a fixture object for each test).
class HostTest : public ::testing::Test {
protected:
    Harness h;
};

}  // namespace testsupport
