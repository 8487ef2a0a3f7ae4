#include "host/Keyboard.h"

#include "host/ErrorBoundary.h"
#include "host/ui/TextField.h"
#include "host/ui/TextInput.h"

namespace host {

bool KeyDispatcher::keyPressed(const KeyEvent& e) {
    ui::TextField* field = ui::attachedTextField();
    switch (e.key) {
        case Key::Backspace:
            if (!field) return false;
            field->deleteBackward();
            return true;
        case Key::Tab:
            if (field && ui::focusNextTextField(field, e.shift)) return true;
            break;
        case Key::Return:
            // The typing ends first, so the button the handler presses reads the finished text.
            if (field) field->detachWithIME();
            break;
        case Key::Escape: break;
    }
    if (!handler_) return false;
    auto handler = handler_;
    bool used = false;
    guard("key press", [&] { used = handler(e); });
    // An Escape the screen did not want still ends the typing.
    if (!used && e.key == Key::Escape) {
        if (auto* f = ui::attachedTextField()) {
            f->detachWithIME();
            return true;
        }
    }
    return used;
}

}  // namespace host
