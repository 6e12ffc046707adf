#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/group/FlxGroup.h"
#include "options/Options.h"
#include "platform/Dynamic.h"
#include "song/MusicBeatState.h"
#include "widgets/Alphabet.h"

namespace flixel {
class FlxSubState;
namespace text {
class FlxText;
}
}  // namespace flixel

// The settings screen: a list of categories, then the entries of the chosen one, in the same
// rows of menu text, with the selected entry's value (or the note offset) and its description on
// a line at the bottom. Left and right step the selected entry when it takes steps and the note
// offset otherwise. Every change reaches the save file in the frame it is made.
class OptionsMenu : public MusicBeatState {
public:
    // The screen that is open now; null once it is gone. The key-binding screen reaches its
    // parent through it.
    static OptionsMenu* instance;
    // The bottom line of the open screen.
    static std::shared_ptr<flixel::text::FlxText> versionShit;

    // What the entries open (tests put screens of their own here).
    static std::function<std::shared_ptr<flixel::FlxSubState>()> keyBindScreen;
    static std::function<std::shared_ptr<flixel::FlxState>()> layoutScreen;

    std::vector<std::shared_ptr<OptionCategory>> options;
    int32_t curSelected = 0;
    // Input is read only while true; the key-binding screen clears it while it is open.
    bool acceptInput = true;
    std::string currentDescription;
    std::shared_ptr<flixel::group::FlxTypedGroup<Alphabet>> grpControls;
    std::shared_ptr<OptionCategory> currentSelectedCat;
    std::shared_ptr<flixel::FlxSprite> blackBorder;
    bool isCat = false;
    // Writes of the save slot this screen made (a frame with no change writes nothing).
    int32_t flushes = 0;

    explicit OptionsMenu(flixel::addons::transition::TransitionDataPtr transIn = nullptr,
                         flixel::addons::transition::TransitionDataPtr transOut = nullptr);
    ~OptionsMenu() override;

    void create() override;
    void update(double elapsed) override;
    void destroy() override;

    void changeSelection(int32_t change = 0);

    // The bottom line's two forms.
    std::string offsetLine() const;
    std::string valueLine() const;
    // The entry under the selection while an entry list is shown, else null.
    std::shared_ptr<Option> selectedOption() const;

    static void resetStatics();

    // Takes the slot as it stands for what was last written (a screen over this one that wrote
    // the slot itself calls it, so the same record is not written again).
    void rememberSaved();

private:
    void buildRows(const std::vector<std::string>& texts);
    void adjustOffset();
    void setBottomLine(const std::string& text);
    void composeOffsetLine(std::string& out) const;
    void composeValueLine(std::string& out) const;
    void showOffsetLine();
    void showValueLine();
    // Writes the slot when its record differs from what was last written.
    void flushIfChanged();

    std::string line_;
    std::vector<std::pair<std::string, platform::Dynamic>> written_;
    bool haveWritten_ = false;
};
