// The song area's by-name declarations besides the song screen's: notes (which the screen's
// operations take), the hit graph with its labels' class, and the wave effect.

#include "play/PlayProperties.h"

#include "engine/reflect/Registry.h"
#include "platform/text/TextField.h"
#include "play/HitGraph.h"
#include "play/Note.h"
#include "play/WiggleEffect.h"

void registerPlayClassesByName() {
    // Runs once, from registerGameByName.
    [] {
        namespace reflect = flixel::reflect;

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
                          if (!n.prevNote) return nullptr;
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

        auto label = [](std::shared_ptr<platform::TextField> HitGraph::*member) {
            // Anything but a text field is stored as null.
            return [member](HitGraph& g, const reflect::Value& v) {
                g.*member = v.asObject().as<platform::TextField>();
            };
        };
        reflect::define<HitGraph>("HitGraph")
            .staticReadOnly("POINTS_MAX", [] { return HitGraph::POINTS_MAX; })
            .readOnly("added", &HitGraph::added)
            .readOnly("_width", &HitGraph::_width)
            .readOnly("_height", &HitGraph::_height)
            .readOnly("_labelWidth", &HitGraph::_labelWidth)
            .method("drawAxes", &HitGraph::drawAxes)
            .method("drawJudgementLine", &HitGraph::drawJudgementLine)
            .staticMethod("timeScale", &HitGraph::timeScale)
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
            .staticMethod("safeZone", &HitGraph::safeZone)
            .staticReadOnly("AXIS_COLOR", [] { return HitGraph::AXIS_COLOR; })
            .staticReadOnly("AXIS_ALPHA", [] { return HitGraph::AXIS_ALPHA; })
            .staticReadOnly("HISTORY_MAX", [] { return HitGraph::HISTORY_MAX; })
            .constructorOf<int32_t, int32_t, int32_t, int32_t>();

        reflect::define<WiggleEffect>("WiggleEffect")
            .property("effectType", &WiggleEffect::get_effectType, &WiggleEffect::set_effectType)
            .property("waveSpeed", &WiggleEffect::get_waveSpeed, &WiggleEffect::set_waveSpeed)
            .property("waveFrequency", &WiggleEffect::get_waveFrequency, &WiggleEffect::set_waveFrequency)
            .property("waveAmplitude", &WiggleEffect::get_waveAmplitude, &WiggleEffect::set_waveAmplitude)
            .method("update", &WiggleEffect::update)
            .constructorOf<>();
    }();
}
