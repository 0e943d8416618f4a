/*
 * Turns a text script of input events into calls on Input and InputMapping, frame by frame.
 * Loading checks the file and reads a bounded amount of it, then parsing splits the text into
 * lines and each line into words, building one event per line that isn't blank. A bad line throws
 * inside the parser and comes out as an error string with the source name and line number, so a
 * script is accepted whole or not at all. Applying walks the events in frame order with a cursor
 * that only moves forward, so each event is delivered once.
 */
#include "platform/input/InputReplay.h"

#include "platform/core/FloatText.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Screen.h"

#include <sys/stat.h>
#include <sys/vfs.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {

// Carries the fault in one line up to InputReplay::parse, which adds the source and line number.
// It is a type of its own so that the catch there takes only faults of the script and lets other
// exceptions through.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Ranges of the values a line gives: far past anything a real session sends, small enough that nothing
// downstream overflows or allocates without end.
constexpr float MaxCoordinate = 1.0e6f;  // pixels, screen fractions, mouse motion, acceleration
// Stays below the finger ids that InputMapping uses for its virtual fingers (2000 and up), so a
// scripted finger can't collide with one of those.
constexpr std::int64_t MaxFinger = 1023; // finger ids
constexpr std::int64_t MaxNotches = 100; // wheel notches in one event
constexpr std::int64_t MaxWindowSide = 16384;

// Goes through an integer so that a limit reads as 1000000 in a message, not 1000000.000000. Any
// fraction is cut off, so limits should be whole numbers.
std::string limitText(float v) { return std::to_string(static_cast<long long>(v)); }

// The words of one line, read left to right.
class Words {
public:
    // Splitting on whitespace means tabs, repeated spaces and a trailing carriage return never
    // reach a word.
    explicit Words(std::string_view line) {
        std::istringstream in{std::string(line)};
        for (std::string w; in >> w;) words_.push_back(w);
    }
    bool empty() const { return next_ >= words_.size(); }
    std::string_view peek() const { return empty() ? std::string_view{} : std::string_view(words_[next_]); }
    // Takes the next word and moves past it. `what` names the expected item in the error, so the
    // order of these calls in parseLine is the grammar of a line.
    std::string word(const char* what) {
        if (empty()) throw LineError(std::string("missing ") + what);
        return words_[next_++];
    }
    // Everything left, joined by single spaces (key names such as "Left Shift").
    std::string rest(const char* what) {
        // The first word is required, so an empty name is an error. Since the words were already
        // split, "Left   Shift" comes out with a single space.
        std::string out = word(what);
        while (!empty()) out += " " + words_[next_++];
        return out;
    }
    // A finite number within ±limit ("inf" and "nan" read as numbers but mean nothing here).
    float number(const char* what, float limit = MaxCoordinate) {
        const std::string w = word(what);
        float v = 0.0f;
        if (!engine::parseFloatText(w, v)) throw LineError(std::string(what) + ": not a number: " + w);
        // The isfinite test is needed for NaN: a comparison with NaN is false, so the range test
        // alone would let it through.
        if (!std::isfinite(v) || std::fabs(v) > limit)
            throw LineError(std::string(what) + ": " + w + " is outside -" + limitText(limit) + " to " +
                            limitText(limit));
        return v;
    }
    // A whole number from `low` to `high`.
    std::int64_t integer(const char* what, std::int64_t low, std::int64_t high) {
        // Both ends of the range are allowed. The one-argument overload has already rejected text
        // that is no number or doesn't fit 64 bits.
        const std::int64_t v = integer(what);
        if (v < low || v > high)
            throw LineError(std::string(what) + ": " + std::to_string(v) + " is outside " +
                            std::to_string(low) + " to " + std::to_string(high));
        return v;
    }
    std::int64_t integer(const char* what) {
        const std::string w = word(what);
        std::int64_t v = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // from_chars stops quietly at the first character it can't use: "12x" gives 12 with `end`
        // at the x, so the whole word must have been consumed. A value too large for 64 bits sets
        // `ec` instead.
        if (ec != std::errc{} || end != w.data() + w.size())
            throw LineError(std::string(what) + ": not a whole number: " + w);
        return v;
    }
    bool downOrUp() {
        const std::string w = word("down or up");
        if (w != "down" && w != "up") throw LineError("expected down or up, got " + w);
        return w == "down";
    }
    void end() {
        if (!empty()) throw LineError("unexpected " + words_[next_]);
    }

private:
    std::vector<std::string> words_;
    std::size_t next_ = 0;
};

