#include "game/ui/UIWaiting.h"
UIWaitingLayer::UIWaitingLayer() { setName("UIWaitingLayer"); }
