/*
 * Exercises WeaponController through a scene in which one aircraft carries four launchers at two
 * depths. SetUp builds that aircraft, and the first frame lets the controller fill WeaponLists in
 * the order mirrored by slots, so a given index means the same launcher in both. The tests then
 * drive selection, firing, HUD handlers and pick-up contacts, and read the results back from the
 * launchers' public fields. Ammo is the usual evidence that a shot was or was not fired.
 */
#include "WeaponTestSupport.h"

#include "aircraft/PlayerController.h"

#include "platform/physics/Collider.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/MeshRenderer.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using OrdnexWeaponSystem::WeaponController;
using OrdnexWeaponSystem::WeaponLauncher;

using VolantisKit::PlayerController;

class WeaponControllerTest : public weapontest::WeaponFixture {
protected:
    engine::SceneObject* plane = nullptr;
    WeaponController* controller = nullptr;
    std::array<WeaponLauncher*, 4> slots{};

    // Plane1 with the four player slots; slot 1 sits one level deeper, under a wing.
    void SetUp() override {
        // The batch stays open until SetUp returns, so it spans the controller and the launchers
        // that are created after it.
        engine::Scene::Batch batch(scene());
        plane = &aircraft();
        controller = &plane->addComponent<WeaponController>();
        slots[0] = &launcher(*plane, "weapon_minigun");
        engine::SceneObject& wing = scene().createObject("Wing", plane);
        slots[1] = &launcher(wing, "weapon_ultimate");
        slots[2] = &launcher(*plane, "weapon_nuke");
        slots[3] = &launcher(*plane, "weapon_rocket");
        // A negative rate puts the next permitted shot in the past, so tests may fire the same
        // launcher repeatedly without running frames in between.
        for (WeaponLauncher* l : slots) l->FireRate = -1.0f;
    }
    // Returns a copy, so a snapshot taken before a call can be compared with the state after it.
    std::array<int, 4> ammo() const {
        return {slots[0]->Ammo, slots[1]->Ammo, slots[2]->Ammo, slots[3]->Ammo};
    }
    int activeCount() const {
        int n = 0;
        for (WeaponLauncher* l : slots) n += l->OnActive ? 1 : 0;
        return n;
    }
};

TEST_F(WeaponControllerTest, CollectsLaunchersInHierarchyOrderAndSharesItsTags) {
    controller->TargetTag = {"Player"};
    controller->ShowCrosshair = false;
    run();
    // Depth first: the wing's launcher comes before the root's later children.
    ASSERT_EQ(controller->WeaponLists.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(controller->WeaponLists[i].get(), slots[i]) << i;
    for (WeaponLauncher* l : slots) {
        EXPECT_EQ(l->TargetTag, std::vector<std::string>{"Player"});
        EXPECT_FALSE(l->ShowCrosshair);
    }
}

TEST_F(WeaponControllerTest, OnlyTheCurrentWeaponIsActive) {
    // Indices 7 and -1 lie on either side of the valid range 0 to 3. Both must leave every
    // launcher inactive and yield a null current weapon.
    struct Case {
        int current;
        int active; // -1: none
    } const cases[] = {{0, 0}, {3, 3}, {7, -1}, {-1, -1}};
    run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        controller->CurrentWeapon = c.current;
        // Assigning CurrentWeapon is a plain field write, so a frame has to pass before the
        // OnActive flags are checked.
        run();
        EXPECT_EQ(activeCount(), c.active < 0 ? 0 : 1);
        if (c.active >= 0) {
            EXPECT_TRUE(controller->WeaponLists[c.active]->OnActive);
            EXPECT_EQ(controller->GetCurrentWeapon(), controller->WeaponLists[c.active].get());
        } else {
            EXPECT_EQ(controller->GetCurrentWeapon(), nullptr);
        }
    }
}

TEST_F(WeaponControllerTest, LaunchingOutOfRangeKeepsTheIndexAndFiresNothing) {
    run();
    const auto before = ammo();
    controller->LaunchWeapon(7);
    EXPECT_EQ(controller->CurrentWeapon, 7);
    EXPECT_EQ(ammo(), before);
    run();
    EXPECT_EQ(activeCount(), 0);

    // A valid index recovers from the bad one at once. One shot costs one unit, so 9 means the
    // launcher began with 10.
    controller->LaunchWeapon(2);
    EXPECT_EQ(controller->WeaponLists[2]->Ammo, 9);
}

TEST_F(WeaponControllerTest, SwitchingWrapsAndHidesUnusedWeapons) {
    for (WeaponLauncher* l : slots) l->object().addComponent<engine::MeshRenderer>();
    controller->HideNoUse = true;
    run();
    // Selection starts at 0, so four switches visit 1, 2, 3 and wrap to 0. The fifth shows that
    // cycling continues after the wrap.
    const int expected[] = {1, 2, 3, 0, 1};
    for (int want : expected) {
        // No frame runs between the switch and the checks, so SwitchWeapon itself has to update
        // both the active flags and the renderers' visibility.
        controller->SwitchWeapon();
        EXPECT_EQ(controller->CurrentWeapon, want);
        for (int i = 0; i < 4; ++i) {
            WeaponLauncher& l = *controller->WeaponLists[i];
            EXPECT_EQ(l.OnActive, i == want);
            EXPECT_EQ(l.object().getComponent<engine::MeshRenderer>()->visible, i == want);
        }
    }
}

