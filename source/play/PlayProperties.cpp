// The song area's by-name declarations besides the song screen's: notes (which the screen's
// operations take), the hit graph with its labels' class, the wave effect, the song's switches and
// the ratings read against the song being played.

#include "play/PlayProperties.h"

#include "engine/reflect/Registry.h"
#include "platform/text/TextField.h"
#include "play/HitGraph.h"
#include "play/Note.h"
#include "play/PlayStateChangeables.h"
#include "play/SongSession.h"
#include "play/WiggleEffect.h"
#include "scoring/Ratings.h"

namespace {

// A switch of the installed session, by name.
template <class T>
auto switchOf(T SongSwitches::*member) {
    // The session is looked up inside the lambda, so a read goes to whichever session is installed
    // at that moment, not the one present at registration. Only the member pointer is captured,
    // and the value comes back as a copy.
    return [member]() { return SongSession::current().switches.*member; };
}
// The writing half of a switch: T is deduced from the member, so the incoming value has the
// switch's own type.
template <class T>
auto intoSwitch(T SongSwitches::*member) {
    // Stores the value as given, with no range check here. Judging sees it at the next read: with
    // safeFrames set to 10, PlayState::noteCheck on the same session computes a window of floor(10
    // / 60 * 1000) = 166 ms.
    return [member](T v) { SongSession::current().switches.*member = v; };
}

}  // namespace