using Kind = InputReplay::Event::Kind;

// stat follows symbolic links, so a link is judged by its target. Any failure to query the file
// counts as not plain.
bool isPlainFile(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    struct statfs fsInfo {};
    if (::statfs(file.c_str(), &fsInfo) != 0) return false;
    constexpr long ProcFs = 0x9fa0, SysFs = 0x62656572, DebugFs = 0x64626720;
    const long type = static_cast<long>(fsInfo.f_type);
    return type != ProcFs && type != SysFs && type != DebugFs;
}

// "X Y" in pixels, or "screen X Y" in fractions of the screen.
void readPosition(Words& w, InputReplay::Event& e) {
    // Only peeks, because without the keyword this word is already the x coordinate and number()
    // has to read it.
    if (w.peek() == "screen") {
        w.word("screen");
        e.fraction = true;
    }
    e.position.x = w.number("x");
    e.position.y = w.number("y");
}

// Builds one event from a line whose comment has been cut off: the frame, the event name, then the
// arguments that event takes. Throws LineError at the first fault. "12 press 0 screen 0.5 0.25"
// gives frame 12, finger 0 and a position flagged as a fraction, which apply() turns into pixels.
InputReplay::Event parseLine(std::string_view line) {
    Words w(line);
    InputReplay::Event e;
    e.frame = w.integer("frame");
    if (e.frame < 0) throw LineError("frame must not be negative");
    const std::string what = w.word("event");
    if (what == "press" || what == "move") {
        e.kind = what == "press" ? Kind::Press : Kind::Move;
        e.finger = static_cast<int>(w.integer("finger", 0, MaxFinger));
        readPosition(w, e);
    } else if (what == "release") {
        e.kind = Kind::Release;
        e.finger = static_cast<int>(w.integer("finger", 0, MaxFinger));
    } else if (what == "cancel") {
        e.kind = Kind::Cancel;
    } else if (what == "key") {
        e.kind = Kind::Key;
        e.down = w.downOrUp();
        // Key names may contain spaces, so the name takes the rest of the line and down or up has
        // to come before it. The "button" event has the opposite order, name first.
        const std::string name = w.rest("key name");
        e.key = SDL_GetScancodeFromName(name.c_str());
        if (e.key == SDL_SCANCODE_UNKNOWN) throw LineError("unknown key \"" + name + "\"");
    } else if (what == "pad") {
        e.kind = Kind::PadButton;
        e.down = w.downOrUp();
        const std::string name = w.word("gamepad button");
        e.padButton = SDL_GameControllerGetButtonFromString(name.c_str());
        if (e.padButton == SDL_CONTROLLER_BUTTON_INVALID)
            throw LineError("unknown gamepad button \"" + name + "\"");
    } else if (what == "axis") {
        e.kind = Kind::PadAxis;
        const std::string name = w.word("gamepad axis");
        e.padAxis = SDL_GameControllerGetAxisFromString(name.c_str());
        if (e.padAxis == SDL_CONTROLLER_AXIS_INVALID)
            throw LineError("unknown gamepad axis \"" + name + "\"");
        // The tighter limit matches the range InputMapping::setAxis expects, so 1.5 is an error
        // here, not clamped.
        e.value.x = w.number("axis value", 1.0f);
    } else if (what == "accel") {
        e.kind = Kind::Accel;
        e.value.x = w.number("x");
        e.value.y = w.number("y");
        e.value.z = w.number("z");
    } else if (what == "escape") {
        e.kind = Kind::Escape;
    } else if (what == "button") {
        e.kind = Kind::Button;
        e.button = w.word("button name");
        e.down = w.downOrUp();
    } else if (what == "mouse") {
        const std::string sub = w.word("down, up or move");
        if (sub == "move") {
            e.kind = Kind::MouseMove;
            e.position.x = w.number("dx");
            e.position.y = w.number("dy");
        } else {
            if (sub != "down" && sub != "up") throw LineError("expected down, up or move, got " + sub);
            e.kind = Kind::MouseButton;
            e.down = sub == "down";
            const std::string name = w.word("mouse button");
            const auto source = mouseNamed(name);
            // The wheel directions are names mouseNamed knows too, but they have no down or up
            // state here; turning the wheel is the separate "wheel" event with a notch count.
            if (!source || source->code == MouseWheelUp || source->code == MouseWheelDown)
                throw LineError("unknown mouse button \"" + name + "\"");
            e.mouseButton = source->code;
            // A click at a place on the screen: the real mouse's path, see clickAt.
            if (!w.empty()) {
                readPosition(w, e);
                e.atPosition = true;
            }
        }
    } else if (what == "wheel") {
        e.kind = Kind::Wheel;
        // The notch count, sign included, travels in the mouseButton field, and apply() reads it
        // back from there for Kind::Wheel.
        e.mouseButton = static_cast<int>(w.integer("notches", -MaxNotches, MaxNotches));
    } else if (what == "resize") {
        e.kind = Kind::Resize;
        // The size is kept in the float position. Whole numbers up to MaxWindowSide are exact in a
        // float, so apply() gets the same integers back.
        e.position.x = static_cast<float>(w.integer("width", 1, MaxWindowSide));
        e.position.y = static_cast<float>(w.integer("height", 1, MaxWindowSide));
    } else {
        throw LineError("unknown event \"" + what + "\"");
    }
    // Leftover words are an error, so a mistyped extra argument isn't silently ignored. A key line
    // has none left, as rest() took them all.
    if (e.kind != Kind::Key) w.end();
    return e;
}

