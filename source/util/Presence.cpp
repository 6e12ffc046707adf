/*
 * Defines the presence hook, empty until it is assigned.
 */
#include "util/Presence.h"

Presence::Change Presence::connection;
