#pragma once

#include "platform/math/Color.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <string>

namespace content {

// The shape and paint of one combat aircraft. Lengths are world units; the nose points along +z, up is +y,
// and the body is centred on the origin along z. Outlines are given for the right side (+x) and mirrored.
struct AircraftDesign {
    float length = 10.0f;     // nose tip to the end of the body
    float bodyWidth = 0.65f;  // half width at the widest section
    float bodyHeight = 0.6f;  // half height at the widest section
    float noseLength = 3.0f;  // from the tip to where the body reaches nearly full size
    bool twinEngines = false; // two nozzles side by side instead of one
    float nozzleRadius = 0.42f;
    bool intakes = true; // boxy air intakes along the sides

    float canopyLength = 2.0f;
    float canopyHeight = 0.42f;

    // Main wing: root chord at the body, tip chord at `wingSpan` out (half span), tip leading edge
    // `wingSweep` behind the root's (negative sweeps the wing forward).
    float wingSpan = 4.4f;
    float wingRoot = 3.6f;
    float wingTip = 1.0f;
    float wingSweep = 2.4f;
    float wingZ = 0.6f;        // root leading edge
    float wingY = -0.15f;      // height of the wing root on the body
    float wingDihedral = 0.0f; // degrees; positive raises the tips

    bool twinFins = false;
    float finHeight = 2.0f;
    float finRoot = 2.2f;
    float finTip = 0.8f;
    float finSweep = 1.5f;
    float finCant = 15.0f; // degrees outwards, twin fins only

    float stabSpan = 1.9f; // tailplane half span; 0 for none (deltas)
    float stabRoot = 1.5f;
    float stabTip = 0.6f;
    float stabSweep = 1.0f;

    float canardSpan = 0.0f; // 0 for none
    float canardRoot = 1.0f;

    engine::Color body{0.55f, 0.58f, 0.62f, 1.0f};
    engine::Color accent{0.15f, 0.35f, 0.75f, 1.0f}; // fins, wing tips and nose
    engine::Color canopy{0.1f, 0.18f, 0.3f, 1.0f};
    engine::Color nozzle{0.2f, 0.2f, 0.22f, 1.0f};
    bool accentNose = false;
};

// The player's aircraft 1..10 and the enemy aircraft 1..4 (an index out of range gives the first), and the
// target drone.
const AircraftDesign& playerAircraftDesign(int number);
const AircraftDesign& enemyAircraftDesign(int number);
const AircraftDesign& droneDesign();

std::shared_ptr<engine::Mesh> buildAircraftMesh(const AircraftDesign& design, std::string name);

} // namespace content
