// Values outside the range a field declares are data errors naming file, object path and field, before any
// component sees them (they would hang or exhaust memory once it does).
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/data/DataError.h"
#include "platform/data/SceneFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using testing::HasSubstr;

// One bad value and the error it must give. The components text is pasted into a JSON array, so it
// has to be a complete component object, or several separated by commas.
struct RangeCase {
    const char* name;
    const char* components; // of the object /Thing
    const char* message;    // the whole line after the file name
};

TEST(FieldRanges, ValuesOutsideTheDeclaredRangeAreDataErrors) {
    // Done before the first load, because the scene texts refer to component types by name.
    app::registerAllTypes();
    // The messages give numbers written out in full, so 1e9 in the scene is expected as
    // 1000000000. For a list, only the offending element is quoted, without its position: [1, 1e9,
    // 1] reports just the middle value.
    const RangeCase cases[] = {
        {"terrain octaves", R"({"type": "TerrainGenerator", "Octaves": 2147483647})",
         "/Thing TerrainGenerator.Octaves: 2147483647 is outside 1 to 12"},
        {"terrain samples", R"({"type": "TerrainGenerator", "Samples": 50000})",
         "/Thing TerrainGenerator.Samples: 50000 is outside 2 to 1025"},
        {"death effect pieces", R"({"type": "ExplosionObject", "Num": 100000})",
         "/Thing ExplosionObject.Num: 100000 is outside 0 to 64"},
        {"collider size, one of three", R"({"type": "BoxCollider", "size": [1, 1e9, 1]})",
         "/Thing BoxCollider.size: 1000000000 is outside 0 to 10000"},
        {"negative radius", R"({"type": "SphereCollider", "radius": -2})",
         "/Thing SphereCollider.radius: -2 is outside 0 to 10000"},
        {"capsule axis", R"({"type": "CapsuleCollider", "direction": 3})",
         "/Thing CapsuleCollider.direction: 3 is outside 0 to 2"},
        {"one terrain height among many", R"({"type": "HeightfieldCollider", "heights": [0, 1, 1e7, 2]})",
         "/Thing HeightfieldCollider.heights: 10000000 is outside -100000 to 100000"},
        // Each of these once took minutes or gigabytes when a world was built.
        {"far ground size", R"({"type": "TerrainGenerator", "HorizonSize": 4294967296})",
         "/Thing TerrainGenerator.HorizonSize: 4294967296 is outside 0 to 100000"},
        {"far ground cell", R"({"type": "TerrainGenerator", "HorizonCell": 0})",
         "/Thing TerrainGenerator.HorizonCell: 0 is outside 10 to 10000"},
        {"ground tiles", R"({"type": "TerrainGenerator", "Tiles": 100000})",
         "/Thing TerrainGenerator.Tiles: 100000 is outside 1 to 64"},
        {"scenery density", R"({"type": "Scenery", "Density": 65536})",
         "/Thing Scenery.Density: 65536 is outside 0 to 4"},
        {"scenery radius", R"({"type": "Scenery", "Radius": 1e9})",
         "/Thing Scenery.Radius: 1000000000 is outside 0 to 100000"},
        {"scenery chunk", R"({"type": "Scenery", "ChunkSize": 1})",
         "/Thing Scenery.ChunkSize: 1 is outside 50 to 100000"},
    };
    // A new engine for each case keeps a refused load from affecting the next one.
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        // For the negative radius this gives {"objects": [{"name": "Thing", "components":
        // [{"type": "SphereCollider", "radius": -2}]}]}, and the object's name is where the /Thing
        // in each message comes from.
        const std::string text =
            std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.components + "]}]}";
        try {
            engine::loadSceneText(engine, text, "Ranges", "data/scenes/Ranges.json");
            // Reached only if the load did not throw. The failure is recorded without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::DataError& e) {
            // The whole line is compared, so a change to the wording, a limit or the number format
            // fails here. An exception of another type is not caught and ends the test as a
            // failure.
            EXPECT_EQ(std::string(e.what()), std::string("data/scenes/Ranges.json: ") + c.message);
        }
    }
    // The ends of a range are inside it.
    engine::Engine engine;
    // Octaves 12 is the top of 1 to 12, Samples 2 the bottom of 2 to 1025, and Num 0 the bottom of
    // 0 to 64.
    EXPECT_NO_THROW(engine::loadSceneText(
        engine,
        R"({"objects": [{"name": "Thing", "components": [{"type": "TerrainGenerator", "Octaves": 12, "Samples": 2},
            {"type": "ExplosionObject", "Num": 0}]}]})",
        "Ranges", "data/scenes/Ranges.json"));
}

} // namespace
