// The base of the screens: what each of them would otherwise write again. Callbacks that do nothing
// once the screen is closed or gone, close(), closing on a tap outside its panel or anywhere, the
// backdrop scaled past the visible area's edges, the layout in its touch group (full screen or dimmed
// pop-up), taps on the layout's widgets by tag, and list rows made from a template of the layout.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/ui/kit/Press.h"
#include "host/Node.h"
#include "host/ui/TouchGroup.h"
#include "host/ui/Widget.h"

namespace kit {

// A backdrop image centred on the visible area and scaled past its edges: `over` times the scale that
// just covers the whole visible area, so that no edge shows on a wider or taller display.
host::NodePtr backdrop(const std::string& image, float over = 1);
// The same, added under everything in the layer.
host::NodePtr addBackdrop(host::Node& layer, const std::string& image, float over = 1);

// A shown copy of a layout's row template with its own tag; null without a template.
host::ui::WidgetPtr rowFrom(const host::ui::WidgetPtr& rowTemplate, int tag);

class ScreenBase : public host::Layer {
public:
    ScreenBase();

    // Takes the screen off the scene, keeping it alive through the call so that a caller inside one
    // of its own callbacks is safe, and ends its guarded callbacks; onClosed runs on the first call.
    void close();
    bool closed() const { return !alive_; }
    // What the screen's requests name as their owner: gone once the screen is closed, retired or
    // destroyed.
    const std::shared_ptr<char>& lifetime() const { return alive_; }

protected:
    // Runs after close() has taken the screen off the scene (what comes next: the guide's step).
    virtual void onClosed() {}
    // Ends the guarded callbacks and the requests' lifetime without leaving (a screen leaving the
    // scene by other means, from its onExit).
    void retire() { alive_.reset(); }

    // fn, run only while the screen stands: a reply, a delayed action or an event that arrives after
    // the screen has closed or gone does nothing. The screen is kept alive while fn runs. Args are
    // the callback's parameters (none by default): guarded<const std::string&>([this](auto& r) {...}).
    template <class... Args, class F>
    std::function<void(Args...)> guarded(F fn) {
        return [this, alive = std::weak_ptr<char>(alive_), fn = std::move(fn)](Args... args) {
            if (alive.expired()) return;
            auto keep = weak_from_this().lock();
            fn(std::forward<Args>(args)...);
        };
    }

    // The screen as its own class, held weakly: for a callback with work to do whether or not the
    // screen still stands (guarded skips the whole callback).
    template <class T>
    std::weak_ptr<T> weakSelf() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

    // The layout centred in a touch group at the priority, its captions readable. Returns the root,
    // also kept as root_.
    host::ui::WidgetPtr showLayout(const std::string& layoutFile, int priority);
    // The full screen: the backdrop, then the layout as showLayout places it. Without a backdrop
    // named, the blurred one of the screens over the main scene.
    host::ui::WidgetPtr showFullScreen(const std::string& layoutFile, const std::string& backdropImage, int priority,
                                       float backdropOver = 1);
    host::ui::WidgetPtr showFullScreen(const std::string& layoutFile);
    // The pop-up: the screen dimmed behind the layer, the layout centred in a swallowing touch group
    // at the priority; the panel at panelTag (when given) takes the touches on it.
    host::ui::WidgetPtr showPopUp(const std::string& layoutFile, int priority, int panelTag = -1);

    // The widget at the tag under the layout's root, or null.
    host::ui::WidgetPtr widget(int tag) const;
    template <class T>
    std::shared_ptr<T> widget(int tag) const {
        return std::dynamic_pointer_cast<T>(widget(tag));
    }
    // Makes the widget at the tag take taps with the press look, fn running guarded; returns the
    // widget (null when the layout lacks it).
    host::ui::WidgetPtr onTap(int tag, std::function<void()> fn, const char* sound = kClickSound);

    // For screens that react to a widget by its tag and the touch's phase (a tab that switches as the
    // touch begins, a tile that shows its tip while held): the widget takes touches and hands each
    // event to onWidgetTouch.
    void listen(const host::ui::WidgetPtr& w);
    void listen(host::ui::Widget& w);
    virtual void onWidgetTouch(host::ui::Widget* sender, host::ui::TouchEventType type);

    // A tap that starts and ends outside the panel (the whole layout when null) closes the screen;
    // nothing below reacts while it shows.
    void closeOnTapOutside(const host::ui::WidgetPtr& panel, int priority);
    // A touch that no widget took closes the screen as it ends (or, with onBegan, as it begins) where
    // `may` (when given) agrees for its point; nothing below reacts while the screen shows.
    void closeOnAnyTap(int priority, bool onBegan = false, std::function<bool(host::Vec2 at)> may = {});
    // Return runs onReturn and Escape onEscape, guarded, while the screen is on top; an empty one leaves
    // its key unused.
    void onKeys(std::function<void()> onReturn, std::function<void()> onEscape);

    host::ui::TouchGroupPtr group_;
    host::ui::WidgetPtr root_;

private:
    std::shared_ptr<char> alive_;
};

}  // namespace kit
