#pragma once

// Programs of the renderer's own fills (not graphics shaders): solid colours and gradients.
// Positions arrive in stage pixels; uMatrix is the projection.
namespace platform::gl {

constexpr const char* kSolidVertex = R"(#version 120
attribute vec2 aPosition;
attribute vec4 aColor;
uniform mat4 uMatrix;
varying vec4 vColor;
void main(void) {
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kSolidFragment = R"(#version 120
varying vec4 vColor;
void main(void) {
    gl_FragColor = vColor;
}
)";

constexpr const char* kGradientVertex = R"(#version 120
attribute vec2 aPosition;
attribute vec2 aGradient;
uniform mat4 uMatrix;
varying vec2 vGradient;
void main(void) {
    vGradient = aGradient;
    gl_Position = uMatrix * vec4(aPosition, 0.0, 1.0);
}
)";

// The ramp holds the premultiplied colours of the gradient at 256 positions.
constexpr const char* kGradientFragment = R"(#version 120
uniform sampler2D uRamp;
uniform int uType;
uniform int uSpread;
varying vec2 vGradient;
void main(void) {
    float t = uType == 0 ? (vGradient.x + 819.2) / 1638.4 : length(vGradient) / 819.2;
    if (uSpread == 1) {
        t = mod(t, 2.0);
        if (t > 1.0) t = 2.0 - t;
    } else if (uSpread == 2) {
        t = fract(t);
    } else {
        t = clamp(t, 0.0, 1.0);
    }
    gl_FragColor = texture2D(uRamp, vec2((t * 255.0 + 0.5) / 256.0, 0.5));
}
)";

// Appended to a fragment source whose main was renamed qvg_sourceMain (destinationReadingSource).
// The source's colour s and the destination d are premultiplied; the output is the part of the
// result that is not d's (1 - s.a) share, which the blending adds. Separable modes composite as
// s (1 - d.a) + d (1 - s.a) + s.a d.a B(straight d, straight s); INVERT keeps d's alpha and turns
// the covered colour to its inverse.
constexpr const char* kDestinationBlendMain = R"(
#undef main
uniform sampler2D qvg_destination;
uniform vec2 qvg_destinationScale;
uniform int qvg_blendMode;
vec3 qvg_hardLight(vec3 b, vec3 s) {
    vec3 t = 2.0 * s - 1.0;
    return mix(2.0 * s * b, b + t - b * t, step(0.5, s));
}
void main(void) {
    qvg_sourceMain();
    vec4 s = clamp(gl_FragColor, 0.0, 1.0);
    vec4 d = texture2D(qvg_destination, gl_FragCoord.xy * qvg_destinationScale);
    if (qvg_blendMode == 3) {
        gl_FragColor = vec4(s.a * (d.a - d.rgb), s.a);
        return;
    }
    vec3 cs = s.a > 0.0 ? clamp(s.rgb / s.a, 0.0, 1.0) : vec3(0.0);
    vec3 cb = d.a > 0.0 ? clamp(d.rgb / d.a, 0.0, 1.0) : vec3(0.0);
    vec3 mixed;
    if (qvg_blendMode == 0) {
        mixed = abs(cb - cs);
    } else if (qvg_blendMode == 1) {
        mixed = qvg_hardLight(cs, cb);
    } else {
        mixed = qvg_hardLight(cb, cs);
    }
    gl_FragColor = vec4(s.rgb * (1.0 - d.a) + s.a * d.a * mixed, s.a);
}
)";

}  // namespace platform::gl
