// Writes the game's content pack: pictures drawn by code, songs and sounds synthesised, charts
// generated from the same song plans. Writes only below the given assets folder.
//
//   make_content <assets folder> [--no-pictures] [--no-charts] [--no-audio]

#include <cstdio>
#include <cstring>
#include <exception>

#include "Pack.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <assets folder> [--no-pictures] [--no-charts] [--no-audio]\n",
                     argv[0]);
        return 2;
    }
    content_tool::PackParts parts;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--no-pictures"))
            parts.pictures = false;
        else if (!std::strcmp(argv[i], "--no-charts"))
            parts.charts = false;
        else if (!std::strcmp(argv[i], "--no-audio"))
            parts.audio = false;
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    try {
        content_tool::writePack(argv[1], parts);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_content: %s\n", e.what());
        return 1;
    }
    return 0;
}
