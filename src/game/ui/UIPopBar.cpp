#include "game/ui/UIPopBar.h"
UIPopBar::UIPopBar(std::string text) : stringValue(std::move(text)) { setName("UIPopBar"); }
void UIPopBar::PopWithString() {}
