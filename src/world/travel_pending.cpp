// TODO: placeholders until the travel operations land on main; remove on merge.
#include "world/travel.h"
void DigWall(TPlay&, int, int) {}
void DescribeHere(TPlay&) {}
void TakeStairs(TPlay&, int) {}
