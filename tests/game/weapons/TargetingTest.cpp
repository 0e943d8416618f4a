/*
 * Follows targeting from the finder's lists, through the launcher's lock, to the marks drawn on
 * screen. The finder keeps one list per tag: the first request starts it, and a later request
 * marks it for refresh at the next frame's finder step. A launcher reads those lists, so a new
 * target can take up to three frames to be locked. Picking weighs cone, range and distance, and a
 * lock once made is held without testing the cone again. The overlay tests add a camera and
 * textures of known size to the same launcher.
 */
#include "WeaponTestSupport.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/Overlay.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using OrdnexWeaponSystem::FinderPool;
using OrdnexWeaponSystem::TargetCollector;
using OrdnexWeaponSystem::WeaponLauncher;
using OrdnexWeaponSystem::WeaponSystem;

class FinderTest : public weapontest::WeaponFixture {
protected:
    FinderPool* finder = nullptr;
    void SetUp() override {
        weaponSystem(false);
        finder = WeaponSystem::Finder.get();
        // A failed assertion here stops the test before its body can follow a null finder.
        ASSERT_NE(finder, nullptr);
    }
};

TEST_F(FinderTest, FirstRequestStartsTheListAndYieldsNothing) {
    target("A", {0, 0, 10});
    // The first call for a tag gives null even though a matching target exists, so callers have to
    // cope with null. The second call finds it with no frame in between.
    EXPECT_EQ(finder->FindTargetTag("Enemy"), nullptr);
    TargetCollector* list = finder->FindTargetTag("Enemy");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Targets.size(), 1u);
    EXPECT_TRUE(list->IsActive);
}

TEST_F(FinderTest, ListsRefreshOnceAFrameOnlyWhileAskedFor) {
    target("A", {0, 0, 10});
    finder->FindTargetTag("Enemy");
    finder->FindTargetTag("Enemy"); // asked for: refreshed at this frame's finder step
    target("B", {0, 0, 20});
    run();
    TargetCollector* list = finder->FindTargetTag("Enemy");
    // B was added after the request but is still included, because the list is filled during the
    // frame and not at the moment of asking.
    EXPECT_EQ(list->Targets.size(), 2u) << "a new enemy shows up one frame after a request";

    run(); // asked for again above: refreshed
    target("C", {0, 0, 30});
    run(); // nobody asked since the last refresh: the list stays as it was
    EXPECT_EQ(list->Targets.size(), 2u);
    // IsActive falls when a refresh has answered the request, and without a new one the list is
    // left alone. That spares the search for tags nobody uses.
    EXPECT_FALSE(list->IsActive);
    list = finder->FindTargetTag("Enemy");
    run();
    EXPECT_EQ(list->Targets.size(), 3u);
}

TEST_F(FinderTest, DestroyedTargetsStayInTheListUntilTheNextRefresh) {
    engine::SceneObject& a = target("A", {0, 0, 10});
    target("B", {0, 0, 20});
    finder->FindTargetTag("Enemy");
    TargetCollector* list = finder->FindTargetTag("Enemy");
    engine.destroy(a);
    run(); // refreshed during the frame, before the destruction at its end
    ASSERT_EQ(list->Targets.size(), 2u);
    // The list keeps its length and order with an empty reference in A's place, so readers have to
    // test each entry before using it.
    EXPECT_FALSE(list->Targets[0]);
    finder->FindTargetTag("Enemy");
    run();
    EXPECT_EQ(list->Targets.size(), 1u);
}

TEST_F(FinderTest, CountsTheMostListsRefreshedInOneFrame) {
    for (const char* tag : {"Enemy", "Player", "Boss"}) finder->FindTargetTag(tag);
    run();
    EXPECT_EQ(finder->TargetTypeCount, 0) << "first requests are not refreshes";
    for (const char* tag : {"Enemy", "Player", "Boss"}) finder->FindTargetTag(tag);
    run();
    finder->FindTargetTag("Enemy");
    run();
    // The counter is a peak: three lists were refreshed in one frame, and the later frame with a
    // single refresh does not lower it.
    EXPECT_EQ(finder->TargetTypeCount, 3);
}

