#include "app/InputFeed.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiFocus.h"

namespace app {

InputFeed::InputFeed(const std::filesystem::path& dataRoot)
    : mapping_(engine::InputMapping::load(dataRoot / "input" / "desktop.json")) {}

bool InputFeed::loadReplay(const std::filesystem::path& file, std::string& error) {
    replay_ = engine::InputReplay::load(file, error);
    return replay_.has_value();
}

void InputFeed::beforeFrame(engine::Engine& engine, float realDt) {
    engine::Input& input = engine::Input::of(engine);
    if (replay_) replay_->apply(frame_, input, &mapping_);
    // On a menu the keys and the gamepad move the focus (UiFocus); the flight mapping's virtual fingers would
    // press whatever widget lies under them.
    if (!engine::UiFocus::of(engine).navigating())
        mapping_.update(input, realDt, engine::Screen::width(), engine::Screen::height());
    ++frame_;
}

} // namespace app
