#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class PrefStore;
}

namespace app {

// `volantis prefs list | get KEY | set KEY int|float|string VALUE | delete KEY | reset` on an open profile.
// Returns the exit status: 0 done, 1 key not found or a change that did not reach the file (one line on
// `err`), 2 bad arguments.
int runPrefsCommand(engine::PrefStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

} // namespace app
