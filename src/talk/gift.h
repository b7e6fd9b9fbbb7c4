// Giving a backpack item to the creature the character talks to in the chat: the gift may
// change its mood, and the right sword given to the right dwarf ends the husband quest. The
// Give Item window shows TGiveModel and calls Give; the chat answers through a TChatSink.
#pragma once

#include "base/replay_format.h"

#include <string>
#include <vector>

#include "world/world.h"

// The chat window's side of a gift: lines said in the chat, and the user lists filled afresh
// when a creature's attitude changed. The chat implements it; a gift outside a chat uses
// TNoChat.
class TChatSink {
public:
    virtual ~TChatSink() = default;
    virtual void ChatSay(const std::string& line) = 0;
    virtual void FillChatUsers() = 0;
};

class TNoChat : public TChatSink {
public:
    void ChatSay(const std::string&) override {}
    void FillChatUsers() override {}
};

// Gives backpack slot `slot` to the living monster in slot `addressee` of the current level,
// whose chat display text is `addresseeText`: the monster carries the item from now on (what
// it carried before is gone) and the backpack slot empties. Then the monster answers. Nothing
// happens when the slot holds no item or an equipped one, or when the addressee is no longer
// alive (the item stays in the backpack).
void GiveItem(TPlay& play, TChatSink& chat, int addressee, const std::string& addresseeText,
              int slot);

// One line of the Give Item window's list: the item's description and its backpack slot.
struct TGiveChoice {
    int slot = 0;
    std::string text;
};

// The Give Item window's model: the chat makes one for its selected addressee and passes it to
// the frontend.
class TGiveModel {
public:
    // Where the window's operations are recorded for the game's replay; null when not recording.
    TReplayWriter* log = nullptr;
    TGiveModel(TPlay play, TChatSink& chat, int addressee, std::string addresseeText)
        : m_play(play), m_chat(chat), m_addressee(addressee), m_addresseeText(std::move(addresseeText))
    {
    }
    // "Which item do you want to give to <addressee>?"
    std::string Prompt() const;
    // The present, unequipped backpack items in slot order.
    std::vector<TGiveChoice> Choices() const;
    // OK with the line of backpack slot `slot` selected.
    void Give(int slot);

private:
    TPlay m_play;
    TChatSink& m_chat;
    int m_addressee;
    std::string m_addresseeText;
};
