// Keys of a desktop keyboard that the client answers: the text-field keys and the panel keys.
//
// The host handles what belongs to a text field itself: Backspace deletes in the field being typed
// in, Tab moves the typing to the next field of the same screen (Shift+Tab to the one before), Return
// ends the typing. Return and Escape, and Tab while no field is typed in, then go to the handler the
// game installs, which decides per screen what they do (press the default button, go back, close the
// top pop-up). Backends feed key presses in; headless, tests press keys through the null backend.
#pragma once

#include <functional>

namespace host {

class Node;

enum class Key { Tab, Return, Escape, Backspace };

struct KeyEvent {
    Key key = Key::Return;
    bool shift = false;
};

class KeyDispatcher {
public:
    // Answers Return, Escape and a Tab that no field took; true when the key was used.
    using Handler = std::function<bool(const KeyEvent&)>;
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    bool hasHandler() const { return static_cast<bool>(handler_); }

    // One key press: the text field's part first, then the handler. True when something used it.
    bool keyPressed(const KeyEvent& event);
    void reset() { handler_ = nullptr; }

private:
    Handler handler_;
};

}  // namespace host
