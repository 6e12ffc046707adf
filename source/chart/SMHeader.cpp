/*
 * Fills the eleven tag fields of a header from its lines, one line at a time and without any
 * conversion. The constructor keeps the lines and hands them in order to readHeaderLine, which
 * cuts out a name and a value with piece and copies the value into the field of that name. A tag
 * given twice keeps its last value.
 */
#include "chart/SMHeader.h"

#include <string_view>

namespace smTools {

namespace {

// Piece `index` of the text split at `sep`; nothing when there are fewer pieces.
bool piece(std::string_view text, char sep, size_t index, std::string_view& out) {
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        const size_t at = text.find(sep, start);
        if (at == std::string_view::npos) return false;
        start = at + 1;
    }
    const size_t end = text.find(sep, start);
    out = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    return true;
}

}  // namespace

SMHeader::SMHeader(std::vector<std::string> headerData) : _header(std::move(headerData)) {
    for (const std::string& line : _header) readHeaderLine(line);
}

void SMHeader::readHeaderLine(const std::string& line) {
    std::string_view name;
    // For "#TITLE:Foo;" the first cut gives "TITLE:Foo;" and the second "TITLE". A line without
    // "#" leaves the name empty, so it matches no tag below.
    if (piece(line, '#', 1, name)) piece(name, ':', 0, name);
    std::string_view value;
    if (piece(line, ':', 1, value)) piece(value, ';', 0, value);

    std::string* field = nullptr;
    if (name == "TITLE")
        field = &TITLE;
    else if (name == "SUBTITLE")
        field = &SUBTITLE;
    else if (name == "ARTIST")
        field = &ARTIST;
    else if (name == "GENRE")
        field = &GENRE;
    else if (name == "CREDIT")
        field = &CREDIT;
    else if (name == "MUSIC")
        field = &MUSIC;
    else if (name == "BANNER")
        field = &BANNER;
    else if (name == "BACKGROUND")
        field = &BACKGROUND;
    else if (name == "CDTITLE")
        field = &CDTITLE;
    else if (name == "OFFSET")
        field = &OFFSET;
    else if (name == "BPMS")
        field = &BPMS;
    if (field) *field = std::string(value);
}

}  // namespace smTools
