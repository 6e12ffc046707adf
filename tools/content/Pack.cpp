/*
 * Produces the content pack by calling the writers for charts, pictures and audio, each group
 * switched by a flag in PackParts. The text lists are built here from the content and character
 * tables, so a new table row reaches its list without an edit in this code. Songs are composed
 * from their plans separately for charts and for audio, which lets either group run without the
 * other.
 */
#include "Pack.h"

#include <string>
#include <string_view>
#include <vector>

#include "Atlas.h"
#include "Modchart.h"
#include "Pictures.h"
#include "Songs.h"
#include "content/CharacterDefinitions.h"
#include "content/ContentTable.h"

namespace content_tool {

namespace fs = std::filesystem;

namespace {

void writeTextLists(const fs::path& assets) {
    // Intro card pairs for the title screen: no empty last line.
    const char* intro[] = {"paper kites--and copper wire", "count it in--on the downbeat",
                           "arrows up--arrows down",       "made by code--sung by code",
                           "one more song--just one more", "left down up right--right up down left"};
    std::string text;
    // The line break goes in front of each line but the first, which is how the file ends without
    // an empty one. The lists below are joined the same way.
    for (const char* line : intro) text += std::string(text.empty() ? "" : "\n") + line;
    saveText(text, assets / "data" / "introText.txt");

    std::string list;
    for (const auto& s : content::kShippedSongs) {
        if (!list.empty()) list += "\n";
        // One song per line as title:icon:week, with colons as the only separators.
        list += std::string(s.title) + ":" + std::string(s.icon) + ":" + std::to_string(s.week);
    }
    saveText(list, assets / "data" / "freeplaySonglist.txt");

    // The chart editor's choices: every character key of the character table, then what else a
    // chart may name, one entry per line.
    const auto saveList = [&assets](std::string_view name, const auto& keys) {
        // Takes a list of any element type that std::string can be built from, which lets the
        // character keys and the table's own lists share it.
        std::string lines;
        for (const auto& key : keys) lines += std::string(lines.empty() ? "" : "\n") + std::string(key);
        saveText(lines, assets / "data" / (std::string(name) + ".txt"));
    };
    std::vector<std::string_view> characterKeys;
    for (const auto& row : characters::table()) characterKeys.push_back(row.key);
    saveList(content::kCharacterList, characterKeys);
    saveList(content::kGirlfriendVersionList, content::kGirlfriendVersions);
    saveList(content::kStageList, content::kStageKeys);
    saveList(content::kNoteStyleList, content::kNoteStyles);

    // The school week's songs open with a few lines of dialogue (":speaker:text" per line).
    const char* school[3][3] = {
        {":dad:A new face? Sit down, the bell is about to ring.", ":bf:Beep!",
         ":dad:Singing in class... Fine. Show me what you know."},
        {":dad:You again. Do not think I go easy twice.", ":bf:Bop!", ""},
        {":dad:Everyone else went home long ago.", ":dad:Stay. Sing with me until the lights go out.",
         ":bf:...Beep?"},
    };
    // Row i of the dialogue goes with song i of week 6, so the rows must keep the order of that
    // week's songs.
    for (size_t i = 0; i < 3; ++i) {
        std::string lines;
        // The second song has only two lines, and an empty string fills its third place. Skipping
        // it avoids a trailing blank line.
        for (const char* line : school[i])
            if (*line) lines += std::string(lines.empty() ? "" : "\n") + line;
        // The folder name is used twice, once for the directory and once as the start of the file
        // name.
        const std::string folder = content::songFolder(content::kWeeks[6].songs[i]);
        saveText(lines, assets / "data" / folder / (folder + "Dialogue.txt"));
    }
}

}  // namespace

void writePack(const fs::path& assets, const PackParts& parts) {
    if (parts.charts) {
        writeTextLists(assets);
        for (const auto& plan : songPlans()) writeCharts(composeSong(plan), assets);
        for (const auto& plan : editionSongPlans()) writeCharts(composeSong(plan), assets);
        // The modchart writes its glow picture together with its script, so that picture belongs
        // to the charts part: it is written even when pictures is off, and not by a run with
        // charts off.
        writeModchart(assets);
    }
    if (parts.pictures) {
        writeNotePictures(assets);
        writeCharacterPictures(assets);
        writeStagePictures(assets);
        writeMenuPictures(assets);
        writeAlphabet(assets);
        writeCreditAndStoryPictures(assets);
        writeGalleryPictures(assets);
        writeSchoolDialoguePictures(assets);
        writeStoryMenuCharacters(assets / "images");
        writeStoryMenuUi(assets / "images");
        writeEditionPictures(assets);
    }
    if (parts.audio) {
        // Composes each song again from its plan, because nothing is kept from the charts part,
        // which may not have run.
        for (const auto& plan : songPlans()) writeSongAudio(composeSong(plan), assets);
        for (const auto& plan : editionSongPlans()) writeSongAudio(composeSong(plan), assets);
        writeMusicAndSounds(assets);
        writeEngineSounds(assets);
        writeEditorSounds(assets);
    }
}

}  // namespace content_tool
