#pragma once

#include <string>
#include <vector>

#include "chart/SMNote.h"

namespace smTools {

// One measure of a chart's note data: its row lines as read, followed by one empty string (the
// rows are joined with a line feed after each and split again).
class SMMeasure {
public:
    std::vector<SMNote> notes;
    std::vector<std::string> _measure;

    explicit SMMeasure(std::vector<std::string> measureData) : _measure(std::move(measureData)) {}
};

}  // namespace smTools
