// The shared helpers `tool`, one focused header per concern: text (toolText.h), JSON with the client's
// conventions (toolJson.h), dates and times against the server clock (toolTime.h), node helpers and
// effects (toolNode.h). Reading the settings and tables again after a package download is the game's
// (game/reloadModules.h); the cookie file is cookie.h.
#pragma once

#include "game/common/toolJson.h"
#include "game/common/toolNode.h"
#include "game/common/toolText.h"
#include "game/common/toolTime.h"
