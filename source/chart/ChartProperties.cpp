// The chart records and the StepMania reader's classes by name.

#include "chart/SMFile.h"
#include "chart/SMHeader.h"
#include "chart/SMMeasure.h"
#include "chart/SMNote.h"
#include "chart/Section.h"
#include "chart/Song.h"
#include "engine/reflect/Registry.h"

namespace {

namespace reflect = flixel::reflect;

// A chart record's sections, from a list handle or an array of Section objects (copied).
std::vector<Section> sectionsOf(const reflect::Value& v) {
    // Collected in a local list and returned only when complete, so an error part-way through
    // leaves the song's existing notes untouched.
    std::vector<Section> out;
    const auto take = [&out](const reflect::Value& item) {
        const auto section = item.asObject().as<Section>();
        // Null and objects of any other class both end here; one bad item rejects the whole list.
        if (!section) throw platform::Error("Song.notes takes Section objects");
        // Stores a copy of the Section, so later changes to the object that was passed in do not
        // reach the song.
        out.push_back(*section);
    };
    // A plain array is tried first, its items wrapped one by one. Anything else has to be a list
    // handle, which is read through its own length and get.
    if (const platform::Dynamic& d = v.dynamic(); d.isArray()) {
        out.reserve(d.size());
        for (const platform::Dynamic& item : d.asArray()) take(reflect::Value(item));
        return out;
    }
    const auto list = v.asObject().as<reflect::ListRef>();
    // Null is refused as well, so clearing a song's notes takes an empty list.
    if (!list) throw platform::Error("Song.notes takes a list of Section objects");
    for (int32_t i = 0; i < list->length(); ++i) take(list->get(i));
    return out;
}

// Declares the two record classes. registerByName below calls it, since this function is local to
// the file.
void registerChartRecords() {
    // The constructor's one argument has a default, so a Section made without arguments gets 16
    // steps.
    reflect::define<Section>("Section")
        .field("sectionNotes", &Section::sectionNotes)
        .field("lengthInSteps", &Section::lengthInSteps)
        .field("typeOfSection", &Section::typeOfSection)
        .field("mustHitSection", &Section::mustHitSection)
        .constructorOf<int32_t>(reflect::defaults(16));

    // Assigning "notes" goes through sectionsOf, so a list is checked and copied before it
    // replaces the old one. The limits are exposed read-only, with the note and hold-piece totals
    // converted to double for by-name readers. parseJSONshit uses "chart text" as the name when
    // the caller gives none.
    reflect::define<Song>("Song")
        .field("song", &Song::song)
        .property("notes", &Song::notes, [](Song& s, const reflect::Value& v) { s.notes = sectionsOf(v); })
        .field("bpm", &Song::bpm)
        .field("needsVoices", &Song::needsVoices)
        .field("speed", &Song::speed)
        .field("player1", &Song::player1)
        .field("player2", &Song::player2)
        .field("gfVersion", &Song::gfVersion)
        .field("noteStyle", &Song::noteStyle)
        .field("stage", &Song::stage)
        .staticMethod("loadFromJson", &Song::loadFromJson)
        .staticMethod("chartKey", &Song::chartKey)
        .staticMethod(
            "parseJSONshit",
            [](const std::string& text, const std::string& name) { return Song::parseJSONshit(text, name); },
            reflect::defaults("chart text"))
        .staticMethod("checkLimits", [](const platform::Dynamic& song,
                                        const std::string& name) { Song::checkLimits(song, name); })
        .staticMethod("holdPieces", &Song::holdPieces)
        .staticMethod("chartFolder", &Song::chartFolder)
        .staticMethod("trimChartText", &Song::trimChartText)
        .staticReadOnly("kMaxBpm", [] { return Song::kMaxBpm; })
        .staticReadOnly("kMinBpm", [] { return Song::kMinBpm; })
        .staticReadOnly("kMaxSectionSteps", [] { return Song::kMaxSectionSteps; })
        .staticReadOnly("kMaxNotes", [] { return static_cast<double>(Song::kMaxNotes); })
        .staticReadOnly("kMaxPiecesPerHold", [] { return Song::kMaxPiecesPerHold; })
        .staticReadOnly("kMaxHoldPieces", [] { return static_cast<double>(Song::kMaxHoldPieces); })
        .staticReadOnly("kDefaultSectionSteps", [] { return Song::kDefaultSectionSteps; })
        .constructor([](const std::string& song, const reflect::Value& notes, double bpm) {
            // The notes pass the same check as an assignment to "notes", so a song cannot be
            // constructed by name with null for them; an empty list is accepted.
            return std::make_shared<Song>(song, sectionsOf(notes), bpm);
        });
}

}  // namespace

