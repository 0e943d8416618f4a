/*
 * Checks the lists of shapes that widgets, the help panel and a scene fade turn into, without
 * drawing anything. The widget tests set up a scene, then paint() lays it out and converts it to
 * UiShape entries, which are compared by index. The order in the list matters: a background comes
 * before its fill and a button before its label. The geometry of partly filled images is tested on
 * its own, in a unit square.
 */
#include "UiTestSupport.h"

#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiPaint.h"

#include <memory>
#include <vector>

namespace {

using namespace engine;
using uitest::UiFixture;

bool near(Vector2 a, Vector2 b) { return Vector2::approximatelyEqual(a, b, 1e-4f); }

// ---- Fill geometry ----

struct RadialCase {
    float amount;
    std::vector<Vector2> polygon;
};

// The points lie in a unit square with y growing downwards: the centre, twelve o'clock, the
// corners passed, then the point where the sweep stops. An eighth of a turn stops exactly on the
// corner (1, 0), which is listed once. A full turn ends where it began, an amount of 0 gives no
// polygon, and 2 is treated as 1.
TEST(UiFill, RadialFillSweepsClockwiseFromTwelveOClock) {
    const RadialCase cases[] = {
        {0.0f, {}},
        {0.125f, {{0.5f, 0.5f}, {0.5f, 0.0f}, {1.0f, 0.0f}}},
        {0.25f, {{0.5f, 0.5f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.5f}}},
        {0.5f, {{0.5f, 0.5f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}}},
        {0.75f, {{0.5f, 0.5f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}}},
        {1.0f,
         {{0.5f, 0.5f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}}},
        {2.0f,
         {{0.5f, 0.5f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}}},
    };
    for (const RadialCase& c : cases) {
        const std::vector<Vector2> got = radialFillPolygon(c.amount);
        ASSERT_EQ(got.size(), c.polygon.size()) << c.amount;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(near(got[i], c.polygon[i])) << c.amount << " point " << i << ": " << got[i];
    }
}

TEST(UiFill, LinearFillsCutFromTheLeftOrFromTheBottom) {
    EXPECT_EQ(linearFillRect(FillMethod::Horizontal, 0.25f), Rect(0, 0, 0.25f, 1));
    // With y growing downwards, the bottom quarter starts at 0.75. An amount above 1, as in the
    // next check, is held to the full square.
    EXPECT_EQ(linearFillRect(FillMethod::Vertical, 0.25f), Rect(0, 0.75f, 1, 0.25f));
    EXPECT_EQ(linearFillRect(FillMethod::Horizontal, 3.0f), Rect(0, 0, 1, 1));
}

// ---- Widget looks ----

class UiPaint : public UiFixture {
protected:
    // Layout runs anew on each call and the result is a separate list, so a test can change a
    // property between two calls and compare before with after.
    std::vector<UiShape> paint() {
        std::vector<UiShape> out;
        paintWidgets(ui().layout(), out);
        return out;
    }
};

TEST_F(UiPaint, SliderBarsFillInProportionToTheValue) {
    Slider& s = add<Slider>("Health", 100, 100, 400, 20);
    s.maxValue = 200.0f;
    // 50 of 200 is a quarter, so the fill is 100 of the bar's 400 pixels wide. The maximum is set
    // first so that the value lies within the range.
    s.setValue(50.0f);
    s.interactable = false;
    s.fillColor = Color::red();
    std::vector<UiShape> shapes = paint();
    ASSERT_EQ(shapes.size(), 2u) << "background and fill, no handle on a display bar";
    EXPECT_EQ(shapes[0].rect, Rect(100, 100, 400, 20));
    EXPECT_EQ(shapes[1].rect, Rect(100, 100, 100, 20));
    EXPECT_EQ(shapes[1].color, Color::red());

    s.interactable = true;
    s.setValue(0.0f);
    shapes = paint();
    // The count is 2 again, but the second shape is now the handle. At value 0 it is centred on
    // the bar's left end, x = 100.
    ASSERT_EQ(shapes.size(), 2u) << "an empty bar has no fill, a draggable one a handle";
    EXPECT_NEAR(shapes[1].rect.center().x, 100.0f, 1e-4f);
}

TEST_F(UiPaint, ButtonsDimWhenNotInteractableAndBrightenWhilePressed) {
    Button& b = add<Button>("Buy", 100, 100, 200, 60);
    SceneObject& label = widget("Label", 0, 0, 200, 60, &b.object());
    label.addComponent<Text>().setText("BUY");
    const std::vector<UiShape> normal = paint();
    ASSERT_EQ(normal.size(), 2u);
    EXPECT_EQ(normal[0].kind, UiShape::Kind::Panel);
    EXPECT_GT(normal[0].rounding, 0.0f);
    EXPECT_EQ(normal[1].kind, UiShape::Kind::Text);

    b.interactable = false;
    const std::vector<UiShape> dim = paint();
    EXPECT_LT(dim[0].color.a, normal[0].color.a);
    EXPECT_LT(dim[1].color.a, normal[1].color.a) << "the label fades with its button";

    b.interactable = true;
    b.press();
    const std::vector<UiShape> pressed = paint();
    EXPECT_GT(pressed[0].color.r, normal[0].color.r);
}

TEST_F(UiPaint, AButtonWithAnImageTintsTheImage) {
    auto tex = std::make_shared<Texture>();
    tex->name = "ui_paint_icon";
    tex->width = tex->height = 2;
    // 2 by 2 pixels of four bytes each make 16 bytes. The library is shared through instance(), so
    // the texture needs a name that no other test uses.
    tex->rgba.assign(16, 255);
    TextureLibrary::instance().add("ui_paint_icon", tex);
    SceneObject& o = widget("Gun", 100, 100, 96, 96);
    o.addComponent<Image>().sprite = "ui_paint_icon";
    Button& b = o.addComponent<Button>();
    b.interactable = false;
    const std::vector<UiShape> shapes = paint();
    // Where the object has an Image, the button adds no panel of its own and dims the image's
    // colour instead, so there is one shape and not two.
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].kind, UiShape::Kind::Image);
    EXPECT_EQ(shapes[0].texture, "ui_paint_icon");
    EXPECT_NEAR(shapes[0].color.a, uistyle::DisabledAlpha, 1e-5f);
}

