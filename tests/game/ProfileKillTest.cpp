// The game killed at every single write to the profile file during a purchase, a reward and a level-up: each
// time the profile reopens readable, with what was paid and what was granted both there or both absent.
#include "TestFiles.h"
#include "app/Game.h"
#include "game/rewards/RewardsSceneSupport.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Services.h"
#include "platform/time/ZoneGuard.h"
#include "profile/ProfileKeys.h"
#include "progression/Talents.h"
#include "progression/Upgrades.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/Gift.h"
#include "rewards/SavedCalendar.h"
#include "rewards/TimedReward.h"
#include "stage/LevelProgress.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

namespace keys = profile::keys;
using engine::PrefStore;

// What a profile holds of these keys, missing ones as 0.
int total(const PrefStore& s, std::initializer_list<std::string_view> keys) {
    int sum = 0;
    for (std::string_view k : keys) sum += s.getInt(k);
    return sum;
}

// A SQLite file layer over the default one that kills the process at its Nth write (a write, a truncation
// or a sync of any file: the profile, its log or its index).
namespace killer {

// Writes still allowed before the kill, taken down by one at each write point. With 2, two writes
// go through and the third kills.
int writesLeft = -1; // -1: never
// The default layer that does the real work. install() looks it up before registering the killer
// as the default; looked up afterwards it would be the killer itself, and xOpen would call itself
// without end.
sqlite3_vfs* base = nullptr;
// Static because SQLite keeps the pointer it is given at registration and does not copy the
// struct.
sqlite3_vfs vfs;
sqlite3_io_methods methods;

// SQLite allocates szOsFile bytes for each file and passes them around as a sqlite3_file*, so
// `own` has to stay the first member for the casts to hold. `real` is a separate block owned by
// this struct: xOpen allocates it, and xClose or a failed xOpen frees it.
struct File {
    sqlite3_file own;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// The signal is raised before the call is forwarded, so the fatal write never reaches the file
// while the ones before it do. SIGKILL cannot be caught: no destructor, rollback or close gets to
// tidy the profile up. At -1 the first test fails and the counter is left alone.
void writePoint() {
    if (writesLeft >= 0 && writesLeft-- == 0) std::raise(SIGKILL);
}

// The underlying file is closed first and its block freed after, so the result code has to be kept
// in between. A null pMethods means the base layer has nothing to close.
int xClose(sqlite3_file* f) {
    const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    sqlite3_free(real(f));
    return rc;
}
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return real(f)->pMethods->xRead(real(f), b, n, o);
}
// The kill falls between whole calls, so one xWrite is either forwarded completely or not at all.
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    writePoint();
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    writePoint();
    return real(f)->pMethods->xTruncate(real(f), size);
}
// A sync counts as a write point too. Killing a process does not lose what it already handed to
// the operating system, so the parent still sees each earlier write, synced or not.
int xSync(sqlite3_file* f, int flags) {
    writePoint();
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
// Mapping shared memory is not counted: SQLite stores into the mapped pages directly, without a
// call that passes through here.
int xShmMap(sqlite3_file* f, int i, int sz, int e, void volatile** p) {
    return real(f)->pMethods->xShmMap(real(f), i, sz, e, p);
}
int xShmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    return real(f)->pMethods->xFetch(real(f), o, n, p);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

// The base layer gets its own pointer and the name exactly as SQLite passed it, since the default
// layers may keep that pointer and read parameters stored behind it.
int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    // SQLite calls xClose after a failed open only if pMethods is set. Null here means both error
    // returns below must free what they allocated themselves.
    file->own.pMethods = nullptr;
    file->real = static_cast<sqlite3_file*>(sqlite3_malloc(base->szOsFile));
    if (!file->real) return SQLITE_NOMEM;
    // Zeroed so that real->pMethods is null unless the base layer sets it, which is what xClose
    // tests.
    std::memset(file->real, 0, static_cast<std::size_t>(base->szOsFile));
    const int rc = base->xOpen(base, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(file->real);
        return rc;
    }
    // Set only once the real file is open, because from here on SQLite routes calls for this file
    // through the table and will call xClose.
    file->own.pMethods = &methods;
    return SQLITE_OK;
}