// A mouse button at a screen position goes where the window sends a real one: to the desktop controls while
// mouse flight holds the cursor (or a rebinding waits for a button, or it is a release), and as the
// left button to the mouse's finger while the cursor is free.
void clickAt(const InputReplay::Event& e, Vector2 at, Input& input, InputMapping* mapping) {
    const bool captured = mapping && mapping->mouseCaptured();
    // Releases go to the mapping even with the cursor free, so a button pressed while it was
    // captured doesn't stay held. With the cursor free, a left button event can reach both the
    // mapping and the finger below.
    if (mapping && (captured || mapping->capturing() || !e.down))
        mapping->setMouseButton(e.mouseButton, e.down);
    if (captured || e.mouseButton != SDL_BUTTON_LEFT) return;
    if (e.down) {
        input.press(SdlInput::MouseFinger, at);
    } else if (input.fingerDown(SdlInput::MouseFinger)) {
        // Moves the finger first so that it lifts where the button was released, not where it was
        // pressed. The fingerDown test drops a release that has no press before it.
        input.move(SdlInput::MouseFinger, at);
        input.release(SdlInput::MouseFinger);
    }
}

} // namespace

// Returns the events in file order, or nullopt with `error` set at the first bad line. Text with
// no events gives a valid, empty replay.
std::optional<InputReplay> InputReplay::parse(std::string_view text, std::string& error,
                                              std::string_view source) {
    InputReplay replay;
    int lineNumber = 0;
    std::size_t start = 0;
    // `start` ends up one past the size after the last line, which stops the loop. For "a\nb"
    // (size 3) it goes 0, 2, 4; with a final newline there is one more pass over an empty line,
    // which is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Cuts at the first # wherever it stands, so no name in a script can contain one. Blank
        // and comment lines still count toward the line number.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        try {
            Event e = parseLine(line);
            // Comparing with the last event is enough to keep the whole list sorted, which apply()
            // relies on to stop at the first later frame. Equal frames are fine and keep their
            // file order.
            if (!replay.events_.empty() && e.frame < replay.events_.back().frame)
                throw LineError("frame " + std::to_string(e.frame) + " comes after frame " +
                                std::to_string(replay.events_.back().frame));
            replay.events_.push_back(std::move(e));
        } catch (const LineError& ex) {
            error = std::string(source) + ":" + std::to_string(lineNumber) + ": " + ex.what();
            return std::nullopt;
        }
    }
    return replay;
}

