// A font file handed to the font registry, then text drawn in it as the game draws its texts:
// at several sizes, bold, wrapped, cut by the bitmap's edges and through a scaling matrix.
#include "platform/text/Font.h"

#include <string>
#include <vector>

#include "platform/Trace.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "tools/fuzz/FuzzTarget.h"

using namespace platform;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setTraceSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Font::reset();
    if (!Font::registerFontBytes("fuzz", std::vector<uint8_t>(data, data + size), "Fuzz")) return 0;
    BitmapData target(160, 60, true, 0);
    for (double fontSize : {8.0, 24.0, 96.0}) {
        TextField field;
        TextFormat format("Fuzz", fontSize, 0xFFFFFF);
        format.bold = fontSize > 20;
        field.set_defaultTextFormat(format);
        field.set_width(150);
        field.set_wordWrap(true);
        field.set_multiline(true);
        field.set_text("Sick! 0123 AVWy\ncaf\xc3\xa9 \xe2\x86\x90\xe2\x86\x93 \xf0\x9f\x8e\xb5");
        (void)field.get_textWidth();
        target.draw(field);
        Matrix cut;
        cut.translate(-9, -7);
        target.draw(field, &cut);
        Matrix scaled;
        scaled.scale(1.5, 0.75);
        target.draw(field, &scaled);
    }
    Font::reset();
    return 0;
}
