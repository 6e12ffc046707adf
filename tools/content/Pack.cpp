#include "Pack.h"

#include <string>

#include "Atlas.h"
#include "ContentTable.h"
#include "Pictures.h"
#include "Songs.h"

namespace content_tool {

namespace fs = std::filesystem;

namespace {

void writeTextLists(const fs::path& assets) {
    // Intro card pairs for the title screen: no empty last line.
    const char* intro[] = {"paper kites--and copper wire", "count it in--on the downbeat",
                           "arrows up--arrows down",        "made by code--sung by code",
                           "one more song--just one more",  "left down up right--right up down left"};
    std::string text;
    for (const char* line : intro) text += std::string(text.empty() ? "" : "\n") + line;
    saveText(text, assets / "data" / "introText.txt");

    std::string list;
    for (const auto& s : content::kShippedSongs) {
        if (!list.empty()) list += "\n";
        list += std::string(s.title) + ":" + std::string(s.icon) + ":" + std::to_string(s.week);
    }
    saveText(list, assets / "data" / "freeplaySonglist.txt");
}

}  // namespace

void writePack(const fs::path& assets, const PackParts& parts) {
    if (parts.charts) {
        writeTextLists(assets);
        for (const auto& plan : songPlans()) writeCharts(composeSong(plan), assets);
    }
    if (parts.pictures) {
        writeNotePictures(assets);
        writeCharacterPictures(assets);
        writeStagePictures(assets);
        writeMenuPictures(assets);
        writeAlphabet(assets);
        writeCreditAndStoryPictures(assets);
        writeStoryMenuCharacters(assets / "images");
        writeStoryMenuUi(assets / "images");
    }
    if (parts.audio) {
        for (const auto& plan : songPlans()) writeSongAudio(composeSong(plan), assets);
        writeMusicAndSounds(assets);
        writeEngineSounds(assets);
    }
}

}  // namespace content_tool
