/*
 * Turns the arguments into options, sets up crash reporting and runs the game, whose return value
 * becomes the exit code.
 */
#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/core/CrashReport.h"
#include "platform/core/UserFile.h"
#ifdef VOLANTIS_FRAME_CALLBACKS
#include "app/WebFrameLoop.h"
#endif

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseCommandLine(args);
    // A bad command line ends here with code 2, before crash reporting is installed.
    if (!parsed.error.empty()) {
        std::cerr << "volantis: " << parsed.error << '\n';
        return 2;
    }
    // The text starts with a fixed word instead of argv[0].
    parsed.options.commandLine = "volantis";
    for (const std::string& a : args) parsed.options.commandLine += " " + a;
    engine::CrashReport::install(app::stateFolder(), VOLANTIS_VERSION, parsed.options.commandLine);
#ifdef VOLANTIS_FRAME_CALLBACKS // the browser's page: one frame per animation callback
    return app::runProgramEachFrame(parsed.options, std::cout, std::cerr);
#else
    return app::runProgram(parsed.options, std::cout, std::cerr);
#endif
}
