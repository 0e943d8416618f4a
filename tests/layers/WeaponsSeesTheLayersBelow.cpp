// Compiled as part of the weapons layer: the headers of its own folder, of profile and of the engine are found.
#include "platform/core/Engine.h"
#include "profile/Profile.h"
#include "weapons/WeaponBase.h"
