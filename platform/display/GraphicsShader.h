#pragma once

#include <string>

#include "platform/display/Shader.h"

namespace platform {

// A shader for shader fills (Graphics::beginShaderFill + drawQuads/drawTriangles). The sources
// carry two markers that are replaced when the shader is built:
//   "#pragma header"  the kit's declarations: in the vertex stage the attributes openfl_Alpha,
//                     openfl_ColorMultiplier, openfl_ColorOffset, openfl_Position,
//                     openfl_TextureCoord, the varyings openfl_Alphav, openfl_ColorMultiplierv,
//                     openfl_ColorOffsetv, openfl_TextureCoordv and the uniforms openfl_Matrix,
//                     openfl_HasColorTransform, openfl_TextureSize; in the fragment stage the
//                     varyings, openfl_HasColorTransform, openfl_TextureSize and sampler2D bitmap.
//   "#pragma body"    the kit's statements: in the vertex stage the varyings are passed on
//                     (colour offsets divided by 255, multipliers and offsets only when
//                     openfl_HasColorTransform) and gl_Position = openfl_Matrix * openfl_Position;
//                     in the fragment stage the bitmap is sampled with the colour transform and
//                     alpha applied into gl_FragColor.
// Code that adds declarations of its own to every source it builds (a shader base class with a
// sampling helper, say) replaces "#pragma header" with "#pragma header\n<its declarations>" before
// handing the source over; the kit's header then comes first.
// A source without a marker is used as it stands. Unless the source has a #version line of its
// own, "#version 120" is put first, with lowp/mediump/highp defined away and "precision ...;"
// statements removed (sources written for GL ES use them; desktop GLSL 1.20 has none).
// Empty sources give the kit's default stage.
//
// The renderer feeds openfl_Alpha and the colour transform from the display object drawn,
// openfl_Position and openfl_TextureCoord from the geometry, openfl_TextureSize from `bitmap`.
class GraphicsShader : public Shader {
public:
    explicit GraphicsShader(const std::string& glVertexSource = "", const std::string& glFragmentSource = "");

    // The sampler every graphics shader has.
    ShaderInput& bitmap;

    static const std::string& vertexHeader();
    static const std::string& vertexBody();
    static const std::string& fragmentHeader();
    static const std::string& fragmentBody();
    // The full default sources (header and body around an empty main).
    static const std::string& defaultVertexSource();
    static const std::string& defaultFragmentSource();
    // Replaces the markers in source with the given header and body.
    static std::string splice(const std::string& source, const std::string& header, const std::string& body);
};

}  // namespace platform
