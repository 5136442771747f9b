#pragma once
// The code page lives with the data layer, which talks to the database in
// it; windows use it from here as before.

#include "data/Win1252.h"
