/*
 * Checks that the type registry can turn the names and handler names used in scene data into real
 * components and callable methods. The tests fill the shared registry through the register
 * functions, look a type up by its plain name, then either create an instance and test its class
 * or ask for a method by name and argument type. Registration has to come before the lookup. The
 * registry is one instance for the process, so registering the same types again from a later test
 * has to be harmless.
 */
#include "aircraft/AircraftTypes.h"
#include "aircraft/FlightSystem.h"
#include "aircraft/FlightView.h"
#include "aircraft/Indicator.h"
#include "aircraft/ModernIndicator.h"
#include "aircraft/PlayerController.h"
#include "aircraft/RadarSystem.h"
#include "platform/reflect/TypeRegistry.h"
#include "weapons/DamageManager.h"
#include "weapons/DamagePack.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponTypes.h"
#include "world/DayNightController.h"
#include "world/WorldTypes.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// Scene files name components by their plain class names, namespaces left out.
TEST(GameTypes, ComponentsAreCreatableByName) {
    registerAircraftTypes();
    registerWeaponTypes();
    registerWorldTypes();
    const engine::TypeRegistry& r = engine::TypeRegistry::instance();
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // each one tests for its own class.
        bool (*is)(engine::Component*);
    };
    const Case cases[] = {
        {"FlightSystem",
         [](engine::Component* c) { return dynamic_cast<VolantisKit::FlightSystem*>(c) != nullptr; }},
        {"FlightView",
         [](engine::Component* c) { return dynamic_cast<VolantisKit::FlightView*>(c) != nullptr; }},
        {"DamageManager",
         [](engine::Component* c) { return dynamic_cast<OrdnexWeaponSystem::DamageManager*>(c) != nullptr; }},
        {"PlayerController",
         [](engine::Component* c) { return dynamic_cast<VolantisKit::PlayerController*>(c) != nullptr; }},
        {"Indicator", [](engine::Component* c) { return dynamic_cast<Indicator*>(c) != nullptr; }},
        {"ModernIndicator",
         [](engine::Component* c) { return dynamic_cast<ModernIndicator*>(c) != nullptr; }},
        {"RadarSystem",
         [](engine::Component* c) { return dynamic_cast<Ordnexcomponent::RadarSystem*>(c) != nullptr; }},
        {"DayNightController",
         [](engine::Component* c) { return dynamic_cast<DayNightController*>(c) != nullptr; }},
        {"WeaponController",
         [](engine::Component* c) {
             return dynamic_cast<OrdnexWeaponSystem::WeaponController*>(c) != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::TypeInfo* info = r.find(c.name);
        ASSERT_NE(info, nullptr);
        // The factory is checked before the call because a type can be found by name and still
        // have no way to create an instance.
        ASSERT_TRUE(info->create);
        auto made = info->create();
        // The cast catches a name registered for the wrong class, while the type name check below
        // catches an instance that reports a different name from the one it was found under.
        EXPECT_TRUE(c.is(made.get()));
        EXPECT_STREQ(made->typeName(), c.name);
    }
}

TEST(GameTypes, AircraftInheritTheDamageHandlers) {
    registerAircraftTypes();
    registerWeaponTypes();
    for (const char* name : {"DamageManager", "FlightSystem"}) {
        SCOPED_TRACE(name);
        const engine::TypeInfo* info = engine::TypeRegistry::instance().find(name);
        ASSERT_NE(info, nullptr);
        // ApplyDamage is looked up twice because the argument type is part of the key: one handler
        // takes a DamagePack, the other an int.
        EXPECT_NE(info->findMethod("ApplyDamage", typeid(OrdnexWeaponSystem::DamagePack)), nullptr);
        EXPECT_NE(info->findMethod("ApplyDamage", typeid(int)), nullptr);
        EXPECT_NE(info->findMethod("Dead", typeid(void)), nullptr);
    }
}

} // namespace

namespace {

// Scene data binds the settings toggles and camera buttons to these by name.
TEST(GameTypes, UiHandlersAreBindable) {
    registerAircraftTypes();
    struct Case {
        const char* type;
        const char* method;
    };
    const Case cases[] = {{"PlayerController", "Gyroscope"},     {"PlayerController", "RotateCam"},
                          {"PlayerController", "SecondControl"}, {"PlayerController", "SettingsActive"},
                          {"PlayerController", "RadarActivate"}, {"PlayerController", "SaveControl"},
                          {"FlightView", "SwitchCameras"},       {"FlightView", "UpdateCamDistance"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const engine::TypeInfo* info = engine::TypeRegistry::instance().find(c.type);
        ASSERT_NE(info, nullptr);
        // typeid(void) asks for the handler that takes no argument, so a method registered under
        // the right name but with a parameter would not match.
        EXPECT_NE(info->findMethod(c.method, typeid(void)), nullptr);
    }
}

} // namespace
