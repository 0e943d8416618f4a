/*
 * Adds the shop panels, the menu's rocket display and the refusal note to the engine's shared type
 * registry, one add call per component type.
 */
#include "progression/ProgressionTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "progression/ShortfallNote.h"
#include "progression/SkillsetManager.h"
#include "progression/SkillsetSelect.h"
#include "progression/Talents.h"
#include "progression/Upgrades.h"

void registerProgressionTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    r.add<Upgrades>();
    r.add<Talents>();
    r.add<SkillsetSelect>();
    r.add<SkillsetManager>();
    r.add<progression::ShortfallNote>();
}
