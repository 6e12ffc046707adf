// The mod overlay's merges: the input is a merge part as a mod hands it over, merged into a
// shipped chart, atlas and text list, and merged into itself. Only a refusal may stop a merge;
// merging a JSON object or a text list into itself changes nothing. A merge taken stays within
// the overlay's bounds: no larger than a text may be, an XML one no deeper than its sides may be.
#include <algorithm>
#include <optional>
#include <string>

#include "platform/Dynamic.h"
#include "platform/Error.h"
#include "platform/assets/ContentPaths.h"
#include "platform/assets/ModOverlay.h"
#include "tools/fuzz/FuzzTarget.h"

using platform::ModOverlay;

namespace {

const std::string kChart =
    R"({"song":{"song":"Warmup","notes":[{"sectionNotes":[[0,1,0]],"mustHitSection":true}],"bpm":100,"speed":1}})";
const std::string kAtlas =
    R"(<?xml version="1.0"?><TextureAtlas imagePath="a.png"><SubTexture name="idle0000" x="0" y="0" width="4" height="4"/></TextureAtlas>)";
const std::string kList = "Warmup:gf:0\nBramble:dad:1\n";

// Element nesting of an XML text, counted from its tags alone (enough for the merge's own output).
int xmlDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '<') continue;
        const char next = text[i + 1];
        if (next == '/') {
            --depth;
        } else if (next != '?' && next != '!') {
            const size_t end = text.find('>', i);
            if (end == std::string::npos) break;
            if (text[end - 1] != '/') deepest = std::max(deepest, ++depth);
            i = end;
        }
    }
    return deepest;
}

void checkBounds(const std::optional<std::string>& merged, bool xml) {
    if (!merged) return;
    if (merged->size() > platform::ContentPaths::MAX_TEXT_BYTES)
        fuzz::fail("a merge grew past the text limit");
    if (xml && xmlDepth(*merged) > ModOverlay::MAX_MERGE_DEPTH + 1)
        fuzz::fail("an XML merge nests deeper than the merge limit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string part(reinterpret_cast<const char*>(data), size);
    checkBounds(ModOverlay::mergeText("a.json", kChart, part), false);
    checkBounds(ModOverlay::mergeText("a.xml", kAtlas, part), true);
    const auto lines = ModOverlay::mergeText("a.txt", kList, part);
    if (!lines) fuzz::fail("a text list merge was refused");
    checkBounds(ModOverlay::mergeText("a.xml", part, part), true);
    if (ModOverlay::mergeText("a.txt", part, part) != part) fuzz::fail("a text merged into itself changed");
    if (const auto self = ModOverlay::mergeText("a.json", part, part)) {
        std::string alone;
        try {
            alone = platform::Dynamic::parseJson(part).toJson();
        } catch (const platform::Error& e) {
            fuzz::fail(std::string("merged JSON that does not parse alone: ") + e.what());
        }
        if (*self != alone) fuzz::fail("a JSON object merged into itself changed:\n" + *self);
    }
    return 0;
}
