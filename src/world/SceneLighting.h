#pragma once

// The lights the day-night cycle drives: the sun's intensity, the scene's ambient intensity and the
// night-to-day sky blend.
class SceneLighting {
public:
    virtual ~SceneLighting() = default;
    virtual float sunIntensity() const = 0;
    virtual void setSunIntensity(float intensity) = 0;
    virtual float ambientIntensity() const = 0;
    virtual void setAmbientIntensity(float intensity) = 0;
    virtual float skyBlend() const = 0;
    virtual void setSkyBlend(float blend) = 0;
};

// Lighting that only keeps the values, for a cycle not connected to a renderer.
class HeldLighting : public SceneLighting {
public:
    float sunIntensity() const override { return sun_; }
    void setSunIntensity(float intensity) override { sun_ = intensity; }
    float ambientIntensity() const override { return ambient_; }
    void setAmbientIntensity(float intensity) override { ambient_ = intensity; }
    float skyBlend() const override { return sky_; }
    void setSkyBlend(float blend) override { sky_ = blend; }

private:
    float sun_ = 1.0f;
    float ambient_ = 1.0f;
    float sky_ = 1.0f;
};
