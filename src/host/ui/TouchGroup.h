// A touch group: the node a screen puts its widgets in. It registers one touch handler on the
// director's touch dispatcher at its touch priority and hands each touch to the topmost widget under
// it in draw order; ancestors of that widget are offered the touch first (scroll views drag with it).
// A touch that hits no widget is not claimed and goes on to handlers served later. The handler is
// registered each time the group enters the stage, so among equal priorities a group served before the
// screen layer that holds it (the later registered first).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Node.h"
#include "host/TouchDispatcher.h"
#include "host/ui/Layout.h"
#include "host/ui/Widget.h"

namespace host::ui {

class TouchGroup : public Node {
public:
    TouchGroup();
    ~TouchGroup() override;
    static std::shared_ptr<TouchGroup> create(int priority = 0);
    const char* kind() const override { return "TouchGroup"; }

    void setTouchPriority(int priority);
    int getTouchPriority() const { return priority_; }
    // A claimed touch reaches no handler served later (on by default).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return enabled_; }

    // Widgets go into the group's root panel, which covers the design area.
    void addWidget(const WidgetPtr& widget);
    void removeWidget(Widget* widget, bool cleanup = true);
    void clear();
    Layout* getRootWidget() const { return root_.get(); }
    WidgetPtr getWidgetByTag(int tag) const { return seekWidgetByTag(root_.get(), tag); }
    WidgetPtr getWidgetByName(const std::string& name) const { return seekWidgetByName(root_.get(), name); }

    void onEnter() override;
    void onExit() override;

private:
    bool began(Touch& t);
    void moved(Touch& t);
    void finished(Touch& t, bool cancelled);
    void install();
    void uninstall();
    struct Tracked {
        int id = 0;
        std::weak_ptr<Widget> target;
    };
    std::vector<Tracked>::iterator find(int id);
    // The widget and its widget ancestors below the group, outermost first.
    std::vector<WidgetPtr> chain(const WidgetPtr& target) const;

    std::shared_ptr<Layout> root_;
    std::shared_ptr<TouchListener> listener_;
    std::vector<Tracked> tracked_;
    int priority_ = 0;
    bool swallow_ = true;
    bool enabled_ = true;
};
using TouchGroupPtr = std::shared_ptr<TouchGroup>;

}  // namespace host::ui
