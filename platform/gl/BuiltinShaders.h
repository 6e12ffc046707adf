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

// A shader's program in one context, with the locations the renderer feeds.

}  // namespace platform::gl
