#include "app/InputFeed.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiFocus.h"

#include <fstream>

namespace app {

InputFeed::InputFeed(const std::filesystem::path& dataRoot)
    : mapping_(engine::InputMapping::load(dataRoot / "input" / "desktop.json")) {}

bool InputFeed::loadReplay(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        error = file.string() + ": is a directory, not a replay file";
        return false;
    }
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
        error = file.string() + ": is not a regular file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the file";
        return false;
    }
    std::string text(MaxReplayBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MaxReplayBytes) {
        error = file.string() + ": the file is larger than " + std::to_string(MaxReplayBytes) + " bytes";
        return false;
    }
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    replay_ = engine::InputReplay::parse(text, error, file.string());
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
