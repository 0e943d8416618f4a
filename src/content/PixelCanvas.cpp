/*
 * Rasterises simple shapes into an RGBA float buffer and turns the result into a byte texture. The
 * shape methods, polygon() included, hand shape() a bounding box, a signed distance and a colour;
 * it samples pixel centres and passes the covered ones to blend(). Since blending goes over what
 * is already there, the order of calls is the order of layers, and the growth setting affects only
 * shapes drawn after it. addDrawnTexture() defers all this work: it registers a maker that creates
 * a canvas, draws on it and converts it when the library asks.
 */
#include "content/PixelCanvas.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace content {
namespace {

using engine::Vector2;

// With y pointing down, atan2 is given x and minus y, so straight up is 0 and angles grow
// clockwise: (1, 0) gives 90, and (-1, 0) gives -90, which is shifted to 270.
float degreesOf(Vector2 d) {
    const float a = std::atan2(d.x, -d.y) * engine::mathf::Rad2Deg;
    return a < 0.0f ? a + 360.0f : a;
}

// fmod keeps the sign of its input, so -30 stays -30 and needs the extra turn to become 330.
float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

} // namespace

// Sizes below 1 are raised to 1, so the buffer has at least one pixel. The buffer is sized from
// the raised members, not the arguments, which relies on them being declared before it.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), engine::Color::clear()) {}

PixelCanvas::P PixelCanvas::polar(P centre, float radius, float angle) {
    const float a = angle * engine::mathf::Deg2Rad;
    return {centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)};
}

// Source-over blending with colour stored unmultiplied by alpha, hence the division by the
// resulting alpha. White at half coverage over opaque black gives a = 0.5, outA = 1 and grey 0.5.
// The coordinates are not checked here; shape() clips them first.
void PixelCanvas::blend(int x, int y, C color, float coverage) {
    C& dst =
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    const float a = engine::mathf::clamp01(color.a * coverage);
    // Besides saving work, this keeps outA above zero for the division below.
    if (a <= 0.0f) return;
    const float outA = a + dst.a * (1.0f - a);
    auto channel = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
    dst = {channel(color.r, dst.r), channel(color.g, dst.g), channel(color.b, dst.b), outA};
}

void PixelCanvas::shape(float x0, float y0, float x1, float y1, const std::function<float(P)>& distance,
                        const std::function<C(P)>& color) {
    // The box describes the shape before growth, so it is widened by the growth plus a pixel for
    // the soft edge, then clipped to the canvas.
    const float pad = grow_ + 1.0f;
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0 - pad)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0 - pad)));
    const int ix1 = std::min(width_, static_cast<int>(std::ceil(x1 + pad)));
    const int iy1 = std::min(height_, static_cast<int>(std::ceil(y1 + pad)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            const P p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // A one-pixel ramp across the edge: the share of the pixel the shape covers, near enough.
            const float coverage = engine::mathf::clamp01(0.5f - (distance(p) - grow_));
            if (coverage > 0.0f) blend(x, y, color(p), coverage);
        }
    }
}

void PixelCanvas::disc(P c, float r, C color) {
    shape(
        c.x - r, c.y - r, c.x + r, c.y + r, [=](P p) { return Vector2::distance(p, c) - r; },
        [=](P) { return color; });
}

void PixelCanvas::ring(P c, float r, float w, C color) {
    const float outer = r + 0.5f * w;
    shape(
        c.x - outer, c.y - outer, c.x + outer, c.y + outer,
        [=](P p) { return std::fabs(Vector2::distance(p, c) - r) - 0.5f * w; }, [=](P) { return color; });
}

void PixelCanvas::arc(P c, float r, float w, float a0, float a1, C color) {
    const float outer = r + 0.5f * w;
    // A full turn is tested first because wrapping 360 would give 0. Going from 350 to 10, the
    // difference of -340 wraps to a span of 20.
    const float span = a1 - a0 >= 360.0f ? 360.0f : wrap360(a1 - a0);
    shape(
        c.x - outer, c.y - outer, c.x + outer, c.y + outer,
        [=](P p) {
            const Vector2 d = p - c;
            const float len = d.length();
            const float dRing = std::fabs(len - r) - 0.5f * w;
            // Angle clockwise from the start of the arc. With a span of 90, t = 100 is 10 degrees
            // past the end and t = 350 is 10 degrees before the start.
            const float t = wrap360(degreesOf(d) - a0);
            // Distance past the nearer end, measured along the ring at this radius.
            const float beyond = t <= span ? -std::min(t, span - t) : std::min(t - span, 360.0f - t);
            // The larger of the two distances keeps only what is both within the ring's width and
            // between the ends. Degrees become pixels through the radius, so the ends are softened
            // equally along their width.
            return std::max(dRing, beyond * engine::mathf::Deg2Rad * len);
        },
        [=](P) { return color; });
}

