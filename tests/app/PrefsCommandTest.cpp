/*
 * Drives the prefs command against an in-memory store through one helper that captures exit status
 * and both streams, checking first a full cycle of valid commands, then that malformed ones are
 * refused without touching the store.
 */
#include "app/PrefsCommand.h"

#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Run {
    int status;
    std::string out;
    std::string err;
};

// Fresh streams for each call, so the returned text belongs to that command alone.
Run run(engine::PrefStore& store, std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = app::runPrefsCommand(store, args, out, err);
    return {status, out.str(), err.str()};
}

TEST(PrefsCommand, SetGetListDeleteReset) {
    auto store = engine::PrefStore::inMemory();
    EXPECT_EQ(run(store, {"set", "Coins", "int", "1200"}).status, 0);
    EXPECT_EQ(run(store, {"set", "Sensivity", "float", "0.85"}).status, 0);
    EXPECT_EQ(run(store, {"set", "WeeksRewardList", "string", "a b"}).status, 0);
    EXPECT_EQ(store.getInt("Coins"), 1200);
    EXPECT_EQ(store.getFloat("Sensivity"), 0.85f);

    EXPECT_EQ(run(store, {"get", "Coins"}).out, "1200\n");
    // 0.85 has no exact float: the nearest is about 0.8500000238, which nine significant digits
    // show as 0.850000024.
    EXPECT_EQ(run(store, {"get", "Sensivity"}).out, "0.850000024\n");
    EXPECT_EQ(run(store, {"list"}).out,
              "Coins\tint\t1200\nSensivity\tfloat\t0.850000024\nWeeksRewardList\tstring\ta b\n");

    EXPECT_EQ(run(store, {"delete", "Coins"}).status, 0);
    EXPECT_FALSE(store.has("Coins"));
    // A missing key gives 1, unlike the 2 that malformed arguments give.
    EXPECT_EQ(run(store, {"get", "Coins"}).status, 1);

    EXPECT_EQ(run(store, {"reset"}).status, 0);
    EXPECT_EQ(run(store, {"list"}).out, "");
}

TEST(PrefsCommand, BadArgumentsChangeNothing) {
    auto store = engine::PrefStore::inMemory();
    store.setInt("Coins", 5);
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frobnicate"},
        {"get"},
        {"set", "Coins", "int"},
        {"set", "Coins", "int", "12.5"},
        {"set", "Coins", "int", "99999999999"},
        {"set", "Coins", "float", "lots"},
        {"set", "Coins", "double", "1"},
        {"set", "", "int", "1"},
        {"reset", "now"},
    };
    for (const auto& args : bad) {
        auto r = run(store, args);
        // The empty case has no args[0] to name.
        EXPECT_EQ(r.status, 2) << (args.empty() ? "(none)" : args[0]);
        EXPECT_FALSE(r.err.empty());
    }
    // Catches a partial effect, such as 12 stored from "12.5" or a reset done despite its extra
    // word.
    EXPECT_EQ(store.getInt("Coins"), 5);
}

} // namespace