namespace smTools {

// Declares the chart records first and then the four reader classes, whose registered names carry
// the "smTools." prefix and must be looked up with it.
void registerByName() {
    // Runs once, from registerGameByName.
    [] {
        registerChartRecords();

        // Assigning "header" something that is not an SMHeader stores null. "measures" has no
        // setter, and its value is put together each time it is read.
        reflect::define<SMFile>("smTools.SMFile")
            .staticReadOnly("MAX_FILE_BYTES", [] { return SMFile::MAX_FILE_BYTES; })
            .field("_fileData", &SMFile::_fileData)
            .field("_readTime", &SMFile::_readTime)
            .property("header", &SMFile::header,
                      [](SMFile& f, const reflect::Value& v) { f.header = v.asObject().as<SMHeader>(); })
            // The measures as their row lists (null when the first chart is not a double chart).
            .readOnly(
                "measures",
                [](const SMFile& f) -> platform::Dynamic {
                    // Null and an empty list differ: null means the file holds no measure list at
                    // all, while an empty list means there is one with nothing in it.
                    if (!f.measures) return {};
                    // A new outer list is built on each read, one entry per measure in file order,
                    // so adding or removing entries in it leaves the file's own measures as they
                    // are.
                    platform::DynamicArray out;
                    for (const SMMeasure& m : *f.measures)
                        out.push_back(reflect::detail::toValue(reflect::ObjectRef(), m._measure).dynamic());
                    return platform::Dynamic(std::move(out));
                })
            .staticMethod("loadFile", &SMFile::loadFile)
            .staticMethod("splitLines", &SMFile::splitLines)
            .constructorOf<std::vector<std::string>>();

        // Built from the header's lines as a list of strings. The tags are also writable one by
        // one as fields, and readHeaderLine can be called by name for a single line.
        reflect::define<SMHeader>("smTools.SMHeader")
            .field("_header", &SMHeader::_header)
            .field("TITLE", &SMHeader::TITLE)
            .field("SUBTITLE", &SMHeader::SUBTITLE)
            .field("ARTIST", &SMHeader::ARTIST)
            .field("GENRE", &SMHeader::GENRE)
            .field("CREDIT", &SMHeader::CREDIT)
            .field("MUSIC", &SMHeader::MUSIC)
            .field("BANNER", &SMHeader::BANNER)
            .field("BACKGROUND", &SMHeader::BACKGROUND)
            .field("CDTITLE", &SMHeader::CDTITLE)
            .field("OFFSET", &SMHeader::OFFSET)
            .field("BPMS", &SMHeader::BPMS)
            .method("readHeaderLine", &SMHeader::readHeaderLine)
            .constructorOf<std::vector<std::string>>();

        // The rows in "_measure" can be assigned, but "notes" can only be read.
        reflect::define<SMMeasure>("smTools.SMMeasure")
            .readOnly("notes", &SMMeasure::notes)
            .field("_measure", &SMMeasure::_measure)
            .constructorOf<std::vector<std::string>>();

        // Constructed without arguments; the caller then fills in time, data and length through
        // the fields.
        reflect::define<SMNote>("smTools.SMNote")
            .field("time", &SMNote::time)
            .field("data", &SMNote::data)
            .field("length", &SMNote::length)
            .constructorOf<>();
    }();
}

}  // namespace smTools
