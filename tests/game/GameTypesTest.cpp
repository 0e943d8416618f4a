#include "aircraft/AircraftTypes.h"
#include "aircraft/FlightSystem.h"
#include "aircraft/FlightView.h"
#include "platform/reflect/TypeRegistry.h"
#include "weapons/DamageManager.h"
#include "weapons/DamagePack.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponTypes.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// Scene files name components by their plain class names, namespaces left out.
TEST(GameTypes, ComponentsAreCreatableByName) {
    registerAircraftTypes();
    registerWeaponTypes();
    const engine::TypeRegistry& r = engine::TypeRegistry::instance();
    struct Case {
        const char* name;
        bool (*is)(engine::Component*);
    };
    const Case cases[] = {
        {"FlightSystem",
         [](engine::Component* c) { return dynamic_cast<VolantisKit::FlightSystem*>(c) != nullptr; }},
        {"FlightView",
         [](engine::Component* c) { return dynamic_cast<VolantisKit::FlightView*>(c) != nullptr; }},
        {"DamageManager",
         [](engine::Component* c) { return dynamic_cast<OrdnexWeaponSystem::DamageManager*>(c) != nullptr; }},
        {"WeaponController",
         [](engine::Component* c) {
             return dynamic_cast<OrdnexWeaponSystem::WeaponController*>(c) != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::TypeInfo* info = r.find(c.name);
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(info->create);
        auto made = info->create();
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
        EXPECT_NE(info->findMethod("ApplyDamage", typeid(OrdnexWeaponSystem::DamagePack)), nullptr);
        EXPECT_NE(info->findMethod("ApplyDamage", typeid(int)), nullptr);
        EXPECT_NE(info->findMethod("Dead", typeid(void)), nullptr);
    }
}

} // namespace
