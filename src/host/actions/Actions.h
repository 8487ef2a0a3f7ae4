// Every concrete action of the host layer.
#pragma once

#include "host/actions/CompositeActions.h"
#include "host/actions/EaseActions.h"
#include "host/actions/InstantActions.h"
#include "host/actions/IntervalActions.h"
