#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/group/FlxGroup.h"
#include "platform/Dynamic.h"
#include "song/MusicBeatState.h"

namespace flixel {
class FlxSprite;
namespace text {
class FlxText;
}
namespace system {
class FlxSound;
}
namespace addons::ui {
class FlxUI;
class FlxUITabMenu;
class FlxUIInputText;
class FlxUICheckBox;
class FlxUINumericStepper;
}  // namespace addons::ui
}  // namespace flixel
namespace platform {
class FileReference;
}
class Note;
class Character;
class Boyfriend;
class HealthIcon;

// The chart editor: the chart held by PlayState::SONG, edited in place on a note grid of eight
// columns (four lanes per side) beside a tab box, with the song's instrumental and vocals to play,
// scrub and loop section by section. Seven in a song opens it, Enter goes back to the song.
//
// The screen's files: ChartingState.cpp (fields, create, audio, section times and navigation,
// icons, beat), ChartingStateGrid.cpp (the frame's commands, the grid, note editing),
// ChartingStateFiles.cpp (chart text, saving, autosave, reloads), ChartingStateUI.cpp (the tab
// box and the widgets the grid reads), ChartingStatePages.cpp (the four pages' contents, their
// events and refreshes).
class ChartingState : public MusicBeatState {
public:
    using NotePtr = std::shared_ptr<Note>;
    using SpritePtr = std::shared_ptr<flixel::FlxSprite>;

    std::shared_ptr<platform::FileReference> _file;
    bool playClaps = false;
    int32_t snap = 1;
    std::shared_ptr<flixel::addons::ui::FlxUITabMenu> UI_box;
    int32_t curSection = 0;
    std::shared_ptr<flixel::text::FlxText> bpmTxt;
    SpritePtr strumLine;
    static constexpr int32_t GRID_SIZE = 40;
    SpritePtr dummyArrow;
    std::shared_ptr<flixel::group::FlxTypedGroup<Note>> curRenderedNotes;
    std::shared_ptr<flixel::group::FlxTypedGroup<flixel::FlxSprite>> curRenderedSustains;
    SpritePtr gridBG;
    // The chart being edited: the very record PlayState::SONG holds.
    platform::Dynamic _song;
    std::shared_ptr<flixel::addons::ui::FlxUIInputText> typingShit;
    // The selected note entry (the list itself, shared with the chart); null when none.
    platform::Dynamic curSelectedNote;
    double tempBpm = 0;
    SpritePtr gridBlackLine;
    std::shared_ptr<flixel::system::FlxSound> vocals;
    std::shared_ptr<Character> player2;
    std::shared_ptr<Boyfriend> player1;
    std::shared_ptr<HealthIcon> leftIcon;
    std::shared_ptr<HealthIcon> rightIcon;
    NotePtr lastNote;
    std::vector<Note*> claps;
    std::shared_ptr<flixel::text::FlxText> snapText;
    std::shared_ptr<flixel::addons::ui::FlxUINumericStepper> stepperLength;
    std::shared_ptr<flixel::addons::ui::FlxUICheckBox> check_mustHitSection;
    std::shared_ptr<flixel::addons::ui::FlxUICheckBox> check_changeBPM;
    std::shared_ptr<flixel::addons::ui::FlxUINumericStepper> stepperSectionBPM;
    std::shared_ptr<flixel::addons::ui::FlxUICheckBox> check_altAnim;
    std::shared_ptr<flixel::addons::ui::FlxUINumericStepper> stepperSusLength;
    std::shared_ptr<flixel::addons::ui::FlxUI> tab_group_note;
    bool doSnapShit = true;

    // The section shown when the editor next opens; lives for the run.
    static int32_t lastSection;

    // The outcome event of the last save that ended ("complete", "cancel", "ioError").
    std::string lastSaveOutcome;
    // Shown under the information text: why the last save failed.
    std::string saveMessage;

    explicit ChartingState(flixel::addons::transition::TransitionDataPtr transIn = nullptr,
                           flixel::addons::transition::TransitionDataPtr transOut = nullptr);

    void update(double elapsed) override;
    void create() override;
    void getEvent(const std::string& name, flixel::addons::ui::interfaces::IFlxUIWidget* sender,
                  const platform::Dynamic& data, const platform::Dynamic& params = {}) override;
    void beatHit() override;
    void destroy() override;
    // An editor dropped without destroy (tests do) is no longer the one the exit pass saves.
    ~ChartingState() override;

    void loadSong(const std::string& daSong);
    void changeSection(int32_t sec = 0, bool updateMusic = true);
    void resetSection(bool songBeginning = false);
    double sectionStartTime() const;
    int32_t recalculateSteps();
    double getStrumTime(double yPos) const;
    double getYfromStrum(double strumTime) const;
    void addSection(int32_t lengthInSteps = 16);
    platform::Dynamic newSection(int32_t lengthInSteps = 16, bool mustHitSection = false,
                                 bool altAnim = true) const;
    void updateHeads();

    void updateGrid();
    void addNote(const NotePtr& n = nullptr);
    void deleteNote(const NotePtr& n);
    void selectNote(const NotePtr& n);
    void changeNoteSustain(double value);
    void clearSection();

    // Forgets the selected note when its entry has left the chart (call after removing entries).
    void dropStaleSelection();

