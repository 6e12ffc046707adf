/*
 * Turns a pair of GLSL sources with markers into complete shader texts and hands them to the
 * Shader base class. The constructor picks a default for an empty source, splice fills in the
 * markers, and a text without a version line is then adapted to desktop GLSL. The header and body
 * texts lean on each other: the bodies use names the headers declare, and the varyings must agree
 * between the two stages. The only changing state shared between shaders is the table of stripped
 * sources, guarded by a mutex.
 */
#include "platform/display/GraphicsShader.h"

#include <mutex>
#include <regex>
#include <unordered_map>

namespace platform {

namespace {

// The marker must not be empty, since an empty one is found at each position.
std::string replaceAll(std::string s, const std::string& marker, const std::string& with) {
    size_t pos = 0;
    while ((pos = s.find(marker, pos)) != std::string::npos) {
        s.replace(pos, marker.size(), with);
        // Searching resumes behind the inserted text, so a replacement that contains the marker
        // itself is not expanded again and the loop ends.
        pos += with.size();
    }
    return s;
}

// Removes "precision <qualifier> <type>;" statements, which GLSL 1.20 does not know.
// Every graphic makes a shader from the same few sources, and the regular expression is slow:
// each distinct source is stripped once (a handful are kept; scripts may make many more).
std::string stripPrecisionStatements(const std::string& s) {
    static const std::regex statement(R"(\bprecision\s+(lowp|mediump|highp)\s+\w+\s*;)");
    static std::mutex lock;
    static std::unordered_map<std::string, std::string> stripped;
    std::lock_guard<std::mutex> hold(lock);
    auto found = stripped.find(s);
    if (found == stripped.end()) {
        if (stripped.size() >= 32) stripped.clear();
        // The emplace also renews the iterator, which clear() has just made invalid. The result is
        // copied out while the lock is still held.
        found = stripped.emplace(s, std::regex_replace(s, statement, "")).first;
    }
    return found->second;
}

// Only blanks and line ends may stand before the directive; a source of nothing else gives false.
bool hasVersionLine(const std::string& s) {
    size_t i = s.find_first_not_of(" \t\r\n");
    return i != std::string::npos && s.compare(i, 8, "#version") == 0;
}

}  // namespace

const std::string& GraphicsShader::vertexHeader() {
    static const std::string s =
        "attribute float openfl_Alpha;\n"
        "attribute vec4 openfl_ColorMultiplier;\n"
        "attribute vec4 openfl_ColorOffset;\n"
        "attribute vec4 openfl_Position;\n"
        "attribute vec2 openfl_TextureCoord;\n"
        "varying float openfl_Alphav;\n"
        "varying vec4 openfl_ColorMultiplierv;\n"
        "varying vec4 openfl_ColorOffsetv;\n"
        "varying vec2 openfl_TextureCoordv;\n"
        "uniform mat4 openfl_Matrix;\n"
        "uniform bool openfl_HasColorTransform;\n"
        "uniform vec2 openfl_TextureSize;\n";
    return s;
}

const std::string& GraphicsShader::vertexBody() {
    // Both branches write the colour varyings, so the fragment stage can read them either way: an
    // offset of 51 becomes 0.2, and without a transform the neutral 1 and 0 are passed on.
    static const std::string s =
        "openfl_Alphav = openfl_Alpha;\n"
        "openfl_TextureCoordv = openfl_TextureCoord;\n"
        "if (openfl_HasColorTransform) {\n"
        "    openfl_ColorMultiplierv = openfl_ColorMultiplier;\n"
        "    openfl_ColorOffsetv = openfl_ColorOffset / 255.0;\n"
        "} else {\n"
        "    openfl_ColorMultiplierv = vec4(1.0);\n"
        "    openfl_ColorOffsetv = vec4(0.0);\n"
        "}\n"
        "gl_Position = openfl_Matrix * openfl_Position;\n";
    return s;
}

const std::string& GraphicsShader::fragmentHeader() {
    static const std::string s =
        "varying float openfl_Alphav;\n"
        "varying vec4 openfl_ColorMultiplierv;\n"
        "varying vec4 openfl_ColorOffsetv;\n"
        "varying vec2 openfl_TextureCoordv;\n"
        "uniform bool openfl_HasColorTransform;\n"
        "uniform vec2 openfl_TextureSize;\n"
        "uniform sampler2D bitmap;\n";
    return s;
}

// Texels are premultiplied. The colour transform works on straight colour, with the alpha
// multiplier left to openfl_Alphav (the renderer folds it in there).
const std::string& GraphicsShader::fragmentBody() {
    // Zero alpha is handled first because the next branch divides by it. For example, a
    // premultiplied red of 0.25 at alpha 0.5 is 0.5 straight; a multiplier of 2 makes it 1.0, and
    // with openfl_Alphav 1 it is written as 0.5 again. Alpha can still change through the offset,
    // hence the second test.
    static const std::string s =
        "vec4 color = texture2D(bitmap, openfl_TextureCoordv);\n"
        "if (color.a == 0.0) {\n"
        "    gl_FragColor = vec4(0.0, 0.0, 0.0, 0.0);\n"
        "} else if (openfl_HasColorTransform) {\n"
        "    color = vec4(color.rgb / color.a, color.a);\n"
        "    mat4 colorMultiplier = mat4(0.0);\n"
        "    colorMultiplier[0][0] = openfl_ColorMultiplierv.x;\n"
        "    colorMultiplier[1][1] = openfl_ColorMultiplierv.y;\n"
        "    colorMultiplier[2][2] = openfl_ColorMultiplierv.z;\n"
        "    colorMultiplier[3][3] = 1.0;\n"
        "    color = clamp(openfl_ColorOffsetv + (colorMultiplier * color), 0.0, 1.0);\n"
        "    if (color.a > 0.0) {\n"
        "        gl_FragColor = vec4(color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);\n"
        "    } else {\n"
        "        gl_FragColor = vec4(0.0, 0.0, 0.0, 0.0);\n"
        "    }\n"
        "} else {\n"
        "    gl_FragColor = color * openfl_Alphav;\n"
        "}\n";
    return s;
}

const std::string& GraphicsShader::defaultVertexSource() {
    static const std::string s = "#pragma header\nvoid main(void) {\n#pragma body\n}\n";
    return s;
}

const std::string& GraphicsShader::defaultFragmentSource() {
    static const std::string s = "#pragma header\nvoid main(void) {\n#pragma body\n}\n";
    return s;
}

std::string GraphicsShader::splice(const std::string& source, const std::string& header,
                                   const std::string& body) {
    // The header goes in first, so a body marker inside the header text is filled as well, but a
    // header marker inside the body text stays.
    std::string out = replaceAll(source, "#pragma header", header);
    out = replaceAll(out, "#pragma body", body);
    if (!hasVersionLine(out)) {
        // Sources written for GL ES carry precision qualifiers; desktop GLSL 1.20 has none.
        out = "#version 120\n#define lowp\n#define mediump\n#define highp\n" + stripPrecisionStatements(out);
    }
    return out;
}

// The base class must be built first: it finds the samplers in the spliced fragment source, and
// input() then looks up bitmap among them. A custom fragment source that has neither the header
// marker nor its own bitmap sampler makes input() throw.
GraphicsShader::GraphicsShader(const std::string& glVertexSource, const std::string& glFragmentSource)
    : Shader(splice(glVertexSource.empty() ? defaultVertexSource() : glVertexSource, vertexHeader(),
                    vertexBody()),
             splice(glFragmentSource.empty() ? defaultFragmentSource() : glFragmentSource, fragmentHeader(),
                    fragmentBody())),
      bitmap(input("bitmap")) {}

}  // namespace platform
