// The StepMania reader's classes by name.

#include "chart/SMFile.h"
#include "chart/SMHeader.h"
#include "chart/SMMeasure.h"
#include "chart/SMNote.h"
#include "engine/reflect/Registry.h"

namespace smTools {

void registerByName() {
    // Runs once, from registerGameByName.
    [] {
        namespace reflect = flixel::reflect;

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
                    if (!f.measures) return {};
                    platform::DynamicArray out;
                    for (const SMMeasure& m : *f.measures)
                        out.push_back(reflect::detail::toValue(reflect::ObjectRef(), m._measure).dynamic());
                    return platform::Dynamic(std::move(out));
                })
            .staticMethod("loadFile", &SMFile::loadFile)
            .staticMethod("splitLines", &SMFile::splitLines)
            .constructorOf<std::vector<std::string>>();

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

        reflect::define<SMMeasure>("smTools.SMMeasure")
            .readOnly("notes", &SMMeasure::notes)
            .field("_measure", &SMMeasure::_measure)
            .constructorOf<std::vector<std::string>>();

        reflect::define<SMNote>("smTools.SMNote")
            .field("time", &SMNote::time)
            .field("data", &SMNote::data)
            .field("length", &SMNote::length)
            .constructorOf<>();
    }();
}

}  // namespace smTools
