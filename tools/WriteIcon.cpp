// Build-time tool: writes the game's icon as a PNG of the given size (the install puts them in the hicolor
// icon theme). Usage: volantis_write_icon SIZE FILE.png
#include "content/AppIcon.h"

#include <stb/stb_image_write.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: volantis_write_icon SIZE FILE.png\n");
        return 2;
    }
    const int size = std::stoi(argv[1]);
    const auto icon = content::drawAppIcon(size);
    if (!stbi_write_png(argv[2], icon->width, icon->height, 4, icon->rgba.data(), icon->width * 4)) {
        std::fprintf(stderr, "volantis_write_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
