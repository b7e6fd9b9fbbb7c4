// The random name generator: names are strung together letter by letter, each next letter
// chosen by how often it follows the current one in a table of letter pairs. It names the
// character (4 to 8 letters) and the named monsters and items (5 or 6 letters).
#pragma once

#include <string>

#include "base/random.h"

// A name of Random(extra) + base letters, the first upper case.
std::string RandomName(TRandom& random, int extra, int base);
