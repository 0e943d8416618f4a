#include "app/CommandLine.h"
#include "app/Game.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "volantis: " << parsed.error << '\n';
        return 2;
    }
    return app::runProgram(parsed.options, std::cout, std::cerr);
}
