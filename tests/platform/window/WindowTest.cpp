// The SDL window under the offscreen video driver: sizes, events, fullscreen, failure.
#include "platform/render/GlTestSupport.h"
#include "platform/render/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A second offscreen window for a test to keep to itself (its listeners and quit flag die with it); the
// shared one stays open meanwhile so the GL driver stays loaded.
std::unique_ptr<engine::Window> ownWindow(std::string& error) {
    // When the shared window cannot open, its reason is left in error and the caller gets null.
    if (!gltest::offscreenWindow(error)) return nullptr;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowConfig config;
    config.width = 64;
    config.height = 48;
    config.hidden = true;
    auto window = engine::Window::open(config, &error);
    ::unsetenv("SDL_VIDEODRIVER");
    return window;
}

// The window is shared with other tests, so a test that changes its size or fullscreen state puts
// it back, and one that adds listeners or quits uses ownWindow instead.
class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = gltest::offscreenWindow(error);
        // A skip in SetUp also keeps the test body from running, so the tests use window_ without
        // a null check.
        if (!window_) GTEST_SKIP() << "no OpenGL context offscreen: " << error;
        window_->pollEvents(); // nothing left over from earlier tests
    }
    // SDL copies the event into its queue, so passing the address of the parameter is enough. A
    // failed ASSERT leaves only this helper, not the calling test.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event key(SDL_Keycode sym, bool repeat = false) {
        // Zeroed first, so the fields not set here hold no garbage.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }

    engine::Window* window_ = nullptr;
};

TEST_F(WindowEvents, ResizeUpdatesTheScreenAndDrawableSize) {
    const int oldWidth = window_->drawableWidth(), oldHeight = window_->drawableHeight();
    EXPECT_EQ(engine::Screen::width(), oldWidth);
    EXPECT_EQ(engine::Screen::height(), oldHeight);
    SDL_SetWindowSize(window_->sdlWindow(), 200, 150);
    // The checks follow a poll because SDL reports the resize through its event queue.
    window_->pollEvents();
    EXPECT_EQ(window_->drawableWidth(), 200);
    EXPECT_EQ(window_->drawableHeight(), 150);
    EXPECT_EQ(engine::Screen::width(), 200);
    EXPECT_EQ(engine::Screen::height(), 150);
    SDL_SetWindowSize(window_->sdlWindow(), oldWidth, oldHeight);
    window_->pollEvents();
    EXPECT_EQ(engine::Screen::width(), oldWidth);
}

TEST_F(WindowEvents, ListenersSeeEveryEventInTheOrderAdded) {
    std::string error;
    // The listeners below capture the local seen by reference, so they must not outlive this test
    // on the shared window.
    auto own = ownWindow(error);
    ASSERT_NE(own, nullptr) << error;
    std::vector<std::string> seen;
    own->onEvent([&](const SDL_Event& e) { seen.push_back("first " + std::to_string(e.key.keysym.sym)); });
    own->onEvent([&](const SDL_Event& e) { seen.push_back("second " + std::to_string(e.key.keysym.sym)); });
    push(key(SDLK_a));
    push(key(SDLK_b));
    EXPECT_TRUE(own->pollEvents());
    const std::string a = std::to_string(SDLK_a), b = std::to_string(SDLK_b);
    // Both listeners get the first event before either gets the second.
    EXPECT_EQ(seen, (std::vector<std::string>{"first " + a, "second " + a, "first " + b, "second " + b}));
    ASSERT_EQ(own->events().size(), 2u);
    EXPECT_EQ(own->events()[1].key.keysym.sym, SDLK_b);
    // The next poll starts a new list.
    own->pollEvents();
    EXPECT_TRUE(own->events().empty());
}

TEST_F(WindowEvents, F11TogglesFullscreenButNotOnKeyRepeat) {
    const bool before = window_->fullscreen();
    push(key(SDLK_F11));
    window_->pollEvents();
    EXPECT_EQ(window_->fullscreen(), !before);
    // A held key sends repeats; if they counted, this one would flip the mode back to its starting
    // value.
    push(key(SDLK_F11, true));
    window_->pollEvents();
    EXPECT_EQ(window_->fullscreen(), !before);
    window_->setFullscreen(before);
    EXPECT_EQ(window_->fullscreen(), before);
}

TEST_F(WindowEvents, QuitEventEndsTheLoop) {
    std::string error;
    auto window = ownWindow(error);
    ASSERT_NE(window, nullptr) << error;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The poll that meets the quit event already returns false, and quitRequested reports it
    // afterwards.
    EXPECT_FALSE(window->pollEvents());
    EXPECT_TRUE(window->quitRequested());
}

TEST(Window, NoWindowGivesOneLineNamingTheReason) {
    // SDL picks its video driver when video starts, so a bad name set later would not make the
    // open fail.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        GTEST_SKIP()
            << "video already runs in this process, so the driver cannot be changed; run this test alone";
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied because the setenv below may invalidate the pointer from getenv; after that, before
    // only tells whether the variable was set.
    const std::string saved = before ? before : "";
    ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string error;
    auto window = engine::Window::open({}, &error);
    // A variable that was unset is removed again, not left as an empty string.
    if (before)
        ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("cannot open a window"), std::string::npos) << error;
    EXPECT_NE(error.find("no-such-driver"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

} // namespace