TEST_F(WeaponControllerTest, HudButtonsSelectASlotSetFirePermissionAndFire) {
    auto& input = plane->addComponent<PlayerController>();
    run();
    using Handler = void (*)(WeaponController&);
    struct Case {
        // Lambdas without captures convert to plain function pointers, which keeps the table a
        // simple constant array.
        Handler press;
        int slot;
        bool fireActive;
    };
    const Case cases[] = {
        {[](WeaponController& w) { w.SwitchZeroT(); }, 0, true},
        {[](WeaponController& w) { w.SwitchZeroF(); }, 0, false},
        {[](WeaponController& w) { w.SwitchOneT(); }, 1, true},
        {[](WeaponController& w) { w.SwitchOneF(); }, 1, false},
        {[](WeaponController& w) { w.SwitchNukeT(); }, 2, true},
        {[](WeaponController& w) { w.SwitchNukeF(); }, 2, false},
        {[](WeaponController& w) { w.SwitchThreeT(); }, 3, true},
        {[](WeaponController& w) { w.SwitchThreeF(); }, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Starting from the opposite value means the expected permission can only come from the
        // handler just pressed.
        input.FireActive = !c.fireActive;
        const int before = controller->WeaponLists[c.slot]->Ammo;
        c.press(*controller);
        EXPECT_EQ(controller->CurrentWeapon, c.slot);
        EXPECT_EQ(input.FireActive, c.fireActive);
        // Both variants cost one unit, so the shot goes off even when the handler leaves
        // FireActive false.
        EXPECT_EQ(controller->WeaponLists[c.slot]->Ammo, before - 1);
    }
}

// Pick-ups reach the controller as trigger contacts with tagged objects.
TEST_F(WeaponControllerTest, AmmunitionPickUpsFillTheRocketsAndTheUltimate) {
    // "Ammo" adds 5 rockets up to a cap of 10 plus the talent: 3 becomes 8, 6 stops at 10, and
    // with talent 4 a count of 9 becomes 14. A count already over the cap is lowered, as 14 to 10.
    // "AmmoU" sets the ultimate to 1, even from 4, and "Coin" changes nothing.
    struct Case {
        const char* tag;
        int maxRocketsTalent;
        int rockets;
        int rocketsAfter;
        int ultimate;
        int ultimateAfter;
    } const cases[] = {
        {"Ammo", 0, 3, 8, 0, 0},   {"Ammo", 0, 5, 10, 0, 0}, {"Ammo", 0, 6, 10, 0, 0},
        {"Ammo", 0, 14, 10, 0, 0}, {"Ammo", 4, 9, 14, 0, 0}, {"Ammo", 4, 10, 14, 0, 0},
        {"AmmoU", 0, 3, 3, 0, 1},  {"AmmoU", 0, 3, 3, 4, 1}, {"Coin", 0, 3, 3, 0, 0},
    };
    run();
    engine::SceneObject& pickup = scene().createObject("Pickup");
    auto& trigger = pickup.addComponent<engine::SphereCollider>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " from " + std::to_string(c.rockets));
        // The talent changes between rows without a frame, so the cap has to be read from the
        // profile when the pick-up is touched.
        profile::set(store, profile::keys::qMaxRockets, c.maxRocketsTalent);
        pickup.setTag(c.tag);
        controller->WeaponLists[3]->Ammo = c.rockets;
        controller->WeaponLists[1]->Ammo = c.ultimate;
        // Calling the handler directly leaves collision detection out of the test, so the pick-up
        // needs no position or overlap.
        controller->onTriggerEnter(trigger);
        EXPECT_EQ(controller->WeaponLists[3]->Ammo, c.rocketsAfter);
        EXPECT_EQ(controller->WeaponLists[1]->Ammo, c.ultimateAfter);
    }
}

TEST_F(WeaponControllerTest, PickUpsOnAnUnarmedAircraftAreHarmless) {
    // This aircraft has no launchers below it, so both the pick-up and the launch meet an empty
    // WeaponLists.
    engine::SceneObject& bare = aircraft("Glider", "Player");
    auto& unarmed = bare.addComponent<WeaponController>();
    engine::SceneObject& pickup = scene().createObject("Pickup");
    pickup.setTag("Ammo");
    auto& trigger = pickup.addComponent<engine::SphereCollider>();
    unarmed.onTriggerEnter(trigger);
    unarmed.LaunchWeapon();
    EXPECT_TRUE(unarmed.WeaponLists.empty());
}

} // namespace
