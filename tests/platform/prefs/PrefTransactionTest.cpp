/*
 * Checks that grouped changes to a preference store reach its file whole or not at all, and how a
 * second opener of the same profile is treated. Changes show in the open store at once, and the
 * scope of a transaction object decides whether they are kept or undone. Several tests therefore
 * close one store by ending its block and open another to see what was saved. Kills and rival
 * openers need real processes, so children are forked, end by a signal or _exit, and are waited
 * for before the results are judged.
 */
#include "platform/prefs/PrefStore.h"

#include "TestFiles.h"
#include "app/PrefsCommand.h"
#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <sstream>
#include <stdexcept>

namespace {

using engine::PrefStore;
using testing::HasSubstr;

class PrefTransaction : public testfiles::TempDirTest {
protected:
    std::filesystem::path file() const { return dir_ / "profile.sqlite3"; }
};

// A purchase: 200 coins for one armour level, four keys in one transaction.
void buyArmour(PrefStore& s) {
    // The transaction ends with the function's scope, after the last of the four writes. A key not
    // yet set reads as 0, so HP goes from 0 to 15.
    PrefStore::Transaction tx(s);
    s.setInt("Coins", s.getInt("Coins") - 200);
    s.setInt("HP", s.getInt("HP") + 15);
    s.setInt("LevelArmor", s.getInt("LevelArmor") + 1);
    s.setInt("PriceCoin", s.getInt("PriceCoin") + 150);
}

TEST_F(PrefTransaction, ChangesShowAtOnceAndReachTheFileTogether) {
    {
        PrefStore s(file());
        s.setInt("Coins", 1000);
        s.setInt("PriceCoin", 200);
        buyArmour(s);
        EXPECT_EQ(s.getInt("Coins"), 800);
        EXPECT_TRUE(s.saving());
    }
    // The first store is gone by now, so these values come from the file: 1000 - 200 = 800 and 200
    // + 150 = 350.
    PrefStore again(file());
    EXPECT_EQ(again.getInt("Coins"), 800);
    EXPECT_EQ(again.getInt("HP"), 15);
    EXPECT_EQ(again.getInt("LevelArmor"), 1);
    EXPECT_EQ(again.getInt("PriceCoin"), 350);
}

TEST_F(PrefTransaction, CancelAndExceptionsPutEverythingBack) {
    PrefStore s(file());
    s.setInt("Coins", 1000);
    s.setString("Name", "Kite");
    {
        PrefStore::Transaction tx(s);
        // One key changed, one added and one deleted, since undoing each asks for something
        // different: the old value, no key, the lost key.
        s.setInt("Coins", 1);
        s.setInt("New", 5);
        s.deleteKey("Name");
        tx.cancel();
    }
    EXPECT_EQ(s.getInt("Coins"), 1000);
    EXPECT_FALSE(s.has("New"));
    EXPECT_EQ(s.getString("Name"), "Kite");
    try {
        PrefStore::Transaction outer(s);
        s.setInt("Coins", 2);
        {
            // The inner transaction ends normally, but its changes still belong to the outer one.
            // The exception ends that one by unwinding, so deleteAll() and Other are undone along
            // with Coins.
            PrefStore::Transaction inner(s);
            s.deleteAll();
            s.setInt("Other", 3);
        }
        throw std::runtime_error("failed half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(s.getInt("Coins"), 1000);
    EXPECT_EQ(s.getString("Name"), "Kite");
    EXPECT_FALSE(s.has("Other"));
}

// Killed in the middle of a purchase, at every point, the profile holds the purchase whole or not at all.
TEST_F(PrefTransaction, AKillAnywhereInAPurchaseLeavesItWholeOrUndone) {
    {
        // Closed before the first fork, or each child would find the profile in use and inherit an
        // open database connection.
        PrefStore s(file());
        s.setInt("Coins", 100000);
        s.setInt("PriceCoin", 200);
    }
    // Step k: killed after k of the purchase's writes (4 = all of them, before the transaction ends).
    for (int step = 0; step <= 5; ++step) {
        SCOPED_TRACE(step);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PrefStore s(file());
            {
                PrefStore::Transaction tx(s);
                const char* keys[] = {"Coins", "HP", "LevelArmor", "PriceCoin"};
                const int deltas[] = {-200, 15, 1, 150};
                for (int i = 0; i < 4; ++i) {
                    // SIGKILL cannot be caught, so no destructor runs. At step 2, Coins and HP are
                    // already changed in the store while LevelArmor and PriceCoin are not.
                    if (i == step) std::raise(SIGKILL);
                    s.setInt(keys[i], s.getInt(keys[i]) + deltas[i]);
                }
                if (step == 4) std::raise(SIGKILL);
            }
            // The store is still open here, so the purchase must be in the file without help from
            // the store's destructor.
            std::raise(SIGKILL); // step 5: just after the transaction ended
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        PrefStore s(file());
        // The coins decide whether the purchase counts as made; the other three keys must then
        // agree with them, both ways.
        const bool paid = s.getInt("Coins") < 100000;
        EXPECT_EQ(s.getInt("HP") == 15, paid);
        EXPECT_EQ(s.getInt("LevelArmor") == 1, paid);
        EXPECT_EQ(s.getInt("PriceCoin") == 350, paid);
        EXPECT_EQ(paid, step == 5) << "only a finished transaction reaches the file";
        if (paid) {
            EXPECT_EQ(s.getInt("Coins"), 99800);
            s.setInt("Coins", 100000);
            s.setInt("HP", 0);
            s.setInt("LevelArmor", 0);
            s.setInt("PriceCoin", 200);
        }
    }
}

// One process writes a profile; a second store on it, in this process or another, reads and saves nothing.
TEST_F(PrefTransaction, ASecondOpenerReadsButCannotWrite) {
    PrefStore owner(file());
    owner.setInt("Coins", 500);
    {
        engine::LogCapture log;
        PrefStore second(file());
        EXPECT_TRUE(second.inUseElsewhere());
        EXPECT_FALSE(second.saving());
        EXPECT_THAT(second.saveProblem(), HasSubstr("in use"));
        EXPECT_EQ(second.getInt("Coins"), 500) << "it reads what the owner wrote";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], HasSubstr("in use by another running copy of the game"));
        // Not saved: the owner still reads 500 below.
        second.setInt("Coins", 1);
        std::ostringstream out, err;
        EXPECT_EQ(app::runPrefsCommand(second, {"set", "Coins", "int", "9"}, out, err), 1);
        EXPECT_THAT(err.str(), HasSubstr("in use"));
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrefStore other(file());
        other.setInt("Coins", 3);
        // Exit code 0 means the child found the profile in use and still sees its own unsaved 3.
        // _exit also skips the destructor of the owner copied in by the fork.
        _exit(other.inUseElsewhere() && other.getInt("Coins") == 3 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(owner.getInt("Coins"), 500);
    owner.setInt("Coins", 600);
    EXPECT_TRUE(owner.saving());
}

// Two first starts at once on a new profile: exactly one creates and owns it, neither fails.
TEST_F(PrefTransaction, TwoFirstStartsAtOnceBothOpen) {
    for (int round = 0; round < 20; ++round) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        pid_t children[2];
        for (pid_t& child : children) {
            child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                try {
                    PrefStore s(file());
                    s.setInt("Started", 1);
                    // 0 stands for an owner, 2 for a start that found the profile in use, 1 for a
                    // failed one.
                    _exit(s.inUseElsewhere() ? 2 : 0);
                } catch (...) {
                    _exit(1);
                }
            }
        }
        int owners = 0;
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_NE(WEXITSTATUS(status), 1) << "round " << round;
            owners += WEXITSTATUS(status) == 0;
        }
        // One child may finish before the other opens, and then both own the profile in turn, so
        // two owners are accepted.
        EXPECT_GE(owners, 1);
        PrefStore s(file());
        EXPECT_EQ(s.getInt("Started"), 1);
    }
}

TEST_F(PrefTransaction, IntegersAre64BitAndReadSaturatedAs32) {
    {
        PrefStore s(file());
        // The low 32 bits of 2^40 are all zero, so cutting it down to an int would give 0;
        // getInt() gives the nearest int instead.
        s.setInt64("Coins", std::int64_t{1} << 40);
        s.setInt64("Debt", -(std::int64_t{1} << 40));
    }
    PrefStore s(file());
    EXPECT_EQ(s.getInt64("Coins"), std::int64_t{1} << 40);
    EXPECT_EQ(s.getInt("Coins"), INT_MAX);
    EXPECT_EQ(s.getInt("Debt"), INT_MIN);
}

} // namespace
