// The program's allocation operators count for the warm presence check (DiscordClientTest).
#include "tests/support/CountingNew.h"
