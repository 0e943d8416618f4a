/*
 * Loads a HUD scene from JSON text, lays it out for a 1920x1080 screen and checks the outcome. The
 * canvas is authored at 1280x720, so the expected rectangles are the authored numbers times 1.5.
 * The component checks then reach their objects through the same layout output, so they rely on
 * its order.
 */
#include "platform/PlatformTypes.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// The widget example of data/README.md.
constexpr const char* HudScene = R"({ "objects": [
  { "name": "Plane1" },
  { "name": "HUD", "components": [ { "type": "Canvas", "referenceResolution": [1280, 720] } ],
    "children": [
      { "name": "HealthBar", "components": [
          { "type": "UiRect", "anchor": "UpperLeft", "pivot": [0, 0], "position": [24, 24], "size": [256, 24] },
          { "type": "Slider", "maxValue": 100, "value": 100, "interactable": false, "fillColor": "#E04040" } ] },
      { "name": "Fire", "components": [
          { "type": "UiRect", "anchor": "LowerRight", "pivot": [1, 1], "position": [-32, -32], "size": [128, 128] },
          { "type": "Image", "sprite": "button_round" },
          { "type": "Button", "onPress": [ { "target": "/Plane1", "method": "FireStart" } ],
            "onRelease": [ { "target": "/Plane1", "method": "FireStop" } ] } ],
        "children": [
          { "name": "Label", "components": [
              { "type": "UiRect", "anchor": "Stretch", "size": [0, 0] },
              { "type": "Text", "text": "FIRE", "fontSize": 24, "alignment": "MiddleCenter" } ] } ] },
      { "name": "Pause", "active": false, "components": [
          { "type": "UiRect", "anchor": "Stretch", "size": [0, 0] },
          { "type": "Image", "color": [0, 0, 0, 0.6] } ] } ] } ] })";

TEST(UiSceneData, TheDocumentedHudLoadsAndLaysOut) {
    // The scene text names its component types as strings, so the types are registered before the
    // load.
    registerPlatformTypes();
    Engine engine;
    std::unique_ptr<Scene> scene = loadSceneText(engine, HudScene, "Hud", "data/scenes/Hud.json");
    ASSERT_NE(scene, nullptr);

    std::vector<UiElement> out;
    // 1920/1280 and 1080/720 are both 1.5, so width and height agree on one scale.
    layoutScene(*scene, 1920, 1080, out);
    std::vector<std::string> names;
    for (const UiElement& e : out) names.push_back(e.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"HealthBar", "Fire", "Label"}))
        << "the hidden pause panel is out";
    // Stops the test here on a wrong count, because the lines below index out[0] to out[2].
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].rect, Rect(36, 36, 384, 36));
    // Anchor and pivot are both the lower right corner: the offset 32 becomes 48 and the size 128
    // becomes 192, giving left 1680 and top 840.
    EXPECT_EQ(out[1].rect, Rect(1920 - 48 - 192, 1080 - 48 - 192, 192, 192));
    // Stretch with size [0, 0] adds nothing to the parent's rectangle, so the label covers the
    // button exactly.
    EXPECT_EQ(out[2].rect, out[1].rect);

    const Slider* bar = out[0].object->getComponent<Slider>();
    EXPECT_FALSE(bar->interactable);
    EXPECT_FLOAT_EQ(bar->value(), 100.0f);
    const Button* fire = out[1].object->getComponent<Button>();
    ASSERT_EQ(fire->onPress.size(), 1u);
    EXPECT_EQ(fire->onPress[0].target.get(), scene->findIncludingInactive("/Plane1"));
    EXPECT_EQ(out[2].object->getComponent<Text>()->alignment, TextAnchor::MiddleCenter);
}

} // namespace