// Menu panels set their own corner radius (kept within half the short side) and an outline that fades with a
// greyed-out button.
TEST_F(UiPaint, PanelImagesTakeTheirRoundingAndOutline) {
    SceneObject& pill = widget("Pill", 100, 100, 200, 40);
    Image& image = pill.addComponent<Image>();
    image.rounding = 50.0f;
    image.outlineColor = Color(1, 0.8f, 0.3f, 1);
    image.outlineWidth = 3.0f;
    Button& b = pill.addComponent<Button>();
    SceneObject& plain = widget("Plain", 100, 200, 200, 40);
    plain.addComponent<Image>();
    std::vector<UiShape> shapes = paint();
    ASSERT_EQ(shapes.size(), 2u);
    // The short side is 40, so the requested 50 is cut to 20. Plain sets nothing and shows the
    // style's default rounding and no outline.
    EXPECT_FLOAT_EQ(shapes[0].rounding, 20.0f);
    EXPECT_FLOAT_EQ(shapes[0].borderWidth, 3.0f);
    EXPECT_EQ(shapes[0].borderColor, Color(1, 0.8f, 0.3f, 1));
    EXPECT_FLOAT_EQ(shapes[1].rounding, uistyle::Rounding);
    EXPECT_FLOAT_EQ(shapes[1].borderWidth, 0.0f);
    b.interactable = false;
    shapes = paint();
    EXPECT_NEAR(shapes[0].borderColor.a, uistyle::DisabledAlpha, 1e-5f);
}

