#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Slider.h"

#include <vector>

// How one of the three slides in focus (the selected one and its two neighbours) is drawn: moved, scaled and
// tinted, eased towards these values by `Transition` per frame.
struct SlideAnimation {
    static constexpr const char* RecordName = "SlideAnimation";

    bool Enabled = false;
    engine::Vector2 Offset;
    engine::Vector2 Scale{1.0f, 1.0f};
    engine::Color Color = engine::Color::white();
    float Transition = 0.1f;

    void reflect(engine::Reflector& r);
};

// The stage carousel: one slide per stage, scrolled by a value from 0 (first slide) to 1 (last), by drag,
// by its arrow buttons, the arrow keys and the mouse wheel. Released, it snaps to the nearest slide, which
// is the selected stage ("activescene"). The story and deathmatch buttons start the selected stage.
class SliderMenu : public engine::Component {
    VOLANTIS_COMPONENT(SliderMenu)
public:
    std::vector<engine::Ref<engine::SceneObject>> Slides;
    int ScrollType = 0; // 0 horizontal, 1 vertical
    engine::Ref<engine::Slider> HorizontalScrollbar;
    engine::Ref<engine::Slider> VerticalScrollbar;
    engine::Ref<engine::SceneObject> PreviousButtonObject;
    engine::Ref<engine::SceneObject> NextButtonObject;
    float ButtonTransition = 0.1f;
    float MagnetTransition = 0.1f;
    bool SliderMagnet = true;
    engine::Vector2 SlideSize{520.0f, 300.0f};
    engine::Vector2 Margin{40.0f, 40.0f};
    int SlidesInView = 3;
    SlideAnimation PreviousSlide;
    SlideAnimation ActiveSlide;
    SlideAnimation NextSlide;
    // Working state.
    float n = 0.0f;
    float ScrollStep = 1.0f;
    float k = 0.0f;
    bool ButtonClicked = false;

    void NextButton();
    void PreviousButton();
    void StoryMode();
    void DeathMatch();

    // The scroll value, 0..1.
    float value() const;
    void setValue(float v);
    // The slide the value is on, 0 .. slides - 1.
    int selected() const;

    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

private:
    struct SlideLook {
        engine::Vector2 offset;
        engine::Vector2 scale{1.0f, 1.0f};
        engine::Color color = engine::Color::white();
    };

    engine::Slider* scrollbar() const;
    void start(int mode);
    bool pointerHeld() const;
    void drag();
    void place();

    float value_ = 0.0f;
    std::vector<SlideLook> looks_;
    std::vector<engine::Vector2> baseSizes_;
};