    // The pages' contents (ChartingStatePages.cpp): addPages fills the tab box's four pages
    // ("Song", "Section", "Note", "Assets") once, from create, after the box is made; the two
    // refreshes run where the grid changes what the section and note pages show.
    void addPages();
    void updateSectionUI();
    void updateNoteUI();
    // The pages one by one: "Song" and "Assets", then "Section", then "Note".
    void addSongUI();
    void addSectionUI();
    void addNoteUI();
    // Copies the notes of the section n back into the shown one (from section 0 into n when n is
    // past the shown section), moved by n times the target's length. Only the notes present when
    // it starts are copied; a missing source or target section is refused with a log line.
    void copySection(int32_t n = 1);
    // Trades the two sides of the shown section: lanes +4 modulo 8, times and sustains whole.
    void swapSection();
    // Empties every section; "Reset Chart" does the same and rewinds to the start.
    void clearSong();
    // Moves every note by sections, steps and milliseconds and rebuilds the sections around them.
    void shiftNotes(int32_t sections = 0, int32_t steps = 0, int32_t ms = 0);
    // The entries of a list file of the assets page ("data/<name>.txt"); none, with a log line,
    // when the file is missing or holds no entry.
    static std::vector<std::string> readList(const std::string& name);

    // {"song": chart} as compact JSON, numbers written so they read back equal.
    std::string chartText() const;
    static std::string chartTextOf(const platform::Dynamic& song);
    void saveLevel();
    void onSaveComplete();
    void onSaveCancel();
    void onSaveError();
    // A placed note's chart, autosaved: stored at once and its write queued at once on the save
    // slot's one writer, a worker thread (a write still queued when the next comes is merged into
    // it); the editor waits for it when it is left or the game quits. It goes into the save slot
    // ("autosave"), or, when its text passes a few megabytes, to autosaveFile() (through a
    // temporary name), so a large chart never takes the slot's room from the settings. When it
    // moves between the two, the old one goes only once the new one is on disk.
    void autosaveSong();
    // Waits for the autosave's write.
    void flushAutosave();
    void loadJson(const std::string& song);
    void loadAutosave();
    void loadLevel();
    // The default file name of a save: the title in lower case with ".json". A title no file
    // system would take as a name (with "/", "\" or a control character, or past 195 bytes) gives
    // a bounded form instead: those characters become "_", the rest is cut to fit, and eight
    // capitals of the title's hash follow a "-", so two such titles never share a file. Empty for
    // a title that gives no usable name ("", ".", "..").
    static std::string defaultFileName(const std::string& title);
    // The file of an autosave too large for the slot: beside the slot's file; empty while no slot
    // is bound.
    static std::string autosaveFile();

    // The shown section's record (null when the chart has no section at curSection).
    const platform::Dynamic& section() const;
    // The section's length in steps as the grid uses it: 1 to kMaxShownSteps.
    int32_t shownSteps() const;
    static constexpr int32_t kMaxShownSteps = 256;
    // The longest sustain bar drawn, in pixels.
    static constexpr int32_t kMaxSustainBar = 16384;

    // Replaceable in tests: the screen the reloads switch to (the song screen is ScreenMakers::song).
    static std::function<std::shared_ptr<flixel::FlxState>()> makeEditor;
    static void resetStatics();

private:
    // The widgets the grid reads, through the tab box's pages (ChartingStateUI.cpp).
    bool titleFocused() const;
    // The text fields of the pages not shown lose the keyboard.
    void dropHiddenFocus();
    // Said under the information text when Enter cannot play the chart for its title.
    static constexpr const char* kUnplayableTitle =
        "Cannot play: the song name\nmust be one folder name\n(no / or \\, not empty)";
    bool mustHitChecked() const;
    void showSustain(double value);
    void buildTabBox();

public:
    // The tab box's pages by tab name, made empty by create for addPages to fill.
    std::shared_ptr<flixel::addons::ui::FlxUI> page(const std::string& name) const;
    int32_t selectedTab() const;
    void selectTab(int32_t index);

private:
    // The frame's commands, in their order (ChartingStateGrid.cpp).
    void numberKeys();
    void hitSounds();
    void followMusic();
    void mouseClick();
    void moveCursor();
    // The top of the grid row a pointer at y picks (with Shift, y itself: no snapping).
    static double cursorRow(double y);
    void leaveForSong();
    void tabKeys();
    void editKeys();
    void scrubKeys();
    void updateTexts();

    void pauseBoth();
    void stopMusic();
    // The grid column of a rendered note (its lane is only the column modulo 4).
    double columnOf(const NotePtr& n) const;
    // The tempo in force for the shown section (skips tempos that are not positive numbers).
    double sectionBpm() const;
    void finishSave(const std::string& outcome);
    // Leaves the editor for another screen through the loading screen.
    void leaveFor(std::shared_ptr<flixel::FlxState> next);
    void showIcon(std::shared_ptr<HealthIcon>& icon, std::string& shown, const std::string& key);

    SpritePtr _blackBox;
    // Columns of the rendered notes, by their index in curRenderedNotes.
    std::vector<double> _renderedColumns;
    double _lastNoteColumn = 0;
    // The keys the two icons show.
    std::string _leftKey, _rightKey;
    std::vector<std::shared_ptr<flixel::addons::ui::FlxUI>> _pages;
    mutable bool _badBpmLogged = false;
    mutable bool _longSectionLogged = false;
    // Reused for the texts rewritten every frame.
    std::string _textScratch;
};
