// The game editor's rules, apart from its window model (game/editor_model.h): how a typed
// number is read and checked against its field's range, the editor's lists, and the buttons
// that work on the world alone — revealing the level, killing every monster on it, putting a
// made item at the character's feet and the cheater's high-score lines.
#pragma once

#include <string>
#include <vector>

#include "world/quests.h"

struct TLevel;
struct TPlay;
struct TItem;
class TPC;

// A whole decimal number with an optional sign and blanks around it; text without one gives
// the fallback. True when the value (typed or fallback) lies within min..max. Numbers too long
// for any field read as out of range, never wrapped.
bool ReadEditorNumber(const std::string& text, long long fallback, long long min, long long max,
                      long long& value);
// "<what> must be a whole number from <min> to <max>."
std::string EditorRefusalText(const char* what, long long min, long long max);

// The 100 entries of the jump list.
std::vector<std::string> EditorLevelNames();
// The quest behind the n-th titled quest of the list, or -1.
int QuestOfTitle(const TQuests& quests, int titleIndex);

// Open Map: every cell of the level known.
void RevealLevel(TLevel& level);
// Kill'em All: every living monster of the current level credited, reported and killed in slot
// order, then one compaction.
void KillAllMonsters(TPlay& play);
// Generate: the item on the character's cell, and the news.
void PutItemAtFeet(TPlay& play, const TItem& item);

// Hara-kiri's high-score lines: "<name>, the CHEATER." and "He was killed by fallen star ...".
std::string CheaterFirstLine(const TPC& pc);
std::string CheaterDeathLine(const TPC& pc, int level);
