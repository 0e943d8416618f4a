/*
 * Runs the data fuzzer once in a temporary folder named after the process id, prints the totals
 * and reports each finding as its own test failure. Seed and input count can be set from the
 * environment, so a finding is reproduced by running again with the seed in its message.
 */
#include "DataFuzz.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::uint64_t fromEnv(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    // Unset and empty variables both give the fallback, but text that does not start with a number
    // reads as 0.
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

// A short run with a fixed seed in every test run; scripts/fuzz-data runs it longer with other seeds
// (VOLANTIS_FUZZ_RUNS, VOLANTIS_FUZZ_SEED).
TEST(DataFuzz, MutatedDataFilesLoadOrFailWithOneDataError) {
    const std::uint64_t seed = fromEnv("VOLANTIS_FUZZ_SEED", 20261224);
    const int runs = static_cast<int>(fromEnv("VOLANTIS_FUZZ_RUNS", 300));
    const fs::path work = fs::temp_directory_path() / ("volantis-fuzz-" + std::to_string(getpid()));
    // Process ids are reused, so an earlier run's folder may still be here, and the fuzzer needs
    // an empty one.
    fs::remove_all(work);
    fs::create_directories(work);
    const fuzz::Report r = fuzz::run(VOLANTIS_SOURCE_DATA_DIR, work, seed, runs);
    std::cout << "fuzz: seed " << seed << ": " << r.tried << " mutated inputs, " << r.loaded
              << " loaded and ran, " << r.dataErrors << " data errors, " << r.wakeErrors << " wake errors, "
              << r.findings.size() << " findings; slowest input " << r.slowestInput << " (" << r.slowestFile
              << ") " << r.slowestSeconds << " s\n";
    EXPECT_EQ(r.tried, runs);
    EXPECT_GT(r.dataErrors, 0) << "the mutations reach the loader's checks";
    EXPECT_GT(r.loaded, 0) << "some mutations still load, so the run reaches past the parser";
    for (const fuzz::Finding& f : r.findings)
        ADD_FAILURE() << f.file << " input " << f.input << " (seed " << seed << "): " << f.what
                      << "; kept in " << f.saved;
    if (r.findings.empty()) fs::remove_all(work);
}

} // namespace
