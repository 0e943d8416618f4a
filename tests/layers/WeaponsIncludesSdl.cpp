// Compiled as part of the weapons layer: the game's folders do not see the desktop's window library.
#include <SDL.h>
