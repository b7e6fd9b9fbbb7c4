// The keys of the playing screen: a direction is a turn, a character
// is a command (Pick Up, Chat, Inventory, Look, Mindcraft, Quests Info, the door prompt, the
// stairs, waiting, praying).
#pragma once

class TGame;

void PlayingKeyDown(TGame& game, int key);
void PlayingKeyPress(TGame& game, char ch);

// The character prays; in a cheater's game the prayer is heard and the game editor opens.
// No turn passes.
void Pray(TGame& game);
