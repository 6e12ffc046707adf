#include "chart/Section.h"

Section::Section(int32_t lengthInSteps) : lengthInSteps(lengthInSteps) {}
