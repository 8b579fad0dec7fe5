// A scene that includes another scene and SDL.
#include "ingame/board_cell.h"
#include <SDL.h>
