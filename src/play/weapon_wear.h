// The wear of the wielded weapon: hard work (digging) may blunt it or turn it to dust.
#pragma once

struct TPlay;

// The weapon in hand may be damaged; the higher the severity, the less likely. A named weapon
// never wears. Tells the player and redraws the status rows when it did.
void WearWeapon(TPlay& play, int severity);
