#include "weapons/WeaponController.h"
