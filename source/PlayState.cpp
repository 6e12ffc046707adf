#include "PlayState.h"

#include "Replay.h"

platform::Dynamic PlayState::SONG;
bool PlayState::isStoryMode = false;
int32_t PlayState::storyWeek = 0;
std::vector<std::string> PlayState::storyPlaylist;
int32_t PlayState::storyDifficulty = 1;
int32_t PlayState::campaignScore = 0;
int32_t PlayState::campaignMisses = 0;
int32_t PlayState::shits = 0;
int32_t PlayState::bads = 0;
int32_t PlayState::goods = 0;
int32_t PlayState::sicks = 0;
int32_t PlayState::misses = 0;
int32_t PlayState::highestCombo = 0;
bool PlayState::loadRep = false;
std::shared_ptr<Replay> PlayState::rep;
std::vector<std::array<double, 4>> PlayState::saveNotes;
std::vector<std::string> PlayState::saveJudge;
Analysis PlayState::replayAna;

void PlayState::resetStatics() {
    SONG = platform::Dynamic();
    isStoryMode = false;
    storyWeek = 0;
    storyPlaylist.clear();
    storyDifficulty = 1;
    campaignScore = 0;
    campaignMisses = 0;
    shits = bads = goods = sicks = misses = 0;
    highestCombo = 0;
    loadRep = false;
    rep.reset();
    saveNotes.clear();
    saveJudge.clear();
    replayAna = Analysis();
}
