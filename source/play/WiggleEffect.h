#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/tile/FlxGraphicsShader.h"

// The wave patterns. A value's position in this list is the index the shader sees.
enum class WiggleEffectType : int32_t { DREAMY, WAVY, HEAT_WAVE_HORIZONTAL, HEAT_WAVE_VERTICAL, FLAG };

// A sprite shader that moves the texture coordinate along a sine wave before sampling. The sample
// is taken as it is: the sprite's alpha and colour transform do not reach the picture.
class WiggleShader : public flixel::graphics::tile::FlxGraphicsShader {
public:
    WiggleShader();

    static const std::string& wiggleFragmentSource();

    // One-element lists, uploaded on every draw with this shader.
    platform::ShaderParameter<double>& uTime;
    platform::ShaderParameter<int32_t>& effectType;
    platform::ShaderParameter<double>& uSpeed;
    platform::ShaderParameter<double>& uFrequency;
    platform::ShaderParameter<double>& uWaveAmplitude;
};

// Owns one wave shader, keeps its settings and advances its clock. The setters write the shader's
// parameters; the constructor writes only the clock, so an owner sets the pattern and the wave
// before a sprite draws with `shader`.
class WiggleEffect {
public:
    WiggleEffect();

    std::shared_ptr<WiggleShader> shader;

    // Adds elapsed (in the owner's unit of time) to the shader's clock.
    void update(double elapsed);

    WiggleEffectType get_effectType() const { return effectType_; }
    WiggleEffectType set_effectType(WiggleEffectType value);
    double get_waveSpeed() const { return waveSpeed_; }
    double set_waveSpeed(double value);
    double get_waveFrequency() const { return waveFrequency_; }
    double set_waveFrequency(double value);
    double get_waveAmplitude() const { return waveAmplitude_; }
    double set_waveAmplitude(double value);

private:
    WiggleEffectType effectType_ = WiggleEffectType::DREAMY;
    double waveSpeed_ = 0;
    double waveFrequency_ = 0;
    double waveAmplitude_ = 0;
};
