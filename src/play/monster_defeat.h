// How the mind powers and the game editor end a monster's life outside a melee: the experience
// the monster is worth, the melee message that reports it, the status rows and its death with
// its loot. The array is not compacted here; the caller does that when its loop is done.
#pragma once

struct TPlay;

enum class TDefeatMessage {
    dmNone,        // Mind Blast tells its own story
    dmKill,        // "You kill the ..."
    dmHitAndKill,  // "You hit the ... and kill him."
};

// GainExperience for the slot, the message, DrawStatus, KillMonster. Nothing for a slot that
// holds no living monster.
void DefeatMonster(TPlay& play, int slot, TDefeatMessage message);