// Checks the kind of file before opening it, since opening or reading a pipe could block. A file
// that doesn't exist passes the checks and fails at the open. Returns nullopt with `error` set on
// any failure.
std::optional<InputReplay> InputReplay::load(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        error = file.string() + ": is a directory, not a replay file";
        return std::nullopt;
    }
    // Devices and pipes could be read without end; the kernel's own files (/proc, /sys) say they are regular
    // but are views of live state (/proc/self/mem is the game's memory).
    if (fs::exists(file, ec) && !isPlainFile(file)) {
        error = file.string() + ": is not a regular file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the file";
        return std::nullopt;
    }
    // One byte more than allowed, so an oversized file shows itself by filling the buffer, while
    // memory use stays bounded whatever the file's size.
    std::string text(MaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer leaves the stream in a failed state, which is the normal case
    // here; gcount() still tells how many bytes arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MaxFileBytes) {
        error = file.string() + ": the file is larger than " + std::to_string(MaxFileBytes) + " bytes";
        return std::nullopt;
    }
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return parse(text, error, file.string());
}

// Delivers every event due up to and including `frame`. If the last call was for frame 4 and this
// one is for 7, the events of 5, 6 and 7 all go out now, in order. Without a mapping, the key,
// gamepad, mouse motion and wheel events are dropped but still passed over.
void InputReplay::apply(std::int64_t frame, Input& input, InputMapping* mapping,
                        const std::function<void(int, int)>& resize) {
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const Event& e = events_[next_];
        // Fractions are resolved at playback, so one script fits several screen sizes: 0.5 0.25 on
        // an 800 by 600 screen is the pixel 400, 150.
        const Vector2 at = e.fraction ? Vector2::scale(e.position, screen) : e.position;
        switch (e.kind) {
        case Kind::Press: input.press(e.finger, at); break;
        case Kind::Move: input.move(e.finger, at); break;
        case Kind::Release: input.release(e.finger); break;
        case Kind::Cancel: input.cancelAll(); break;
        case Kind::Key:
            if (mapping) mapping->setKey(e.key, e.down);
            break;
        case Kind::PadButton:
            if (mapping) mapping->setButton(e.padButton, e.down);
            break;
        case Kind::PadAxis:
            if (mapping) mapping->setAxis(e.padAxis, e.value.x);
            break;
        case Kind::Accel: input.setAcceleration(e.value); break;
        case Kind::Escape: input.pressEscape(); break;
        case Kind::Button: input.buttonEvent(e.button, e.down); break;
        case Kind::MouseButton:
            // Only a click with a position can become a touch; without one, the button goes to the
            // mapping alone.
            if (e.atPosition)
                clickAt(e, at, input, mapping);
            else if (mapping)
                mapping->setMouseButton(e.mouseButton, e.down);
            break;
        case Kind::MouseMove:
            if (mapping) mapping->mouseMotion(e.position.x, e.position.y);
            break;
        case Kind::Wheel:
            if (mapping) mapping->wheel(e.mouseButton);
            break;
        case Kind::Resize: {
            const int w = static_cast<int>(e.position.x), h = static_cast<int>(e.position.y);
            // The caller's function replaces Screen::setSize entirely, so when one is given it is
            // responsible for the new size.
            if (resize)
                resize(w, h);
            else
                Screen::setSize(w, h);
            break;
        }
        }
    }
}

} // namespace engine
