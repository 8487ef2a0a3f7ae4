// The text-input hook between text fields and the platform. One field at a time is attached; the
// backend (the desktop window) opens its text input when asked and feeds typed text, backspace and the
// keyboard's closing back through the functions below. Headless there is no host: tests type by
// calling the same functions.
#pragma once

#include <string>

#include "host/Geometry.h"

namespace host {
class Node;
}

namespace host::ui {

class TextField;

class TextInputHost {
public:
    virtual ~TextInputHost() = default;
    // A field was attached; area is its rectangle in design space (for a candidate window).
    virtual void beginTextInput(const Rect& area) = 0;
    virtual void endTextInput() = 0;
};

// The backend installs itself (null removes it). Not owned.
void setTextInputHost(TextInputHost* host);
TextInputHost* getTextInputHost();

// The attached field, null when none (or when it has gone).
TextField* attachedTextField();
// Typed text for the attached field ("\n" ends the typing); nothing happens without one.
void insertTextInput(const std::string& utf8);
void deleteBackwardTextInput();
// The platform closed its keyboard, or a touch landed elsewhere.
void detachTextInput();

// Keyboard focus. A field can take the typing while it is on stage, visible, enabled and touch
// enabled; fields follow one another in tree order (depth first, child order).
// The next field after `from` (the one before with backward), wrapping round, among the fields of the
// screen that holds it (its ancestor just below the scene): attaches it. False when there is none.
bool focusNextTextField(TextField* from, bool backward = false);
// Attaches the first field below root (the last with backward). False when root holds none.
bool focusFirstTextField(Node* root, bool backward = false);

}  // namespace host::ui
