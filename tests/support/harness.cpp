/*
 * Boots a headless stage for one test and takes it down again. The constructor empties the host's
 * shared singletons, then gives them a size, a null backend and a new temporary directory; the
 * destructor empties them once more and deletes that directory. As the state lives in those
 * singletons, two harnesses cannot be used side by side. Touches go through the director's
 * dispatcher, and time moves by the frames a caller steps.
 */
#include "harness.h"

#include "HostReset.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "host/Audio.h"
#include "host/FileUtils.h"
#include "host/Label.h"
#include "host/LabelAtlas.h"
#include "host/LabelBMFont.h"
#include "host/SpriteFrameCache.h"
#include "host/TextureCache.h"
#include "host/UserDefault.h"
#include "host/render/null/NullBackend.h"
#include "host/ui/Button.h"
#include "host/ui/LayoutReader.h"
#include "host/ui/Text.h"
#include "host/ui/TextAtlas.h"
#include "host/ui/TextBMFont.h"
#include "host/ui/TextField.h"
#include "host/ui/TextInput.h"

namespace testsupport {

using namespace host;

namespace {

std::string makeTempDir() {
    // mkdtemp replaces the X characters in place, so tmpl holds the real name afterwards; a
    // failure is recorded against the test, which still runs on.
    std::string tmpl = (std::filesystem::temp_directory_path() / "client-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) ADD_FAILURE() << "cannot create a temporary directory";
    return tmpl + "/";
}

}  // namespace

Harness::Harness(Size frame, Size design) {
    resetHost();
    auto& d = Director::getInstance();
    d.setFrameSize(frame);
    d.setDesignResolutionSize(design.width, design.height);
    d.setBackend(std::make_unique<NullBackend>());
    dir_ = makeTempDir();
    FileUtils::getInstance().reset();
    FileUtils::getInstance().setWritablePath(dir_);
    UserDefault::getInstance().reload();
}

Harness::~Harness() {
    resetHost();
    FileUtils::getInstance().reset();
    UserDefault::getInstance().reload();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

ScenePtr Harness::runScene(ScenePtr scene) {
    Director::getInstance().runWithScene(scene);
    step();
    return scene;
}

void Harness::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Director::getInstance().mainLoop(dt);
}

// The small subtraction absorbs float error: a quotient of 18.00001 steps 18 frames, not 19, while
// 18.5 steps 19.
void Harness::stepSeconds(float seconds, float dt) { step(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt); }

NodePtr Harness::findByTagPath(std::initializer_list<int> tags) const {
    NodePtr n = Director::getInstance().getRunningScenePtr();
    for (int tag : tags) {
        if (!n) return nullptr;
        n = n->getChildByTag(tag);
    }
    // An empty path gives the running scene itself.
    return n;
}

ui::WidgetPtr Harness::findWidget(int tag) const { return ui::seekWidgetByTag(scene(), tag); }

void Harness::touchBegan(Vec2 p) { Director::getInstance().getTouchDispatcher().touchBegan(p); }
void Harness::touchMoved(Vec2 p) { Director::getInstance().getTouchDispatcher().touchMoved(p); }
void Harness::touchEnded(Vec2 p) { Director::getInstance().getTouchDispatcher().touchEnded(p); }

void Harness::tapAt(Vec2 p) {
    touchBegan(p);
    touchEnded(p);
}

bool Harness::tap(const ui::Widget* w) {
    if (!w) return false;
    tapAt(w->getWorldCenter());
    return true;
}

void Harness::drag(Vec2 from, Vec2 to, int steps) {
    touchBegan(from);
    // With 5 steps the moves land at 1/5, 2/5 and so on up to the end point itself; 0 steps sends
    // no move.
    for (int i = 1; i <= steps; ++i) touchMoved(from + (to - from) * (static_cast<float>(i) / steps));
    touchEnded(to);
}

// A null node fails each cast and ends at the empty string.
std::string Harness::textOf(const Node* n) {
    if (auto* t = dynamic_cast<const ui::Text*>(n)) return t->getString();
    if (auto* t = dynamic_cast<const ui::TextAtlas*>(n)) return t->getString();
    if (auto* t = dynamic_cast<const ui::TextBMFont*>(n)) return t->getString();
    if (auto* t = dynamic_cast<const ui::TextField*>(n)) return t->getString();
    if (auto* b = dynamic_cast<const ui::Button*>(n)) return b->getTitleText();
    if (auto* l = dynamic_cast<const LabelProtocol*>(n)) return l->getString();
    return "";
}

}  // namespace testsupport
