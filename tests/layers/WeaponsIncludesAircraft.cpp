// Compiled as part of the weapons layer, which aircraft builds on: the include must not find its header.
#include "aircraft/FlightSystem.h"
