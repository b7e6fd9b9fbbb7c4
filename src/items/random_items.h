// Random items: every random item of the game is made here, its quality drawn from a requested
// band through a tier 0..8. Every chance is one Random(n) of the source given, drawn in the
// order of the code.
#pragma once

#include "base/random.h"
#include "items/item.h"

// Bands 0..8 are the ones the game asks for; any other band gives tier 0 without a draw.
constexpr int QualityBandCount = 9;
constexpr int QualityTierCount = 9;

// The quality tier 0..8 of a band: one Random(101), and for the lower tiers of a band one more
// draw among them.
int QualityTier(TRandom& random, int band);

// A random item of the given sort (0..4; another sort gets no numbers) and quality band.
TItem MakeRandomItem(TRandom& random, int sort, int band, bool unpaid);
