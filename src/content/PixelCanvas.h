#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace content {

// A small RGBA picture drawn with anti-aliased shapes, for overlay textures. Coordinates are pixels with
// (0, 0) at the top-left corner; pixel (x, y) covers [x, x+1) x [y, y+1). Angles are degrees clockwise
// from straight up. Shapes are blended over what is already there; the canvas starts transparent.
class PixelCanvas {
public:
    using P = engine::Vector2;
    using C = engine::Color;

    PixelCanvas(int width, int height);

    // Every shape drawn afterwards is this many pixels larger all round (for dark outlines under a shape).
    void setGrow(float pixels) { grow_ = pixels; }

    void disc(P centre, float radius, C color);
    void ring(P centre, float radius, float width, C color);
    // Part of a ring from angle a0 to a1 (clockwise), with square ends.
    void arc(P centre, float radius, float width, float a0, float a1, C color);
    // A stroke with round ends.
    void line(P a, P b, float width, C color);
    void rect(P topLeft, P size, float cornerRadius, C color);
    // A rounded rectangle coloured per pixel (gradients).
    void rect(P topLeft, P size, float cornerRadius, const std::function<C(P)>& color);
    // A convex polygon, corners in either order.
    void polygon(const std::vector<P>& corners, C color);
    void fill(C color);

    // A point on the circle around `centre` at `angle`.
    static P polar(P centre, float radius, float angle);

    std::shared_ptr<engine::Texture> texture(std::string name, bool repeat = false) const;

private:
    // Blends `color` into every pixel by the coverage the signed distance (negative inside, in pixels)
    // gives, over the pixels of the box [x0, x1) x [y0, y1).
    void shape(float x0, float y0, float x1, float y1, const std::function<float(P)>& distance,
               const std::function<C(P)>& color);
    void blend(int x, int y, C color, float coverage);

    int width_, height_;
    float grow_ = 0.0f;
    std::vector<C> pixels_;
};

// Registers `name` with the texture library, drawn by `draw` on a `width` x `height` canvas the first time it
// is asked for. A texture already registered under the name (a test double, a modded picture) is left alone.
void addDrawnTexture(const std::string& name, int width, int height, std::function<void(PixelCanvas&)> draw);

} // namespace content