TEST_F(UiPaint, ImagesCarryTheirFillAndTextScalesWithTheCanvas) {
    SceneObject& gauge = widget("Cooldown", 0, 0, 64, 64);
    Image& image = gauge.addComponent<Image>();
    image.fillMethod = FillMethod::Radial;
    image.setFillAmount(0.3f);
    SceneObject& score = widget("Score", 0, 100, 300, 40);
    Text& text = score.addComponent<Text>();
    text.setText("SCORE 120");
    text.fontSize = 20;
    text.alignment = TextAnchor::MiddleRight;

    // Against the 1280x720 reference this size scales by 1.5: 64 becomes 96 and font size 20
    // becomes 30. The fill amount is a fraction and stays 0.3.
    Screen::setSize(1920, 1080);
    const std::vector<UiShape> shapes = paint();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].kind, UiShape::Kind::Image);
    EXPECT_EQ(shapes[0].fillMethod, FillMethod::Radial);
    EXPECT_FLOAT_EQ(shapes[0].fillAmount, 0.3f);
    EXPECT_EQ(shapes[0].rect, Rect(0, 0, 96, 96));
    EXPECT_EQ(shapes[1].text, "SCORE 120");
    EXPECT_FLOAT_EQ(shapes[1].fontSize, 30.0f);
    EXPECT_EQ(shapes[1].alignment, TextAnchor::MiddleRight);
}

TEST_F(UiPaint, ATogglesMarkShowsOnlyWhenOn) {
    Toggle& t = add<Toggle>("Radar", 100, 100, 200, 40);
    const std::vector<UiShape> off = paint();
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].rect, Rect(100, 100, 40, 40)) << "the box is a square at the left";
    t.setIsOn(true);
    const std::vector<UiShape> on = paint();
    // The mark is a second shape after the box. Only its centre is checked, so its size and look
    // can change without breaking this test.
    ASSERT_EQ(on.size(), 2u);
    EXPECT_TRUE(Rect(100, 100, 40, 40).contains(on[1].rect.center()));
}

TEST(UiHelp, HelpPanelListsEveryLineInsideTheScreen) {
    std::vector<UiShape> shapes;
    paintHelp({}, 1280, 720, shapes);
    EXPECT_TRUE(shapes.empty());
    paintHelp({"W/S  pitch", "A/D  roll", "Space  fire"}, 1280, 720, shapes);
    ASSERT_EQ(shapes.size(), 4u);
    const Rect screen(0, 0, 1280, 720);
    EXPECT_EQ(shapes[0].kind, UiShape::Kind::Panel);
    for (std::size_t i = 1; i < shapes.size(); ++i) {
        EXPECT_EQ(shapes[i].kind, UiShape::Kind::Text);
        EXPECT_TRUE(shapes[0].rect.contains(shapes[i].rect.center()));
        // For i = 1 the previous shape is the panel, so this also requires the first line to start
        // below the panel's top edge.
        EXPECT_GT(shapes[i].rect.y, shapes[i - 1].rect.y);
    }
    EXPECT_EQ(shapes[3].text, "Space  fire");
    EXPECT_TRUE(screen.contains(shapes[0].rect.position()));
}

} // namespace

namespace {

// A fade-to-colour scene change shows as one full-screen panel in the fade colour while it runs, and as
// nothing once it is over.
TEST(UiFade, SceneChangeFadeCoversTheScreenWhileItRuns) {
    engine::Engine engine;
    engine.scenes().setLoader([](engine::Engine& e, const std::string& name) {
        return std::make_unique<engine::Scene>(e, name, false);
    });
    const engine::Color red{1, 0, 0, 1};
    engine.scenes().fadeTo("Next", red, 2.0f);
    for (int i = 0; i < 10; ++i) engine.frame(0.02f); // part way to the colour
    std::vector<engine::UiShape> shapes;
    engine::paintFade(engine.scenes().fadeColour(), 1280, 720, shapes);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].rect, engine::Rect(0, 0, 1280, 720));
    EXPECT_EQ(shapes[0].color.r, 1.0f);
    EXPECT_GT(shapes[0].color.a, 0.0f);
    EXPECT_LT(shapes[0].color.a, 1.0f);
    // The ten frames above add up to 0.2, which leaves the colour partly see-through. These 200
    // add 4 more, enough to reach the full colour, switch scenes and fade back in.
    for (int i = 0; i < 200; ++i) engine.frame(0.02f); // out, loaded, and back in
    EXPECT_EQ(engine.activeScene().name(), "Next");
    shapes.clear();
    engine::paintFade(engine.scenes().fadeColour(), 1280, 720, shapes);
    EXPECT_TRUE(shapes.empty());
}

} // namespace
