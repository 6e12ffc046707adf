/*
 * Supplies the GLSL for quad batches and finds the parameters that batches set. The vertex stage
 * passes alpha and colour on to flixel_texture2D, which applies them to the texel as the two
 * switches direct. The constructor picks the sources, then looks up parameters by name and records
 * where the three vertex attributes stand.
 */
#include "engine/graphics/tile/FlxGraphicsShader.h"

namespace flixel::graphics::tile {

// Offsets come in 0..255 units and are scaled to 0..1, so 51 becomes 0.2. Without a colour
// transform both colour varyings stay unwritten, and the default fragment code returns before
// reading them.
const std::string& FlxGraphicsShader::defaultVertexSource() {
    static const std::string source = R"(#pragma header
attribute float alpha;
attribute vec4 colorMultiplier;
attribute vec4 colorOffset;
uniform bool hasColorTransform;

void main(void)
{
    #pragma body

    openfl_Alphav = openfl_Alpha * alpha;

    if (hasColorTransform)
    {
        openfl_ColorOffsetv = colorOffset / 255.0;
        openfl_ColorMultiplierv = colorMultiplier;
    }
}
)";
    return source;
}

// Texels hold colour already multiplied by alpha, so it is divided out before the transform and
// multiplied back after: (0.25, 0, 0, 0.5) with red doubled becomes (0.5, 0, 0, 0.5). Zero alpha
// returns early, ahead of that division.
const std::string& FlxGraphicsShader::fragmentHeader() {
    // The alpha multiplier is applied too, unlike the kit's own default, which keeps alpha at 1.
    static const std::string source = R"(uniform bool hasTransform;
uniform bool hasColorTransform;

vec4 flixel_texture2D(sampler2D bitmap, vec2 coord)
{
    vec4 color = texture2D(bitmap, coord);
    if (!hasTransform)
    {
        return color;
    }

    if (color.a == 0.0)
    {
        return vec4(0.0, 0.0, 0.0, 0.0);
    }

    if (!hasColorTransform)
    {
        return color * openfl_Alphav;
    }

    color = vec4(color.rgb / color.a, color.a);
    color = clamp(openfl_ColorOffsetv + color * openfl_ColorMultiplierv, 0.0, 1.0);

    if (color.a > 0.0)
    {
        return vec4(color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);
    }
    return vec4(0.0, 0.0, 0.0, 0.0);
}
)";
    return source;
}

const std::string& FlxGraphicsShader::defaultFragmentSource() {
    static const std::string source = "#pragma header\n" + fragmentHeader() + R"(
void main(void)
{
    gl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv);
}
)";
    return source;
}

std::string FlxGraphicsShader::withFragmentHeader(const std::string& source) {
    static const std::string marker = "#pragma header";
    const size_t at = source.find(marker);
    if (at == std::string::npos) return source;
    std::string out = source;
    out.insert(at + marker.size(), "\n" + fragmentHeader());
    return out;
}

FlxGraphicsShader::FlxGraphicsShader(const std::string& glVertexSource, const std::string& glFragmentSource)
    : platform::GraphicsShader(glVertexSource.empty() ? defaultVertexSource() : glVertexSource,
                               glFragmentSource.empty() ? defaultFragmentSource() : glFragmentSource) {
    // The cast yields null for an absent parameter and also for one declared with another value
    // type.
    alpha = dynamic_cast<platform::ShaderParameter<double>*>(findParameter("alpha"));
    colorMultiplier = dynamic_cast<platform::ShaderParameter<double>*>(findParameter("colorMultiplier"));
    colorOffset = dynamic_cast<platform::ShaderParameter<double>*>(findParameter("colorOffset"));
    hasColorTransform = dynamic_cast<platform::ShaderParameter<bool>*>(findParameter("hasColorTransform"));
    hasTransform = dynamic_cast<platform::ShaderParameter<bool>*>(findParameter("hasTransform"));
    const auto& all = parameters();
    for (size_t i = 0; i < all.size(); ++i) {
        const platform::ShaderParameterBase* p = all[i].get();
        // The index counts all parameters, uniforms included, but is stored for attributes alone:
        // a uniform named alpha sets the pointer and leaves alphaIndex at -1.
        if (p == nullptr || !p->isAttribute) continue;
        if (p == alpha) alphaIndex = static_cast<int32_t>(i);
        if (p == colorMultiplier) colorMultiplierIndex = static_cast<int32_t>(i);
        if (p == colorOffset) colorOffsetIndex = static_cast<int32_t>(i);
    }
}

}  // namespace flixel::graphics::tile
