#pragma once

#include <string>
#include <vector>

namespace smTools {

// The header tags of a StepMania file as raw text: nothing is converted, so OFFSET stays
// "-0.050" and BPMS the whole "beat=tempo,..." list.
class SMHeader {
public:
    std::vector<std::string> _header;
    std::string TITLE;
    std::string SUBTITLE;
    std::string ARTIST;
    std::string GENRE;
    std::string CREDIT;
    std::string MUSIC;
    std::string BANNER;
    std::string BACKGROUND;
    std::string CDTITLE;
    std::string OFFSET;
    std::string BPMS;

    explicit SMHeader(std::vector<std::string> headerData);

    // "#NAME:value;" stores value (up to the next ":" or ";") in the field NAME when NAME is one of
    // the eleven tags; any other line is ignored.
    void readHeaderLine(const std::string& line);
};

}  // namespace smTools
