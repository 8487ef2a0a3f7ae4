#include "game/ui/Login/TxLogin.h"

txLoginLayer::txLoginLayer() : PlaceholderLayer("txLoginLayer", {}) {}
