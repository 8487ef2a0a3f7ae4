#include "host/ui/TextInput.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/ui/TextField.h"

#include <vector>

namespace host::ui {

namespace {
struct State {
    TextInputHost* host = nullptr;
    std::weak_ptr<Node> field;
    const TextField* raw = nullptr;  // identity of the attached field, valid to compare after it died
};
State& state() {
    static State s;
    return s;
}
}  // namespace

namespace textinput_detail {

bool isAttached(const TextField* field) { return field && state().raw == field; }

void detach(TextField* field) {
    auto& s = state();
    if (s.raw != field) return;
    s.raw = nullptr;
    s.field.reset();
    if (s.host) s.host->endTextInput();
}

void attach(TextField* field) {
    auto& s = state();
    if (auto* old = attachedTextField(); old && old != field) old->detachWithIME();
    s.raw = field;
    s.field = field->weak();
    if (s.host) {
        Size sz = field->getContentSize();
        Vec2 a = field->convertToWorldSpace({0, 0}), b = field->convertToWorldSpace({sz.width, sz.height});
        s.host->beginTextInput({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    }
}

}  // namespace textinput_detail

void setTextInputHost(TextInputHost* host) { state().host = host; }
TextInputHost* getTextInputHost() { return state().host; }

TextField* attachedTextField() {
    auto& s = state();
    auto node = s.field.lock();
    return node ? static_cast<TextField*>(node.get()) : nullptr;
}

void insertTextInput(const std::string& utf8) {
    if (auto* f = attachedTextField()) f->insertText(utf8);
}

void deleteBackwardTextInput() {
    if (auto* f = attachedTextField()) f->deleteBackward();
}

void detachTextInput() {
    if (auto* f = attachedTextField()) f->detachWithIME();
}

namespace {
void collectFields(Node* n, std::vector<TextField*>& out) {
    if (!n->isVisible()) return;
    if (auto* f = dynamic_cast<TextField*>(n); f && f->isTakingTouches()) out.push_back(f);
    for (auto& c : n->getChildren()) collectFields(c.get(), out);
}
// The screen a node belongs to: its ancestor whose parent is the root (the scene).
Node* screenOf(Node* n) {
    while (n->getParent() && n->getParent()->getParent()) n = n->getParent();
    return n;
}
}  // namespace

bool focusNextTextField(TextField* from, bool backward) {
    if (!from) return false;
    std::vector<TextField*> fields;
    collectFields(screenOf(from), fields);
    if (fields.empty()) return false;
    auto at = std::find(fields.begin(), fields.end(), from);
    std::size_t n = fields.size(), i = at == fields.end() ? (backward ? 0 : n - 1) : std::size_t(at - fields.begin());
    TextField* next = fields[backward ? (i + n - 1) % n : (i + 1) % n];
    next->attachWithIME();
    return true;
}

bool focusFirstTextField(Node* root, bool backward) {
    if (!root) return false;
    std::vector<TextField*> fields;
    collectFields(root, fields);
    if (fields.empty()) return false;
    (backward ? fields.back() : fields.front())->attachWithIME();
    return true;
}

}  // namespace host::ui