TEST_F(FinderTest, ManagerEmptiesTheRegistryListsWhenItGoes) {
    finder->FindTargetTag("Enemy");
    // Just the manager component is destroyed. The finder is still read afterwards, through the
    // pointer taken in SetUp.
    engine.destroy(*scene().find("WeaponSystem")->getComponent<OrdnexWeaponSystem::WeaponSystemManager>());
    run();
    EXPECT_TRUE(finder->TargetList.empty());
    EXPECT_EQ(WeaponSystem::Finder.get(), finder) << "the registry entries themselves stay";
}

class LockOnTest : public weapontest::WeaponFixture {
protected:
    WeaponLauncher* seeker = nullptr;
    void SetUp() override {
        weaponSystem(false);
        engine::SceneObject& plane = aircraft();
        seeker = &launcher(plane, "weapon_missile");
        seeker->Seeker = true;
        // With no waiting time a target is locked as soon as it is read, so tests that need a
        // delay set their own.
        seeker->TimeToLock = 0.0f;
    }
    // Keeps the launcher current (there is no controller) while frames run.
    void fly(int frames) {
        for (int i = 0; i < frames; ++i) {
            seeker->OnActive = true;
            run();
        }
    }
};

TEST_F(LockOnTest, NearestTargetInTheConeAndRangeWins) {
    struct Case {
        const char* label;
        engine::Vector3 a;
        engine::Vector3 b;
        const char* locked; // nullptr: none
    } const cases[] = {
        {"nearer wins", {0, 0, 100}, {0, 0, 50}, "B"},
        {"out of range", {0, 0, 250}, {0, 0, 300}, nullptr},
        {"outside the cone", {100, 0, 10}, {0, 0, -50}, nullptr},
        {"in cone beats nearer outside it", {0, 0, 150}, {40, 0, 10}, "A"},
        {"equal distances keep the earlier", {0, 10, 100}, {0, -10, 100}, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::SceneObject& a = target("A", c.a);
        engine::SceneObject& b = target("B", c.b);
        // A lock is held once made, so it is cleared to give each case a free choice.
        seeker->target = nullptr;
        fly(3); // first request, refresh, read
        engine::SceneObject* got = seeker->target.get();
        // The equal pair are both about 100.5 away, and a later target must be strictly nearer to
        // win. In the cone case B is only 41 away, but its cosine of 0.24 rules it out.
        EXPECT_EQ(got ? got->name() : std::string("none"), c.locked ? c.locked : "none");
        engine.destroy(a);
        engine.destroy(b);
        // Destruction completes at the end of this frame, so the next case does not meet the old
        // targets in its list.
        run();
    }
}

TEST_F(LockOnTest, LockWaitsForTheLockTimeAndOutlivesTheCone) {
    seeker->TimeToLock = 0.5f;
    engine::SceneObject& drone = target("Drone", {0, 0, 100});
    // The lock time of 0.5 s is 25 frames: nothing is locked after 10, and the drone is after 30.
    fly(10); // 0.2 s
    EXPECT_FALSE(seeker->target);
    fly(20);
    EXPECT_EQ(seeker->target.get(), &drone);
    drone.transform().setPosition({0, 0, -100}); // behind: no longer qualifies, but the lock stays
    fly(5);
    EXPECT_EQ(seeker->target.get(), &drone);
    seeker->Unlock();
    EXPECT_FALSE(seeker->target);
    // Unlocking also restarts the count from the current time, so the next lock has to wait its
    // full time again.
    EXPECT_FLOAT_EQ(seeker->timetolockcount, static_cast<float>(engine.time().time()));
}

TEST_F(LockOnTest, LaterTagsWinnerReplacesAnEarlierOne) {
    seeker->TargetTag = {"Enemy", "Boss"};
    target("Far boss", {0, 0, 150}, "Boss");
    target("Near enemy", {0, 0, 20}, "Enemy");
    fly(3);
    ASSERT_TRUE(seeker->target);
    // Tags are gone through in order and each one's winner overwrites the last, so distance
    // decides within a tag but not between tags: the boss at 150 beats the enemy at 20.
    EXPECT_EQ(seeker->target->name(), "Far boss");
}

// The overlay pass: textures of known size, a camera at the origin looking along +z.
class LauncherOverlayTest : public LockOnTest {
protected:
    engine::Camera* camera = nullptr;
    void SetUp() override {
        // The override hides the base SetUp, so it is called here; without it seeker would still
        // be null below.
        LockOnTest::SetUp();
        auto texture = [](const char* name, int w, int h) {
            auto t = std::make_shared<engine::Texture>();
            t->name = name;
            t->width = w;
            t->height = h;
            // Four bytes a pixel, all at 255, make an opaque white image whose buffer matches its
            // stated size.
            t->rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
            engine::TextureLibrary::instance().add(name, t);
        };
        texture("test_crosshair", 64, 64);
        // 50 and 40 do not divide evenly by 3 or 6, so the way the mark's size is rounded shows in
        // the result.
        texture("test_lock", 50, 40);
        camera = &scene().createObject("Camera").addComponent<engine::Camera>();
        seeker->CurrentCamera = camera;
        seeker->CrosshairTexture = "test_crosshair";
        seeker->TargetLockOnTexture = "test_lock";
    }
    std::vector<engine::OverlayCommand> drawn(const std::string& texture) const {
        std::vector<engine::OverlayCommand> out;
        // The cast is needed because Overlay::of takes a non-const engine; the commands are only
        // read and copied, in the order they were drawn.
        for (const auto& c : engine::Overlay::of(const_cast<engine::Engine&>(engine)).commands())
            if (c.texture == texture) out.push_back(c);
        return out;
    }
};

TEST_F(LauncherOverlayTest, MarksTargetsInTheConeAtAThirdOfTheTextureSize) {
    engine::SceneObject& drone = target("Drone", {0, 0, 100});
    target("Off to the side", {150, 0, 50});
    fly(3);
    const auto marks = drawn("test_lock");
    ASSERT_EQ(marks.size(), 1u);
    const engine::Vector3 s = camera->worldToScreenPoint(drone.transform().position());
    // These are whole-number divisions: 50 / 6 is 8 and 50 / 3 is 16, likewise 6 and 13 for the
    // height. Writing them as floats would break the comparison.
    EXPECT_FLOAT_EQ(marks[0].rect.x, s.x - 50 / 6);
    // Screen points count y from the bottom and overlay rectangles from the top, hence the
    // subtraction from the screen height.
    EXPECT_FLOAT_EQ(marks[0].rect.y, (engine::Screen::height() - s.y) - 40 / 6);
    EXPECT_FLOAT_EQ(marks[0].rect.width, 50 / 3);
    EXPECT_FLOAT_EQ(marks[0].rect.height, 40 / 3);

    seeker->ShowHUD = false;
    fly(1);
    EXPECT_TRUE(drawn("test_lock").empty());
}

TEST_F(LauncherOverlayTest, CrosshairClosesAFifthOfTheGapEachFrame) {
    fly(1);
    const engine::Vector3 aim = camera->worldToScreenPoint(seeker->AimPoint);
    // If the aim point were near x = 0, a crosshair that never moved would pass the checks below.
    ASSERT_GT(aim.x, 1.0f);
    EXPECT_NEAR(seeker->crosshairPos.x, aim.x / 5.0f, 1e-3f);
    fly(1);
    // Starting from 0, each frame leaves four fifths of the gap: after two frames 0.64 remains, so
    // the crosshair has covered 0.36 of the way.
    EXPECT_NEAR(seeker->crosshairPos.x, aim.x * (1.0f - 0.8f * 0.8f), 1e-3f);
    const auto cross = drawn("test_crosshair");
    ASSERT_EQ(cross.size(), 1u);
    EXPECT_FLOAT_EQ(cross[0].rect.x, seeker->crosshairPos.x - 64 / 14);
    EXPECT_FLOAT_EQ(cross[0].rect.width, 64 / 7);

    // A plain run() follows, because fly() would switch the launcher on again.
    seeker->OnActive = false;
    run();
    EXPECT_TRUE(drawn("test_crosshair").empty()) << "only the current weapon draws";
}

} // namespace