// From now on this process dies at its `n`th write (0 = the first).
void install(int n) {
    writesLeft = n;
    base = sqlite3_vfs_find(nullptr);
    // Copying the base layer keeps its other entries, such as deleting files, resolving paths and
    // reading the clock. Those run unchanged and are not write points.
    vfs = *base;
    vfs.zName = "killer";
    // SQLite reserves this many bytes per file, so it must be the size of the wrapper and not that
    // of the base layer's file.
    vfs.szOsFile = static_cast<int>(sizeof(File));
    vfs.xOpen = xOpen;
    // Version 3 tells SQLite that the shared memory calls (version 2) and the fetch calls (version
    // 3) are present; write-ahead logging needs the former. The entries are positional and must
    // follow the order of sqlite3_io_methods.
    methods = {3,
               xClose,
               xRead,
               xWrite,
               xTruncate,
               xSync,
               xFileSize,
               xLock,
               xUnlock,
               xCheckReservedLock,
               xFileControl,
               xSectorSize,
               xDeviceCharacteristics,
               xShmMap,
               xShmLock,
               xShmBarrier,
               xShmUnmap,
               xFetch,
               xUnfetch};
    // The 1 makes this the default layer, so a connection opened later without naming a layer goes
    // through it. Connections that are already open keep the old one.
    sqlite3_vfs_register(&vfs, 1);
}

} // namespace killer

class ProfileKill : public testfiles::TempDirTest {
protected:
    std::filesystem::path file() const { return dir_ / "profile.sqlite3"; }

    // Runs `action` on the profile in a child process killed at its 0th, 1st, 2nd ... write, checking the
    // profile after each with `check`, until a child finishes without being killed. Returns the number of
    // write points.
    int killAtEveryWrite(const std::function<void(PrefStore&)>& prepare,
                         const std::function<void(PrefStore&)>& action,
                         const std::function<void(const PrefStore&, bool last)>& check) {
        // An action with 5 write points is killed for n = 0 to 4 and finishes at n = 5, which is
        // returned. The writes of opening and closing the store in the child count as well. The
        // bound of 400 stops an action that would never finish.
        for (int n = 0; n < 400; ++n) {
            // Each round starts from an empty directory, so no log left by the last killed child
            // leaks in and the nth write falls at the same place in the same sequence.
            std::filesystem::remove_all(dir_);
            std::filesystem::create_directories(dir_);
            {
                // The block closes the store before the fork, since a SQLite connection must not
                // be carried into a child process.
                PrefStore s(file());
                prepare(s);
            }
            const pid_t child = fork();
            if (child < 0) {
                ADD_FAILURE() << "fork";
                return n;
            }
            if (child == 0) {
                // Done in the child only, so the parent's counter and default layer stay untouched
                // and its own opens are never killed. It comes before the store opens so that the
                // opening writes are counted.
                killer::install(n);
                {
                    // Closed by its block, because _exit runs no destructors and the writes made
                    // on closing have to be killable too.
                    PrefStore s(file());
                    action(s);
                }
                // _exit rather than exit, so the child does not run the exit handlers or flush the
                // output buffers it inherited from the test runner. A failed expectation in the
                // child dies with it, which is why the checks belong in `check`.
                _exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            // Only a clean exit or the planned SIGKILL is accepted. A crash or another exit code
            // ends the test instead of passing for a kill.
            if (!finished && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
                ADD_FAILURE() << "the child ended otherwise at write " << n;
                return n;
            }
            // Capturing starts before the store opens, so a complaint logged while SQLite recovers
            // from the killed child's files fails the test.
            engine::LogCapture log;
            PrefStore s(file());
            SCOPED_TRACE("killed at write " + std::to_string(n));
            // front() is evaluated only when the expectation fails, that is when there is at least
            // one line.
            EXPECT_TRUE(log.lines().empty()) << log.lines().front();
            check(s, finished);
            if (finished) return n;
        }
        ADD_FAILURE() << "the action never finished";
        return 0;
    }
};

// A bare scene on `store` for menu components; `add` puts them in.
void inMenu(PrefStore& store, const std::function<void(engine::Engine&, engine::SceneObject&)>& add) {
    app::registerAllTypes();
    engine::Engine engine;
    // The engine works on the caller's store through a pointer. Being local, it is destroyed on
    // return, before the caller closes the store.
    engine.setPrefs(&store);
    engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "Menu", false));
    engine::SceneObject& o = engine.activeScene().createObject("Panel");
    add(engine, o);
}

TEST_F(ProfileKill, AnUpgradeIsPaidAndGrantedOrNeither) {
    const int points = killAtEveryWrite(
        [](PrefStore& s) {
            s.setInt(keys::Coins.name(), 100000);
            s.setInt(keys::PriceCoin.name(), 200);
            s.setInt(keys::PriceDiamonds.name(), 50);
        },
        [](PrefStore& s) {
            inMenu(s, [](engine::Engine& e, engine::SceneObject& o) {
                auto& shop = o.addComponent<Upgrades>();
                e.frame(0.02f);
                shop.raiseHPcoin();
            });
        },
        [](const PrefStore& s, bool last) {
            // The balance decides which of the two states to expect, and each other key must agree
            // with it: 100000 - 200 = 99800. A third balance, such as 99600 after paying twice,
            // fails the check below.
            const bool paid = s.getInt(keys::Coins.name()) == 99800;
            if (!paid) {
                EXPECT_EQ(s.getInt(keys::Coins.name()), 100000);
            }
            EXPECT_EQ(s.getInt(keys::HP.name()), paid ? 15 : 0);
            EXPECT_EQ(s.getInt(keys::LevelArmor.name()), paid ? 1 : 0);
            EXPECT_EQ(s.getInt(keys::PriceCoin.name()), paid ? 350 : 200);
            if (last) {
                EXPECT_TRUE(paid);
            }
        });
    // If the killer layer were not in use, the very first child would finish and the count would
    // be 0. This bound proves that kills really happened.
    EXPECT_GT(points, 2);
}

