#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/core/CrashReport.h"
#include "platform/core/UserFile.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "volantis: " << parsed.error << '\n';
        return 2;
    }
    parsed.options.commandLine = "volantis";
    for (const std::string& a : args) parsed.options.commandLine += " " + a;
    engine::CrashReport::install(app::stateFolder(), VOLANTIS_VERSION, parsed.options.commandLine);
    return app::runProgram(parsed.options, std::cout, std::cerr);
}
