/*
 * Sets a section's length; the other members keep their header defaults.
 */
#include "chart/Section.h"

Section::Section(int32_t lengthInSteps_) : lengthInSteps(lengthInSteps_) {}