TEST_F(ProfileKill, ALevelUpIsGrantedOnceWithItsBonusAndNoKillIsLost) {
    const int points = killAtEveryWrite(
        [](PrefStore& s) {
            s.setInt(keys::currentlevel.name(), 1);
            s.setInt(keys::XPkill.name(), 100);
        },
        [](PrefStore& s) {
            inMenu(s, [](engine::Engine& e, engine::SceneObject& o) {
                auto& bar = o.addComponent<LevelProgress>();
                bar.Bar = &e.activeScene().createObject("Bar", &o).addComponent<engine::Slider>();
                // 200 frames of 0.02 s give the bar 4 seconds to run its level-up.
                for (int i = 0; i < 200; ++i) e.frame(0.02f);
            });
        },
        [](const PrefStore& s, bool last) {
            const bool up = s.getInt(keys::currentlevel.name()) == 2;
            if (!up) {
                EXPECT_EQ(s.getInt(keys::currentlevel.name()), 1);
            }
            // The level takes 40 of the 100 kills and the other 60 must survive it. They are still
            // there before the level-up, so a kill in between may show neither 60 at level 1 nor
            // 100 at level 2.
            EXPECT_EQ(s.getInt(keys::XPkill.name()), up ? 60 : 100);
            EXPECT_EQ(s.getInt(keys::Larmor.name()), up ? 10 : 0);
            if (last) {
                EXPECT_TRUE(up);
            }
        });
    EXPECT_GT(points, 1);
}

// The daily reward: the credit and the calendar that records it.
TEST_F(ProfileKill, ADailyRewardIsCreditedAndRecordedOrNeither) {
    // A fixed zone keeps the 07:00 start and the 09:00 claim on the same calendar day wherever the
    // test runs.
    ZoneGuard zone("UTC");
    const int points = killAtEveryWrite(
        [](PrefStore& s) {
            RewardsScene scene(s);
            scene.start("2026-03-10T07:00:00+00:00");
            // Set after the scene has started, so the balance is 1500 whatever the start did to
            // it.
            s.setInt(keys::Coins.name(), 1500);
        },
        [](PrefStore& s) {
            RewardsScene scene(s);
            scene.start("2026-03-10T09:00:00+00:00");
            scene.manager()->ClaimDailyReward();
        },
        [](const PrefStore& s, bool last) {
            const auto calendar =
                Quillory::Rewards::SavedCalendar::parse(s.getString(keys::WeeksRewardList.name()));
            // An assertion, since the lines below dereference the calendar. It leaves only this
            // lambda, and the loop goes on to the next write.
            ASSERT_TRUE(calendar);
            const bool claimed = calendar->entries.at(0).state == 2;
            EXPECT_EQ(s.getInt(keys::Coins.name()), claimed ? 2000 : 1500);
            EXPECT_EQ(calendar->isClaimed, claimed);
            if (last) {
                EXPECT_TRUE(claimed);
            }
        });
    EXPECT_GT(points, 1);
}

