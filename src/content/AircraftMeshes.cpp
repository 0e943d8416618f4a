/*
 * Holds the tables of aircraft designs and turns a design into a mesh. The lookup functions build
 * their table on the first call and hand out references into it. For a mesh, one builder first
 * collects the parts on the +x side, mirrors them, and then takes the parts on the centre line, so
 * those three steps have a fixed order. Along z the nose is at plus half the length and the tail
 * at minus half, which is why chords and sweeps are subtracted.
 */
#include "content/AircraftMeshes.h"

#include "content/MeshBuilder.h"

#include <array>

namespace content {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

// The inside of every nozzle has this colour; unlike the other paint it is not part of a design.
constexpr Color Glow{1.0f, 0.55f, 0.15f, 1.0f};

// Scales the colour channels and leaves alpha as it is, so a factor below 1 darkens a part without
// making it see-through.
Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A flat trapezoid from a root edge at x = rootX to a tip edge at x = tipX (in the plane of the two axes the
// caller picks), split at `split` of the way out so the outer part can carry the accent colour.
void trapezoid(MeshBuilder& b, const Pose& pose, float rootX, float rootLE, float rootChord, float tipX,
               float tipLE, float tipChord, float thickness, Color inner, Color outer, float split,
               bool vertical) {
    // `across` becomes x for wings and y for fins, while `along` is z for both, so one outline
    // serves both kinds of surface.
    auto point = [&](float across, float along) {
        return vertical ? Vector3(0.0f, across, along) : Vector3(across, 0.0f, along);
    };
    const Vector3 normal = vertical ? Vector3::right() : Vector3::up();
    // The dividing edge is interpolated between root and tip. For player aircraft 1 the wing runs
    // from x = 0.39 to 4.4 with split 0.82, so the edge is at 0.39 + 4.01 * 0.82 = 3.68 and its
    // chord is 3.6 - 2.6 * 0.82 = 1.47.
    const float midX = rootX + (tipX - rootX) * split;
    const float midLE = rootLE + (tipLE - rootLE) * split;
    const float midChord = rootChord + (tipChord - rootChord) * split;
    b.slab(pose,
           {point(rootX, rootLE), point(midX, midLE), point(midX, midLE - midChord),
            point(rootX, rootLE - rootChord)},
           normal, thickness, inner);
    // At split 1 the dividing edge is the tip itself and the outer piece would have no area.
    // Otherwise both pieces share that edge, and the outer one is a fifth thinner.
    if (split < 1.0f)
        b.slab(pose,
               {point(midX, midLE), point(tipX, tipLE), point(tipX, tipLE - tipChord),
                point(midX, midLE - midChord)},
               normal, thickness * 0.8f, outer);
}

void nozzle(MeshBuilder& b, const AircraftDesign& d, float x) {
    // The pose sits on the tail end of the body, so offsets in the tubes below are measured from
    // there.
    const Pose at{{x, 0.0f, -0.5f * d.length}, Quaternion::identity()};
    const float r = d.nozzleRadius;
    b.tube(at, -0.75f, r, 0.3f, r * 0.85f, 12, d.nozzle);
    b.tube(at, -0.78f, r * 0.72f, -0.5f, r * 0.72f, 12, Glow);
}

// Adds parts for the +x side only, relying on the caller to mirror them. Anything lying on the
// centre line belongs in centreParts(), or it would end up in the mesh twice.
void sideParts(MeshBuilder& b, const AircraftDesign& d) {
    const float half = 0.5f * d.length;
    const float bw = d.bodyWidth, bh = d.bodyHeight;

    const Pose wing{{0.0f, d.wingY, 0.0f}, Quaternion::angleAxis(d.wingDihedral, Vector3::forward())};
    // The root starts at 0.6 of the body's half width, inside the hull, so no gap shows where the
    // wing meets it.
    trapezoid(b, wing, bw * 0.6f, d.wingZ, d.wingRoot, d.wingSpan, d.wingZ - d.wingSweep, d.wingTip, 0.2f,
              d.body, d.accent, 0.82f, false);

    if (d.stabSpan > 0.0f) {
        // Placed from the rear: the root's trailing edge ends 0.25 ahead of the tail. With length
        // 10 and a root chord of 1.5 the leading edge is at -3.25 and the trailing edge at -4.75.
        const float le = -half + d.stabRoot + 0.25f;
        trapezoid(b, {{0.0f, 0.0f, 0.0f}, {}}, bw * 0.5f, le, d.stabRoot, d.stabSpan, le - d.stabSweep,
                  d.stabTip, 0.1f, d.body, d.body, 1.0f, false);
    }
    if (d.canardSpan > 0.0f) {
        // The root begins 0.2 behind the nose joint, so a longer nose pushes the canards back.
        const float le = half - d.noseLength - 0.2f;
        trapezoid(b, {{0.0f, 0.1f * bh, 0.0f}, {}}, bw * 0.5f, le, d.canardRoot, d.canardSpan,
                  le - 0.7f * d.canardRoot, 0.35f, 0.08f, d.accent, d.accent, 1.0f, false);
    }
    if (d.intakes)
        b.box({{bw * 0.95f, -0.1f * bh, half - d.noseLength - 1.2f}, {}}, {0.22f, bh * 0.45f, 1.1f},
              shade(d.body, 0.8f));
    if (d.twinFins) {
        // The angle is negated because the turn that raises a wing tip on the +x side would lean
        // an upright fin inwards, towards the centre line.
        const Pose fin{{bw * 0.65f, bh * 0.4f, 0.0f}, Quaternion::angleAxis(-d.finCant, Vector3::forward())};
        const float le = -half + d.finRoot + 0.1f;
        trapezoid(b, fin, 0.0f, le, d.finRoot, d.finHeight, le - d.finSweep, d.finTip, 0.12f, d.body,
                  d.accent, 0.6f, true);
    }
    // One nozzle at half the body's half width; mirroring supplies the other. A half width of 0.8
    // gives nozzles at x = 0.4 and -0.4.
    if (d.twinEngines) nozzle(b, d, bw * 0.5f);
}

// Adds what lies on the centre line and already covers both sides, so it must run after the
// mirroring.
void centreParts(MeshBuilder& b, const AircraftDesign& d) {
    const float half = 0.5f * d.length;
    const float bw = d.bodyWidth, bh = d.bodyHeight;
    // Twin engines need a broad tail, a single one a tapering tail. The last section is 0.8 * 1.15
    // * 0.85 = 0.78 in half width for player aircraft 2, but 0.65 * 0.75 * 0.85 = 0.41 for
    // aircraft 1.
    const float wideTail = d.twinEngines ? 1.15f : 0.75f;
    const Pose origin{};
    using S = MeshBuilder::Section;
    // The nose is a loft of its own so that it can take the accent colour; its first section has
    // no size, which closes it to a point.
    b.loft(origin,
           {S{half, 0.0f, 0.0f, -0.05f * bh},
            S{half - 0.3f * d.noseLength, 0.38f * bw, 0.38f * bh, -0.02f * bh},
            S{half - d.noseLength, 0.85f * bw, 0.9f * bh, 0.0f}},
           12, d.accentNose ? d.accent : d.body);
    // The first section repeats the last one of the nose, and both must change together or a step
    // appears at the joint. Sections run from front to back: at length 10 the second stays ahead
    // of the third only while noseLength is below 5.
    b.loft(origin,
           {S{half - d.noseLength, 0.85f * bw, 0.9f * bh, 0.0f}, S{half - d.noseLength - 1.5f, bw, bh, 0.0f},
            S{-0.15f * d.length, bw * (d.twinEngines ? 1.15f : 1.0f), 0.9f * bh, 0.0f},
            S{-half + 0.9f, bw * wideTail * 0.95f, 0.75f * bh, 0.0f},
            S{-half, bw * wideTail * 0.85f, 0.65f * bh, 0.0f}},
           12, d.body);
    // A length of 0 means no canopy, as on the drone. Otherwise the centre is 0.35 of the canopy's
    // length behind the nose joint, less than its half length, so the glass reaches slightly over
    // the nose.
    if (d.canopyLength > 0.0f)
        b.ellipsoid({{0.0f, 0.7f * bh, half - d.noseLength - 0.35f * d.canopyLength}, {}},
                    {0.55f * bw, d.canopyHeight, 0.5f * d.canopyLength}, 12, 6, d.canopy);
    if (!d.twinFins) {
        const float le = -half + d.finRoot + 0.1f;
        trapezoid(b, {{0.0f, 0.6f * bh, 0.0f}, {}}, 0.0f, le, d.finRoot, d.finHeight, le - d.finSweep,
                  d.finTip, 0.14f, d.body, d.accent, 0.6f, true);
    }
    if (!d.twinEngines) nozzle(b, d, 0.0f);
}

// Sets the values that tell the aircraft apart; fields not passed here keep the defaults of
// AircraftDesign until the caller overrides them.
AircraftDesign design(float length, float wingSpan, float wingRoot, float wingTip, float wingSweep,
                      bool twinFins, bool twinEngines, float stabSpan, float canardSpan, Color body,
                      Color accent) {
    AircraftDesign d;
    d.length = length;
    d.wingSpan = wingSpan;
    d.wingRoot = wingRoot;
    d.wingTip = wingTip;
    d.wingSweep = wingSweep;
    d.twinFins = twinFins;
    d.twinEngines = twinEngines;
    d.stabSpan = stabSpan;
    d.canardSpan = canardSpan;
    d.body = body;
    d.accent = accent;
    return d;
}

std::array<AircraftDesign, 10> makePlayerDesigns() {
    std::array<AircraftDesign, 10> p;
    // 1: the classic single-engine swept-wing fighter.
    p[0] = design(10.0f, 4.4f, 3.6f, 1.0f, 2.4f, false, false, 1.9f, 0.0f, {0.58f, 0.62f, 0.66f, 1},
                  {0.15f, 0.35f, 0.8f, 1});
    // 2: heavy twin-engine air-superiority fighter with canted twin fins.
    p[1] = design(10.8f, 4.9f, 4.2f, 1.1f, 2.8f, true, true, 2.3f, 0.0f, {0.7f, 0.66f, 0.56f, 1},
                  {0.45f, 0.32f, 0.2f, 1});
    p[1].bodyWidth = 0.8f;
    p[1].finCant = 18.0f;
    // 3: delta with canards, white and red.
    p[2] = design(10.0f, 3.9f, 5.4f, 0.35f, 4.6f, false, false, 0.0f, 1.5f, {0.92f, 0.92f, 0.94f, 1},
                  {0.85f, 0.1f, 0.1f, 1});
    p[2].accentNose = true;
    // 4: forward-swept wing with canards.
    p[3] = design(10.2f, 4.3f, 3.0f, 1.3f, -1.3f, false, false, 0.0f, 1.7f, {0.12f, 0.18f, 0.4f, 1},
                  {0.95f, 0.75f, 0.15f, 1});
    // With the root at -0.6 and a sweep of -1.3, the tip's leading edge comes to -0.6 + 1.3 = 0.7,
    // ahead of the root.
    p[3].wingZ = -0.6f;
    p[3].finHeight = 1.7f;
    // 5: stealthy cranked delta, twin engines, twin fins, black with red.
    p[4] = design(10.4f, 4.6f, 5.8f, 0.6f, 4.2f, true, true, 0.0f, 0.0f, {0.12f, 0.12f, 0.14f, 1},
                  {0.8f, 0.1f, 0.12f, 1});
    p[4].bodyWidth = 0.85f;
    p[4].bodyHeight = 0.45f;
    p[4].finCant = 30.0f;
    p[4].finHeight = 1.5f;
    p[4].intakes = false;
    // 6: straight-winged ground-attack jet, tall fin, olive with yellow.
    p[5] = design(10.0f, 5.6f, 2.6f, 1.6f, 0.4f, false, true, 2.4f, 0.0f, {0.36f, 0.42f, 0.25f, 1},
                  {0.95f, 0.85f, 0.2f, 1});
    p[5].nozzleRadius = 0.5f;
    p[5].finHeight = 2.6f;
    p[5].wingY = 0.25f;
    // 7: small light fighter, orange and white.
    p[6] = design(8.8f, 3.6f, 2.8f, 0.9f, 1.8f, false, false, 1.6f, 0.0f, {0.95f, 0.5f, 0.12f, 1},
                  {0.96f, 0.96f, 0.96f, 1});
    p[6].bodyWidth = 0.55f;
    p[6].wingDihedral = 5.0f;
    p[6].accentNose = true;
    // 8: long-nosed interceptor with small, very swept wings and upright twin fins.
    p[7] = design(11.2f, 3.5f, 4.0f, 0.8f, 3.4f, true, true, 1.7f, 0.0f, {0.78f, 0.8f, 0.84f, 1},
                  {0.1f, 0.55f, 0.9f, 1});
    p[7].noseLength = 4.0f;
    // Upright fins need an explicit 0, since the default cant is 15 degrees.
    p[7].finCant = 0.0f;
    // 9: wide tailless delta with small twin fins, purple and white.
    p[8] = design(9.6f, 5.2f, 6.0f, 0.5f, 4.8f, true, false, 0.0f, 0.0f, {0.45f, 0.2f, 0.6f, 1},
                  {0.95f, 0.95f, 0.98f, 1});
    p[8].finHeight = 1.2f;
    p[8].finCant = 8.0f;
    p[8].wingDihedral = -4.0f;
    // 10: canard delta with twin engines and twin fins, red and black.
    p[9] = design(10.6f, 4.5f, 5.0f, 0.5f, 4.0f, true, true, 0.0f, 1.4f, {0.75f, 0.08f, 0.1f, 1},
                  {0.08f, 0.08f, 0.08f, 1});
    p[9].accentNose = true;
    return p;
}

std::array<AircraftDesign, 4> makeEnemyDesigns() {
    std::array<AircraftDesign, 4> e;
    const Color darkGlass{0.35f, 0.1f, 0.05f, 1};
    // 1: swept single-fin fighter in dark red.
    e[0] = design(9.6f, 4.2f, 3.4f, 0.9f, 2.6f, false, false, 1.8f, 0.0f, {0.45f, 0.1f, 0.1f, 1},
                  {0.12f, 0.12f, 0.12f, 1});
    // 2: twin-engine twin-fin fighter in desert camouflage.
    e[1] = design(10.6f, 4.8f, 4.0f, 1.0f, 2.6f, true, true, 2.2f, 0.0f, {0.76f, 0.64f, 0.42f, 1},
                  {0.42f, 0.3f, 0.18f, 1});
    e[1].bodyWidth = 0.8f;
    // 3: black canard delta.
    e[2] = design(10.0f, 4.0f, 5.2f, 0.4f, 4.4f, false, false, 0.0f, 1.5f, {0.14f, 0.15f, 0.16f, 1},
                  {0.9f, 0.4f, 0.05f, 1});
    // 4: big straight-winged strike aircraft in grey-green.
    e[3] = design(11.0f, 6.0f, 3.0f, 1.4f, 1.0f, false, true, 2.6f, 0.0f, {0.38f, 0.45f, 0.4f, 1},
                  {0.7f, 0.15f, 0.1f, 1});
    e[3].bodyWidth = 0.85f;
    e[3].bodyHeight = 0.7f;
    e[3].finHeight = 2.5f;
    e[3].wingY = 0.3f;
    for (AircraftDesign& d : e) d.canopy = darkGlass;
    return e;
}

// The defaults suit bodies around 10 long, so this 5-long one sets nearly all of its measures
// itself; the default nose of 3 would take up more than half of it.
AircraftDesign makeDrone() {
    AircraftDesign d = design(5.0f, 2.8f, 1.0f, 0.8f, 0.15f, false, false, 1.0f, 0.0f,
                              {0.95f, 0.4f, 0.05f, 1}, {0.96f, 0.96f, 0.96f, 1});
    d.bodyWidth = 0.35f;
    d.bodyHeight = 0.35f;
    d.noseLength = 1.2f;
    d.nozzleRadius = 0.22f;
    d.intakes = false;
    d.canopyLength = 0.0f;
    d.wingZ = 0.4f;
    d.finHeight = 0.9f;
    d.finRoot = 0.9f;
    d.finTip = 0.5f;
    d.finSweep = 0.4f;
    d.stabRoot = 0.7f;
    d.stabTip = 0.5f;
    d.stabSweep = 0.2f;
    d.accentNose = true;
    return d;
}

} // namespace

const AircraftDesign& playerAircraftDesign(int number) {
    static const auto designs = makePlayerDesigns();
    // Numbers count from 1, so 10 reads index 9. The bound must follow the size of the array, and
    // so must the loop that registers the meshes.
    return designs[number >= 1 && number <= 10 ? number - 1 : 0];
}

const AircraftDesign& enemyAircraftDesign(int number) {
    static const auto designs = makeEnemyDesigns();
    return designs[number >= 1 && number <= 4 ? number - 1 : 0];
}

const AircraftDesign& droneDesign() {
    static const AircraftDesign drone = makeDrone();
    return drone;
}

std::shared_ptr<engine::Mesh> buildAircraftMesh(const AircraftDesign& design, std::string name) {
    MeshBuilder b;
    sideParts(b, design);
    // Later than this, mirroring would also copy the body, canopy and single fin onto themselves.
    b.mirrorX(0);
    centreParts(b, design);
    return b.build(std::move(name));
}

} // namespace content