void PixelCanvas::line(P a, P b, float w, C color) {
    const float h = 0.5f * w;
    shape(
        std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h,
        [=](P p) {
            const Vector2 ab = b - a;
            const float len2 = Vector2::dot(ab, ab);
            // Nearest point on the stroke as a fraction of its length; clamping it makes the ends
            // round. When both ends coincide it stays 0 and a dot of diameter w is drawn.
            const float t = len2 > 0.0f ? engine::mathf::clamp01(Vector2::dot(p - a, ab) / len2) : 0.0f;
            return Vector2::distance(p, a + ab * t) - h;
        },
        [=](P) { return color; });
}

void PixelCanvas::rect(P topLeft, P size, float cornerRadius, C color) {
    rect(topLeft, size, cornerRadius, [=](P) { return color; });
}

void PixelCanvas::rect(P topLeft, P size, float cornerRadius, const std::function<C(P)>& color) {
    const P half = size * 0.5f;
    const P centre = topLeft + half;
    // The radius cannot exceed half of either side: a 10 x 4 rectangle asked for radius 5 gets 2.
    const float r = std::min({cornerRadius, half.x, half.y});
    shape(
        topLeft.x, topLeft.y, topLeft.x + size.x, topLeft.y + size.y,
        [=](P p) {
            // Distances are measured from the inner box left after taking the corner radius off
            // each side. Beyond both of its sides the length gives the round corner; inside, the
            // larger negative value gives the depth.
            const float qx = std::fabs(p.x - centre.x) - (half.x - r);
            const float qy = std::fabs(p.y - centre.y) - (half.y - r);
            const float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).length();
            return outside + std::min(std::max(qx, qy), 0.0f) - r;
        },
        color);
}

void PixelCanvas::polygon(const std::vector<P>& corners, C color) {
    if (corners.size() < 3) return;
    float area = 0.0f;
    P lo = corners.front(), hi = lo;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const P a = corners[i], b = corners[(i + 1) % corners.size()];
        // Twice the signed area; its sign tells which way the corners run, so the normals below
        // can be turned outward for either order.
        area += a.x * b.y - b.x * a.y;
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
        hi = {std::max(hi.x, a.x), std::max(hi.y, a.y)};
    }
    const float turn = area > 0.0f ? 1.0f : -1.0f;
    std::vector<std::pair<P, P>> edges; // a point on each edge and its outward unit normal
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const P a = corners[i], b = corners[(i + 1) % corners.size()];
        const P n = P(b.y - a.y, a.x - b.x) * turn;
        const float len = n.length();
        // Repeated corners give an edge of no length, which is left out to avoid dividing by zero.
        if (len > 0.0f) edges.push_back({a, n / len});
    }
    shape(
        lo.x, lo.y, hi.x, hi.y,
        [edges](P p) {
            float d = -1e30f;
            // A point is inside only if it is behind every edge, which is why the polygon must be
            // convex. Growth moves the edges out in parallel, so corners stay sharp.
            for (const auto& [a, n] : edges) d = std::max(d, Vector2::dot(p - a, n));
            return d;
        },
        [=](P) { return color; });
}

// Replaces every pixel, alpha included, instead of blending.
void PixelCanvas::fill(C color) { std::fill(pixels_.begin(), pixels_.end(), color); }

std::shared_ptr<engine::Texture> PixelCanvas::texture(std::string name, bool repeat) const {
    auto t = std::make_shared<engine::Texture>();
    t->name = std::move(name);
    t->width = width_;
    t->height = height_;
    t->repeat = repeat;
    t->rgba.reserve(pixels_.size() * 4);
    // Clamped before scaling, so the rounded result fits a byte; 0.5 becomes 128.
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(engine::mathf::clamp01(v) * 255.0f));
    };
    for (const C& c : pixels_) {
        // Empty pixels are white with no alpha, so texture filtering at the edges of light shapes does not
        // darken them.
        const C out = c.a <= 0.0f ? C{1.0f, 1.0f, 1.0f, 0.0f} : c;
        t->rgba.insert(t->rgba.end(), {byte(out.r), byte(out.g), byte(out.b), byte(out.a)});
    }
    return t;
}

// The maker owns copies of the name and drawing function because it can run long after this
// returns; anything `draw` captures by reference must live as long.
void addDrawnTexture(const std::string& name, int width, int height, std::function<void(PixelCanvas&)> draw) {
    auto& library = engine::TextureLibrary::instance();
    if (library.contains(name)) return;
    library.addMaker(
        name, [name, width, height, draw = std::move(draw)]() -> std::shared_ptr<const engine::Texture> {
            PixelCanvas canvas(width, height);
            draw(canvas);
            return canvas.texture(name);
        });
}

} // namespace content