// The other prizes: each is what it pays and what it grants, both saved or neither, however the process
// ends. The chest and the gift pay nothing but use up their turn; the wheel and the draw take their price.
TEST_F(ProfileKill, EveryPrizeIsPaidAndGrantedOrNeither) {
    struct Case {
        const char* name;
        std::function<void(PrefStore&)> prepare;
        std::function<void(engine::Engine&, engine::SceneObject&)> act;
        // Whether the profile shows the prize taken; then checks it holds all of it, else none of it.
        std::function<bool(const PrefStore&)> check;
    };
    const std::vector<Case> cases = {
        {"the chest", [](PrefStore&) {},
         [](engine::Engine& e, engine::SceneObject& o) {
             auto& chest = o.addComponent<TimedReward>();
             // Four hours in milliseconds, 14400000, which a float still holds exactly.
             chest.msToWait = 4 * 3600 * 1000.0f;
             e.frame(0.02f);
             chest.Gift();
         },
         [](const PrefStore& s) {
             // The presence of the key marks the chest as opened, not its value.
             const bool opened = s.has(keys::LastChestOpen.name());
             // Each comparison adds 0 or 1, so exactly one balance may hold its prize. The sum
             // below catches extras this misses: 2500 coins with 1 stray diamond count as one
             // prize here but total 2501.
             const int prizes = (s.getInt(keys::Coins.name()) == 2500) +
                                (s.getInt(keys::RedDiamonds.name()) == 5) +
                                (s.getInt(keys::Diamonds.name()) == 50);
             EXPECT_EQ(prizes, opened ? 1 : 0);
             const int all = total(s, {"Coins", "RedDiamonds", "Diamonds"});
             EXPECT_TRUE(opened ? all == 2500 || all == 5 || all == 50 : all == 0)
                 << all << ": one prize only";
             return opened;
         }},
        {"a wheel spin, quit while the wheel turns",
         [](PrefStore& s) { s.setInt(keys::RedDiamonds.name(), 10); },
         [](engine::Engine& e, engine::SceneObject& o) {
             auto& wheel = o.addComponent<FortuneWheelManager>();
             e.frame(0.02f);
             // One draw first: the engine's seed would land on one red diamond, which pays back the spin's
             // price and leaves no trace to check.
             e.random().rangeInclusive(0, 11);
             wheel.TurnWheel();
             // Only 0.4 seconds, so the process quits mid-turn and the finished run proves that
             // the prize is saved without waiting for the wheel to stop.
             for (int i = 0; i < 20; ++i) e.frame(0.02f);
         },
         [](const PrefStore& s) {
             const int red = s.getInt(keys::RedDiamonds.name());
             const int coins = s.getInt(keys::Coins.name()), diamonds = s.getInt(keys::Diamonds.name());
             const bool spun = red != 10 || coins != 0 || diamonds != 0;
             if (spun) {
                 // The spin costs 1, leaving 9; more than 9 means that red diamonds were the
                 // prize.
                 EXPECT_GE(red, 9) << "paid once";
                 EXPECT_EQ((coins > 0) + (diamonds > 0) + (red > 9), 1) << "and one prize granted";
             }
             return spun;
         }},
        {"a talent draw, quit while the picks flash",
         [](PrefStore& s) {
             s.setInt(keys::Coins.name(), 100000);
             s.setInt(keys::TPC.name(), 3000);
             s.setInt(keys::TPD.name(), 250);
         },
         [](engine::Engine& e, engine::SceneObject& o) {
             auto& talents = o.addComponent<Talents>();
             e.frame(0.02f);
             talents.BuyCoins();
             for (int i = 0; i < 10; ++i) e.frame(0.02f);
         },
         [](const PrefStore& s) {
             // 100000 less the price of 3000. The draw must also raise the next price by
             // StartPriceCoin and add a single level across the seven talents.
             const bool paid = s.getInt(keys::Coins.name()) == 97000;
             if (!paid) {
                 EXPECT_EQ(s.getInt(keys::Coins.name()), 100000);
             }
             EXPECT_EQ(s.getInt(keys::TPC.name()), paid ? 3000 + Talents::StartPriceCoin : 3000);
             EXPECT_EQ(total(s, {"ASlvl", "ABlvl", "Hlvl", "Alvl", "BSlvl", "CClvl", "MRlvl"}), paid ? 1 : 0);
             return paid;
         }},
        {"a gift", [](PrefStore& s) { s.setInt(keys::Gift.name(), 1); },
         [](engine::Engine& e, engine::SceneObject& o) {
             auto& gift = o.addComponent<::Gift>();
             e.frame(0.02f);
             gift.Open1();
         },
         [](const PrefStore& s) {
             // A lost key would read as 0 too and pass for an opened gift, but then the count of
             // prizes below would fail.
             const bool opened = s.getInt(keys::Gift.name()) == 0;
             if (!opened) {
                 EXPECT_EQ(s.getInt(keys::Gift.name()), 1);
             }
             const int prizes = (s.getInt(keys::Coins.name()) == 1000) +
                                (s.getInt(keys::RedDiamonds.name()) == 2) +
                                (s.getInt(keys::Skinstars.name()) == 1);
             EXPECT_EQ(prizes, opened ? 1 : 0);
             const int all = total(s, {"Coins", "RedDiamonds", "Skinstars"});
             EXPECT_TRUE(opened ? all == 1000 || all == 2 || all == 1 : all == 0)
                 << all << ": one prize only";
             return opened;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int points = killAtEveryWrite(
            c.prepare, [&](PrefStore& s) { inMenu(s, c.act); },
            [&](const PrefStore& s, bool last) {
                const bool taken = c.check(s);
                if (last) {
                    EXPECT_TRUE(taken);
                }
            });
        EXPECT_GT(points, 1);
    }
}

} // namespace
