// The allocation counter's replaced operators, once for this program.
#include "tests/support/CountingNew.h"
