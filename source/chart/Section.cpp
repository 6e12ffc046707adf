#include "Section.h"

Section::Section(int32_t lengthInSteps) : lengthInSteps(lengthInSteps) {}
