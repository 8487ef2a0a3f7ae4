#include "game/ui/PlaceholderLayer.h"
PlaceholderLayer::PlaceholderLayer(std::string className, EventArgs args)
    : className_(std::move(className)), args_(std::move(args)) {
    setName(className_);
}
void PlaceholderLayer::doGuide() {}
