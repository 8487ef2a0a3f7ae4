// A screen as the game builds one, driven through the harness: a layer holding a touch group with a
// layout file, found by its layer tag, tapped by widget tag.
#include <gtest/gtest.h>

#include <string>

#include "host/FileUtils.h"
#include "host/ui/Button.h"
#include "host/ui/LayoutReader.h"
#include "host/ui/Text.h"
#include "host/ui/TouchGroup.h"
#include "support/harness.h"

using namespace host;
using namespace host::ui;

namespace {

constexpr int kScreenId = 1000;
constexpr int kPriority = 5;

// Counts taps on button 100 into label 200; button 101 closes the screen. Takes every touch.
class CounterScreen : public Layer {
public:
    static std::shared_ptr<CounterScreen> create() {
        auto s = std::make_shared<CounterScreen>();
        s->init();
        return s;
    }

private:
    void init() {
        auto group = TouchGroup::create(kPriority);
        group->addWidget(LayoutReader::load("Image/Game/Counter/CounterUI.ExportJson"));
        addChild(group);
        if (auto plus = group->getWidgetByTag(100))
            // The listener reaches the label through the screen: holding the group would make a cycle.
            plus->addTouchEventListener(wrap([this](Widget*, TouchEventType t) {
                if (t != TouchEventType::ENDED) return;
                if (auto label = seekWidgetByTag<Text>(this, 200)) label->setString(std::to_string(++count_));
            }));
        if (auto close = group->getWidgetByTag(101))
            close->addTouchEventListener(wrap([this](Widget*, TouchEventType t) {
                if (t == TouchEventType::ENDED) removeFromParent();
            }));
        swallowAllTouches(kPriority);
    }
    int count_ = 0;
};

TEST(Screen, TapsByTagReachTheScreenThroughTheRealDispatcher) {
    testsupport::Harness h({2272, 1280}, {1136, 640});  // a frame twice the design size
    ASSERT_TRUE(FileUtils::writeStringToFile(R"({"root": {"size": [1136, 640], "children": [
        {"type": "Button", "tag": 100, "position": [300, 300], "size": [120, 60], "title": "+1"},
        {"type": "Button", "tag": 101, "position": [800, 300], "size": [120, 60], "title": "关闭"},
        {"type": "Text", "tag": 200, "position": [568, 500], "text": "0"}]}})",
                                             h.writableDir() + "qmCache/Image/Game/Counter/CounterUI.ExportJson"));
    auto scene = h.runScene();
    int behind = 0;
    auto under = Layer::create();
    under->registerScriptTouchHandler([&](TouchPhase p, Vec2) { return behind += p == TouchPhase::Began, true; }, 10,
                                      true);
    under->setTouchEnabled(true);
    scene->addChild(under);
    scene->addChild(CounterScreen::create(), kScreenId, kScreenId);
    h.step();

    ASSERT_NE(h.findByTagPath({kScreenId}), nullptr);
    EXPECT_EQ(h.textOf(101), "关闭");
    EXPECT_TRUE(h.tap(100));
    EXPECT_TRUE(h.tap(100));
    EXPECT_EQ(h.textOf(200), "2");
    h.tapAt({10, 10});  // on no widget: the screen swallows it
    EXPECT_EQ(behind, 0);

    EXPECT_TRUE(h.tap(101));
    EXPECT_EQ(h.findByTagPath({kScreenId}), nullptr);
    EXPECT_FALSE(h.tap(100));
    h.tapAt({10, 10});
    EXPECT_EQ(behind, 1);
}

}  // namespace
