/*
 * Adds the component types of the menus to the one shared type registry.
 */
#include "stage/MenuTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "stage/ButtonSounds.h"
#include "stage/LevelLock.h"
#include "stage/Mainmeu.h"
#include "stage/NameManager.h"
#include "stage/QuitPrompt.h"
#include "stage/SceneSelection.h"
#include "stage/Settings.h"
#include "stage/SliderMenu.h"
#include "stage/Tutorial.h"
#include "stage/Tutorial2.h"

// A new menu component needs its header included above and its own line here; the order of the
// lines carries no dependency between the types.
void registerMenuTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    r.add<VolantisKit::Mainmeu>();
    r.add<Settings>();
    r.add<QuitPrompt>();
    r.add<SliderMenu>();
    r.add<LevelLock>();
    r.add<NameManager>();
    r.add<SceneSelection>();
    r.add<Tutorial>();
    r.add<Tutorial2>();
    r.add<ButtonSounds>();
}
