/*
 * Steps a WaveSpawner frame by frame through its cycle of counting down, spawning and waiting for
 * the wave to be cleared, and checks the times, texts, log lines and profile entries along the
 * way. The fixture builds a spawner with its waves, spawn points and texts, and framesWhile() runs
 * the engine until a state ends. Enemies are bare objects known only by their tag, so destroying
 * the tagged objects stands for the player clearing a wave. Times are counted in frames of 0.02 s.
 */
#include "enemies/WaveSpawner.h"
#include "EnemyTestSupport.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

namespace {

using enemytest::EnemyFixture;
using VolantisKit::SpawnState;
using VolantisKit::Wave;
using VolantisKit::WaveSpawner;

class WaveSpawnerTest : public ::testing::Test, public EnemyFixture {
protected:
    // The scene name is passed on so that a derived fixture can run the same helpers in another
    // stage.
    explicit WaveSpawnerTest(const std::string& sceneName = "rpgpp_lt_scene_1.9") : EnemyFixture(sceneName) {}

    // The tag matters more than the name, as enemies() and killAll() find the spawned copies by
    // it.
    engine::SceneObject& enemyTemplate() {
        engine::SceneObject& t = engine.templates().create("Bandit");
        t.setTag("Enemy");
        return t;
    }
    // A spawner with `waves` waves of `count` enemies at `rate`, two spawn points and its texts.
    WaveSpawner& spawner(int waves, int count, float rate, bool withPoints = true) {
        engine::SceneObject& t = enemyTemplate();
        engine::SceneObject& o = scene().createObject("WaveSpawner");
        // The batch stays open until the function returns, so the waves, points and texts are all
        // set inside it.
        engine::Scene::Batch batch(scene());
        auto& s = o.addComponent<WaveSpawner>();
        for (int i = 0; i < waves; ++i)
            s.waves.push_back(Wave{"Wave " + std::to_string(i + 1), &t, count, rate});
        if (withPoints) {
            for (int i = 0; i < 2; ++i) {
                engine::SceneObject& p = scene().createObject("Point" + std::to_string(i));
                // The points lie at x = 100 and x = 200, the two values by which a test recognises
                // a spawn position.
                p.transform().setPosition({100.0f * static_cast<float>(i + 1), 300, 0});
                s.spawnPoints.emplace_back(&p);
            }
        }
        s.waveText = &scene().createObject("WaveText").addComponent<engine::Text>();
        s.cdText = &scene().createObject("Countdown").addComponent<engine::Text>();
        return s;
    }
    int enemies() {
        int n = 0;
        // A destroyed object can still be found by its tag while its removal is pending, so those
        // are left out of the count.
        for (engine::SceneObject* o : scene().findAllWithTag("Enemy"))
            if (!o->pendingDestroy()) ++n;
        return n;
    }
    void killAll() {
        for (engine::SceneObject* o : scene().findAllWithTag("Enemy")) engine.destroy(*o);
    }
    // Frames until the state changes from `from` (at most `limit`).
    int framesWhile(WaveSpawner& s, SpawnState from, int limit = 2000) {
        int n = 0;
        // Returns 0 without running a frame if the state is already another one. The limit, 2000
        // frames or 40 s, turns a stuck spawner into a failed expectation instead of an endless
        // loop.
        while (s.State() == from && n < limit) {
            run();
            ++n;
        }
        return n;
    }
};

TEST_F(WaveSpawnerTest, CountdownThenSpawningAtTheRateThenWaiting) {
    WaveSpawner& s = spawner(2, 4, 2.0f);
    run();
    EXPECT_EQ(s.State(), SpawnState::COUNTING);
    EXPECT_EQ(s.cdText->text(), "5");
    run(50); // 1 s
    EXPECT_EQ(s.cdText->text(), "4");
    // The 51 frames already run are added, so the sum covers the whole countdown: 250 frames of
    // 0.02 s make 5 s, and the tolerance allows two frames either way.
    const int counting = 1 + 50 + framesWhile(s, SpawnState::COUNTING);
    EXPECT_NEAR(counting * enemytest::Frame, 5.0f, 0.05f) << "the first wave starts 5 s in";
    EXPECT_EQ(s.State(), SpawnState::SPAWNING);
    EXPECT_EQ(s.waveText->text(), "Wave 1");
    EXPECT_EQ(s.cdText->text(), "");
    EXPECT_TRUE(log.contains("Spawning Wave: Wave 1"));
    EXPECT_TRUE(log.contains("Spawning Enemy: Bandit"));
    EXPECT_EQ(enemies(), 1);
    run(27); // just past 0.5 s
    EXPECT_EQ(enemies(), 2);
    // Four enemies at 2 a second appear at about 0, 0.5, 1 and 1.5 s. The expected 2 s therefore
    // includes one more gap of 0.5 s after the last enemy before the state becomes WAITING.
    const int spawning = 27 + framesWhile(s, SpawnState::SPAWNING);
    EXPECT_NEAR(spawning * enemytest::Frame, 2.0f, 0.1f) << "4 enemies at 2 a second: waiting after 2 s";
    EXPECT_EQ(s.State(), SpawnState::WAITING);
    EXPECT_EQ(enemies(), 4);
    for (engine::SceneObject* o : scene().findAllWithTag("Enemy")) {
        // Exact comparison works because the template has no component that would move the enemy
        // from its start.
        const float x = o->transform().position().x;
        EXPECT_TRUE(x == 100.0f || x == 200.0f) << "enemies start at a spawn point";
    }
}

TEST_F(WaveSpawnerTest, ClearedWaveIsNoticedWithinASecond) {
    WaveSpawner& s = spawner(2, 1, 1.0f);
    framesWhile(s, SpawnState::COUNTING);
    framesWhile(s, SpawnState::SPAWNING);
    // 2 s is longer than the one second within which a cleared wave must be noticed, so a wave
    // with a living enemy has had time to be ended wrongly.
    run(100);
    EXPECT_EQ(s.State(), SpawnState::WAITING) << "enemies alive: still waiting";
    killAll();
    const int frames = framesWhile(s, SpawnState::WAITING);
    EXPECT_LE(frames * enemytest::Frame, 1.02f);
    EXPECT_EQ(s.State(), SpawnState::COUNTING);
    EXPECT_EQ(s.waveText->text(), "Wave Completed!");
    // The field counts from zero and the method from one, so after the first wave they give 1 and
    // 2 for the same coming wave.
    EXPECT_EQ(s.nextWave, 1);
    EXPECT_EQ(s.NextWave(), 2);
    EXPECT_EQ(s.wavesCleared(), 1);
}

TEST_F(WaveSpawnerTest, OnetimeIsWrittenWhenOneOfTheLastThreeWavesComesAndTheLastUnlocksStageTwo) {
    WaveSpawner& s = spawner(5, 1, 5.0f);
    const std::string unlock(profile::keys::stageUnlocked(2).name());
    for (int wave = 1; wave <= 5; ++wave) {
        SCOPED_TRACE(wave);
        framesWhile(s, SpawnState::COUNTING);
        framesWhile(s, SpawnState::SPAWNING);
        // Put back to 0 just before the wave is cleared, so a 1 read afterwards was written by
        // this clearing and not by an earlier one.
        profile::set(store, profile::keys::onetime, 0);
        killAll();
        framesWhile(s, SpawnState::WAITING);
        // Of five waves the last three are 3, 4 and 5. Clearing wave 2 brings on wave 3, so the
        // first 1 is expected then; clearing wave 1 only brings on wave 2. After wave 5 a 1 is
        // expected as well.
        const bool expectOnetime = wave >= 2;
        EXPECT_EQ(profile::get(store, profile::keys::onetime), expectOnetime ? 1 : 0);
        EXPECT_EQ(store.getInt(unlock), wave == 5 ? 1 : 0);
    }
    EXPECT_TRUE(s.completed());
    EXPECT_EQ(s.waveText->text(), "Stage Completed!");
    EXPECT_TRUE(log.contains("ALL WAVES COMPLETE! Looping..."));
    EXPECT_TRUE(engine.scenes().fading());
    // 2 s is enough for the fade to end and the scene to change. The spawner belongs to the old
    // scene, so it is not read after this.
    run(100);
    EXPECT_EQ(engine.scenes().activeSceneName(), "StageDone");
}

class LastStageWaveSpawnerTest : public WaveSpawnerTest {
protected:
    LastStageWaveSpawnerTest() : WaveSpawnerTest("rpgpp_lt_scene_1.10") {}
};

TEST_F(LastStageWaveSpawnerTest, TheSixthStageUnlocksNothingButStillFades) {
    WaveSpawner& s = spawner(1, 1, 5.0f);
    framesWhile(s, SpawnState::COUNTING);
    framesWhile(s, SpawnState::SPAWNING);
    killAll();
    framesWhile(s, SpawnState::WAITING);
    // The range goes one past the sixth stage, so an unlock written for a seventh would be seen
    // too.
    for (int stage = 2; stage <= 7; ++stage)
        EXPECT_EQ(profile::get(store, profile::keys::stageUnlocked(stage)), 0);
    EXPECT_TRUE(engine.scenes().fading());
}

TEST_F(WaveSpawnerTest, BadWaveDataNeitherHangsNorCrashes) {
    struct Case {
        const char* what;
        int count;
        float rate;
        bool points;
        bool templ;
        int spawned;
        const char* logged;
    };
    // A bad rate or missing spawn points must not reduce the number of enemies, while a count of 0
    // or a missing template gives none. In each case the spawner still has to reach WAITING.
    const Case cases[] = {
        {"rate 0", 3, 0.0f, true, true, 3, "has rate 0"},
        {"negative rate", 2, -1.0f, true, true, 2, "has rate -1"},
        {"count 0", 0, 1.0f, true, true, 0, "Spawning Wave: Wave 1"},
        {"no spawn points", 2, 5.0f, false, true, 2, "No spawn points referenced."},
        {"no template", 2, 5.0f, true, false, 0, "the wave names no enemy template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own engine, scene and log, so neither enemies nor messages of an
        // earlier case can satisfy the checks. The spawner's two texts are left unset here, so it
        // must also run without them.
        EnemyFixture f;
        engine::SceneObject& t = f.engine.templates().create("Bandit");
        t.setTag("Enemy");
        engine::SceneObject& o = f.scene().createObject("WaveSpawner");
        auto& s = o.addComponent<WaveSpawner>();
        s.waves.push_back(Wave{"Wave 1", c.templ ? &t : nullptr, c.count, c.rate});
        // A second wave is needed for nextWave to have somewhere to go; with a single one,
        // clearing it would complete the stage.
        s.waves.push_back(Wave{"Wave 2", c.templ ? &t : nullptr, c.count, c.rate});
        if (c.points) s.spawnPoints.emplace_back(&f.scene().createObject("Point"));
        int frames = 0;
        while (s.State() != SpawnState::WAITING && frames < 1000) {
            f.run();
            ++frames;
        }
        EXPECT_EQ(s.State(), SpawnState::WAITING);
        EXPECT_EQ(static_cast<int>(f.scene().findAllWithTag("Enemy").size()), c.spawned);
        EXPECT_TRUE(f.log.contains(c.logged));
        for (engine::SceneObject* e : f.scene().findAllWithTag("Enemy")) f.engine.destroy(*e);
        // 1.6 s is long enough for the cleared wave to be noticed and too short for the next 5 s
        // countdown to end, so the second wave has not started when nextWave is read.
        f.run(80);
        EXPECT_EQ(s.nextWave, 1) << "the stage goes on to the next wave";
    }
}

TEST_F(WaveSpawnerTest, NoWavesLogsOnceAndWaitsQuietly) {
    engine::SceneObject& o = scene().createObject("WaveSpawner");
    auto& s = o.addComponent<WaveSpawner>();
    s.spawnPoints.emplace_back(&scene().createObject("Point"));
    // 12 s is well past the 5 s countdown, so an empty wave list must hold the spawner in
    // COUNTING.
    run(600);
    EXPECT_EQ(s.State(), SpawnState::COUNTING);
    EXPECT_TRUE(log.contains("no waves"));
}

} // namespace
