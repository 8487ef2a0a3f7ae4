// The host as a fresh process has it, for every test and benchmark that boots one: the director reset
// (its backend gone), the text field detached, the layout, sprite-frame and texture caches and the
// audio engine emptied.
#pragma once

#include "host/Audio.h"
#include "host/Director.h"
#include "host/SpriteFrameCache.h"
#include "host/TextureCache.h"
#include "host/ui/LayoutReader.h"
#include "host/ui/TextInput.h"

namespace testsupport {

inline void resetHost() {
    host::ui::detachTextInput();
    host::ui::setTextInputHost(nullptr);
    host::Director::getInstance().reset();
    host::ui::LayoutReader::clearCache();
    host::SpriteFrameCache::getInstance().reset();
    host::TextureCache::getInstance().reset();
    host::AudioEngine::getInstance().reset();
}

}  // namespace testsupport
