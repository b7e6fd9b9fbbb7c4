// The quest screen: the running quests, numbered, or a line saying there are none. The Quests
// Info command switches between it and the playing screen; in its mode Escape and "Q" lead back.
#pragma once

class TGame;

// Draws the quest screen into the game's screen and makes it the current mode.
void DrawQuestScreen(TGame& game);
// The Quests Info command: to the quest screen with the action menu off, or back to play.
void ToggleQuestInfo(TGame& game);
// "Q" while playing: the Quests Info command, when its menu entry allows it.
void OpenQuestInfo(TGame& game);

// The quest screen's keys: Escape (key down) and "Q" (key press) lead back to play.
void QuestInfoKeyDown(TGame& game, int key);
void QuestInfoKeyPress(TGame& game, char ch);
