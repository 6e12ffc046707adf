// The program's allocation operators count for the warm-frame checks (LoaderTestScreenTest,
// TooltipScreenTest).
#include "tests/support/CountingNew.h"
