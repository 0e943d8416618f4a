#pragma once

// A seeded mutation fuzzer over the scene and template files of data/: each mutated file goes through the
// loader in a copy of the data folder, and what loads is woken and run for a few frames. Every input must
// either load or fail with one data error line; anything else (another exception, a crash or a hang under
// the sanitizers) is a finding.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz {

struct Finding {
    std::string file;    // the data file that was mutated
    std::uint64_t input; // its number in the run, to reproduce it with the same seed
    std::string what;
    std::filesystem::path saved; // the mutated text, kept for a look
};

struct Report {
    int tried = 0;
    int loaded = 0;     // loaded, woke and ran
    int dataErrors = 0; // refused with a data error
    int wakeErrors = 0; // loaded, then a component's awake failed (reported in one line)
    std::vector<Finding> findings;
    // The input that took longest (a field without a range shows here as minutes), for the log only.
    double slowestSeconds = 0.0;
    std::string slowestFile;
    std::uint64_t slowestInput = 0;
};

// `runs` mutated inputs from `seed`, cycling over the files; `work` is an empty folder for the data copy.
Report run(const std::filesystem::path& dataRoot, const std::filesystem::path& work, std::uint64_t seed,
           int runs);

} // namespace fuzz
