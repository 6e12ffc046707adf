/*
 * Holds the wave shader's source and the object that drives it. WiggleEffect keeps a copy of each
 * setting for its getters and writes the same value into the shader's parameter lists, while
 * update() moves the clock on. The fragment code multiplies that clock by the speed to get the
 * wave's phase.
 */
#include "play/WiggleEffect.h"

const std::string& WiggleShader::wiggleFragmentSource() {
    // FLAG reads both axes before either moves, so its two waves do not feed each other.
    static const std::string source = R"(#pragma header
uniform float uTime;
uniform int effectType;
uniform float uSpeed;
uniform float uFrequency;
uniform float uWaveAmplitude;

const int EFFECT_TYPE_DREAMY = 0;
const int EFFECT_TYPE_WAVY = 1;
const int EFFECT_TYPE_HEAT_WAVE_HORIZONTAL = 2;
const int EFFECT_TYPE_HEAT_WAVE_VERTICAL = 3;
const int EFFECT_TYPE_FLAG = 4;

vec2 sineWave(vec2 pt)
{
    float x = 0.0;
    float y = 0.0;
    float phase = uTime * uSpeed;

    if (effectType == EFFECT_TYPE_DREAMY)
    {
        pt.x += sin(pt.y * uFrequency + phase) * uWaveAmplitude;
    }
    else if (effectType == EFFECT_TYPE_WAVY)
    {
        pt.y += sin(pt.x * uFrequency + phase) * uWaveAmplitude;
    }
    else if (effectType == EFFECT_TYPE_HEAT_WAVE_HORIZONTAL)
    {
        x = sin(pt.x * uFrequency + phase) * uWaveAmplitude;
    }
    else if (effectType == EFFECT_TYPE_HEAT_WAVE_VERTICAL)
    {
        y = sin(pt.y * uFrequency + phase) * uWaveAmplitude;
    }
    else if (effectType == EFFECT_TYPE_FLAG)
    {
        y = sin(pt.y * uFrequency + 10.0 * pt.x + phase) * uWaveAmplitude;
        x = sin(pt.x * uFrequency + 5.0 * pt.y + phase) * uWaveAmplitude;
    }

    return vec2(pt.x + x, pt.y + y);
}

void main(void)
{
    gl_FragColor = texture2D(bitmap, sineWave(openfl_TextureCoordv));
}
)";
    return source;
}

// The base class is constructed before the members, so the source is in place when the parameters
// are looked up by uniform name. Those names must match the declarations in the source.
WiggleShader::WiggleShader()
    : FlxGraphicsShader("", withFragmentHeader(wiggleFragmentSource())),
      uTime(parameter<double>("uTime")),
      effectType(parameter<int32_t>("effectType")),
      uSpeed(parameter<double>("uSpeed")),
      uFrequency(parameter<double>("uFrequency")),
      uWaveAmplitude(parameter<double>("uWaveAmplitude")) {}

WiggleEffect::WiggleEffect() : shader(std::make_shared<WiggleShader>()) {
    shader->uTime.value = {0.0};
}

void WiggleEffect::update(double elapsed) {
    auto& time = shader->uTime.value;
    // An emptied list gets its element back, since the next line indexes it.
    if (time.empty()) time.push_back(0.0);
    time[0] += elapsed;
}

WiggleEffectType WiggleEffect::set_effectType(WiggleEffectType value) {
    effectType_ = value;
    // The number must agree with the constants in the source: FLAG is fifth in the enum and so
    // sends 4. Reordering either side alone would pick another pattern.
    shader->effectType.value = {static_cast<int32_t>(value)};
    return value;
}

double WiggleEffect::set_waveSpeed(double value) {
    waveSpeed_ = value;
    // Speed scales the whole elapsed clock, so a change in mid-run makes the wave jump: at time
    // 10, going from 1 to 2 moves the phase from 10 to 20.
    shader->uSpeed.value = {value};
    return value;
}

double WiggleEffect::set_waveFrequency(double value) {
    waveFrequency_ = value;
    // Radians per full texture length: 10 gives about 1.6 waves across it.
    shader->uFrequency.value = {value};
    return value;
}

double WiggleEffect::set_waveAmplitude(double value) {
    waveAmplitude_ = value;
    // A share of the texture's size: 0.1 shifts the sample by up to a tenth.
    shader->uWaveAmplitude.value = {value};
    return value;
}
