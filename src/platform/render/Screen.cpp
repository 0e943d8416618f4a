#include "platform/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int screenWidth = Screen::DefaultWidth;
int screenHeight = Screen::DefaultHeight;
} // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::setSize(int w, int h) {
    screenWidth = std::max(1, w);
    screenHeight = std::max(1, h);
}

} // namespace engine