void registerPlayClassesByName() {
    // Runs once, from registerGameByName.
    [] {
        namespace reflect = flixel::reflect;

        // The class supplies only the name, while the values live in the session's SongSwitches. A
        // switch therefore needs a getter and a setter on the same member; naming two different
        // members of one type would still compile.
        reflect::define<PlayStateChangeables>("PlayStateChangeables")
            .staticProperty("useDownscroll", switchOf(&SongSwitches::useDownscroll),
                            intoSwitch(&SongSwitches::useDownscroll))
            .staticProperty("botPlay", switchOf(&SongSwitches::botPlay), intoSwitch(&SongSwitches::botPlay))
            .staticProperty("Optimize", switchOf(&SongSwitches::Optimize),
                            intoSwitch(&SongSwitches::Optimize))
            .staticProperty("safeFrames", switchOf(&SongSwitches::safeFrames),
                            intoSwitch(&SongSwitches::safeFrames))
            .staticProperty("scrollSpeed", switchOf(&SongSwitches::scrollSpeed),
                            intoSwitch(&SongSwitches::scrollSpeed));

        // Judged against the song being played: its counters, switches, clock and the saved
        // settings as they are at the call.
        const auto song = [] { return SongSession::current().songState(); };
        // checkRating and accuracy are bound directly. The other three need a song state that a
        // caller by name cannot supply, so their wrappers call song() on each call. The wrappers
        // hold song by copy because they outlive this function.
        reflect::define<Ratings>("Ratings")
            .staticMethod("checkRating", &Ratings::checkRating)
            .staticMethod(
                "CalculateRating",
                [song](double offset, std::optional<double> safeZone) {
                    // The single default belongs to the last parameter, so a call with just an
                    // offset passes an empty safeZone on to Ratings. PlayState::noteCheck, by
                    // contrast, hands in its own window.
                    return Ratings::CalculateRating(offset, song(), safeZone);
                },
                reflect::defaults(nullptr))
            .staticMethod("accuracy", &Ratings::accuracy)
            .staticMethod("GenerateLetterRank",
                          [song](double accuracy) { return Ratings::GenerateLetterRank(accuracy, song()); })
            .staticMethod("CalculateRanking", [song](int32_t score, int32_t scoreDef, int32_t nps,
                                                     int32_t maxNPS, double accuracy) {
                // Four int32_t arguments stand side by side, so a swapped pair would compile
                // unnoticed: keep the order score, scoreDef, nps, maxNPS. The song state goes
                // last.
                return Ratings::CalculateRanking(score, scoreDef, nps, maxNPS, accuracy, song());
            });

        // The lane name lists are built as new four-entry vectors on each read, so editing a
        // returned list leaves Note's arrays alone. The constructor's three defaults fill its last
        // parameters: a note made with (1000, 2) gets (1000, 2, null, false, false), while the
        // time and the lane must be given.
        reflect::define<Note>("Note")
            .extends<flixel::FlxSprite>()
            .field("replayEntry", &Note::replayEntry)
            .readOnly("ownClip", &Note::ownClip)
            .staticMethod("noteStyle", &Note::noteStyle)
            // The animation names per lane.
            .staticReadOnly("kScroll",
                            [] { return std::vector<std::string>(Note::kScroll, Note::kScroll + 4); })
            .staticReadOnly("kHold", [] { return std::vector<std::string>(Note::kHold, Note::kHold + 4); })
            .staticReadOnly("kHoldEnd",
                            [] { return std::vector<std::string>(Note::kHoldEnd, Note::kHoldEnd + 4); })
            .field("strumTime", &Note::strumTime)
            .field("mustPress", &Note::mustPress)
            .field("noteData", &Note::noteData)
            .field("canBeHit", &Note::canBeHit)
            .field("tooLate", &Note::tooLate)
            .field("wasGoodHit", &Note::wasGoodHit)
            // The link is an observer: by name it reads as the note it points at, while that lives.
            .readOnly("prevNote",
                      [](const Note& n) -> std::shared_ptr<Note> {
                          // A note without a predecessor reads as null; the test has to come
                          // before the link is followed.
                          if (!n.prevNote) return nullptr;
                          // The weak pointer is typed for a base class, hence the cast back to
                          // Note. For a note that no shared pointer owns, lock() gives null where
                          // shared_from_this would throw. Otherwise the caller shares ownership
                          // for as long as it keeps the result.
                          return std::static_pointer_cast<Note>(n.prevNote->weak_from_this().lock());
                      })
            .field("modifiedByLua", &Note::modifiedByLua)
            .field("sustainLength", &Note::sustainLength)
            .field("isSustainNote", &Note::isSustainNote)
            .field("rating", &Note::rating)
            .staticReadOnly("swagWidth", [] { return Note::swagWidth; })
            .staticReadOnly("PURP_NOTE", [] { return Note::PURP_NOTE; })
            .staticReadOnly("BLUE_NOTE", [] { return Note::BLUE_NOTE; })
            .staticReadOnly("GREEN_NOTE", [] { return Note::GREEN_NOTE; })
            .staticReadOnly("RED_NOTE", [] { return Note::RED_NOTE; })
            .constructorOf<double, int32_t, std::shared_ptr<Note>, bool, bool>(
                reflect::defaults(nullptr, false, false));

        // The hit graph's labels are display-kit text fields.
        reflect::define<platform::TextField>("openfl.text.TextField")
            .field("x", &platform::TextField::x)
            .field("y", &platform::TextField::y)
            .property("text", &platform::TextField::get_text, &platform::TextField::set_text)
            .property("textColor", &platform::TextField::get_textColor, &platform::TextField::set_textColor)
            .constructorOf<>();

        // Builds the setter for one of the four labels, chosen by member pointer. The setter takes
        // the raw reflect::Value so that the type check happens here.
        auto label = [](std::shared_ptr<platform::TextField> HitGraph::*member) {
            // Anything but a text field is stored as null.
            return [member](HitGraph& g, const reflect::Value& v) {
                // The assignment also drops the graph's hold on the label it had before, even when
                // the new value turns out to be null.
                g.*member = v.asObject().as<platform::TextField>();
            };
        };
        // timeScale and safeZone take a session in C++ but no argument by name: the installed one
        // is filled in at each call. In the text field defaults, 0xFFFFFFFF exceeds the int32_t
        // range, so the cast turns it into -1, which keeps all 32 bits set.
        reflect::define<HitGraph>("HitGraph")
            .staticReadOnly("POINTS_MAX", [] { return HitGraph::POINTS_MAX; })
            .readOnly("added", &HitGraph::added)
            .readOnly("_width", &HitGraph::_width)
            .readOnly("_height", &HitGraph::_height)
            .readOnly("_labelWidth", &HitGraph::_labelWidth)
            .method("drawAxes", &HitGraph::drawAxes)
            .method("drawJudgementLine", &HitGraph::drawJudgementLine)
            .staticMethod("timeScale", [] { return HitGraph::timeScale(SongSession::current()); })
            .staticMethod("createTextField", &HitGraph::createTextField,
                          reflect::defaults(0, 0, static_cast<int32_t>(0xFFFFFFFFu), 12))
            .staticMethod("initTextField", &HitGraph::initTextField,
                          reflect::defaults(0, 0, static_cast<int32_t>(0xFFFFFFFFu), 12))
            .property("minLabel", &HitGraph::minLabel, label(&HitGraph::minLabel))
            .property("curLabel", &HitGraph::curLabel, label(&HitGraph::curLabel))
            .property("maxLabel", &HitGraph::maxLabel, label(&HitGraph::maxLabel))
            .property("avgLabel", &HitGraph::avgLabel, label(&HitGraph::avgLabel))
            .field("minValue", &HitGraph::minValue)
            .field("maxValue", &HitGraph::maxValue)
            .field("showInput", &HitGraph::showInput)
            .field("graphColor", &HitGraph::graphColor)
            .field("history", &HitGraph::history)
            .method("addToHistory", &HitGraph::addToHistory)
            .method("update", &HitGraph::update)
            .method("drawGraph", &HitGraph::drawGraph)
            .method("fitX", &HitGraph::fitX)
            .method("average", &HitGraph::average)
            .method("destroy", &HitGraph::destroy)
            .staticMethod("safeZone", [] { return HitGraph::safeZone(SongSession::current()); })
            .staticReadOnly("AXIS_COLOR", [] { return HitGraph::AXIS_COLOR; })
            .staticReadOnly("AXIS_ALPHA", [] { return HitGraph::AXIS_ALPHA; })
            .staticReadOnly("HISTORY_MAX", [] { return HitGraph::HISTORY_MAX; })
            .constructor([](int32_t x, int32_t y, int32_t width, int32_t height) {
                // A lambda stands in for constructorOf because the fifth argument, the session, is
                // not something a caller by name can pass. It is the session installed when the
                // graph is made, whereas the static methods above look it up anew on each call.
                return std::make_shared<HitGraph>(x, y, width, height, SongSession::current());
            });

        // The four settings go through their accessors, so a write by name runs the same setter
        // code as a write from C++.
        reflect::define<WiggleEffect>("WiggleEffect")
            .property("effectType", &WiggleEffect::get_effectType, &WiggleEffect::set_effectType)
            .property("waveSpeed", &WiggleEffect::get_waveSpeed, &WiggleEffect::set_waveSpeed)
            .property("waveFrequency", &WiggleEffect::get_waveFrequency, &WiggleEffect::set_waveFrequency)
            .property("waveAmplitude", &WiggleEffect::get_waveAmplitude, &WiggleEffect::set_waveAmplitude)
            .method("update", &WiggleEffect::update)
            .constructorOf<>();
    }();
}
