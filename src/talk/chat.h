// The chat room: the creatures the character sees are its users; the player picks one, types
// a line, and the rules here answer it by keyword, attitude and kind. A one-second clock makes
// some kinds chatter, lets a stranger join after two minutes and ends the chat after two and a
// half. The window only shows this model and calls it: Activate when it opens, Send, Select,
// GiveItem, Tick from its one-second timer, Deactivate when it closes.
#pragma once

#include "base/replay_format.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "talk/gift.h"
#include "world/world.h"

// The most lines the conversation keeps, the oldest going first; its list shows as many rows
// (the users' list too).
constexpr std::size_t ChatLineLimit = 17;
// The chat clock: a front end calls Tick once a period while the window is open, and goes on
// while a window opened from the chat (Give Item, a message box) sits over it; the clock
// starts again at 0 when the chat is activated after that window.
constexpr int ChatClockPeriodMs = 1000;
// The typed line takes any number of characters (Send accepts any text).
constexpr int ChatInputMaxLength = 0;
// Seconds of chat before the stranger joins, and after which the chat is over.
constexpr std::uint32_t StrangerJoinsAt = 120;
constexpr std::uint32_t ChatEndsAfter = 150;
constexpr const char* StrangerName = "Russian Hacker (hostile)";

// The chat is also where a gift answers (TChatSink): its lines and the refilled user lists.
class TChatModel : public TChatSink {
public:
    // Where the window's operations are recorded for the game's replay; null when not recording.
    TReplayWriter* log = nullptr;
    // The users of the room as "slot$display text" lines, in slot order (the game gives the
    // creatures in view).
    using TUserSource = std::function<std::vector<std::string>()>;

    TChatModel(const TPlay& play, TUserSource users);

    // The window became active (opened, or back from a window opened over it): fresh user
    // lists, the clock at 0, the chat running again.
    void Activate();
    // The window lost the focus or closed: the status rows show gold and hit points as they are.
    void Deactivate();

    // Picks the addressee by its place in the addressee list; ignored outside the list.
    void Select(int index);
    // The player sends a typed line to the addressee. Any text is accepted: an empty line is
    // ignored, and so is a line sent while nobody is left to address.
    void Send(const std::string& line);
    // One period of the chat clock (ChatClockPeriodMs). It counts while a window opened from
    // the chat (Give Item, a message box) sits over it too: the chat may end under that window,
    // and then keeps only Cancel when it is active again.
    void Tick();
    // "Give Item": the window to give the addressee a backpack item (giveItemWindow, set by
    // the game); afterwards the chat is activated again.
    void GiveItem();

    // Appends a line to the conversation, dropping the oldest beyond ChatLineLimit.
    void ChatSay(const std::string& line) override;
    // Refills the three user lists from the creatures in view; the clock starts again.
    void FillChatUsers() override;
    // The addressee's display text and monster slot; empty and -1 when nobody is addressed.
    std::string AddresseeText() const;
    int AddresseeSlot() const;

    // What the window shows.
    const std::deque<std::string>& Lines() const { return m_lines; }
    const std::vector<std::string>& Users() const { return m_users; }          // ListBox2
    const std::vector<std::string>& Addressees() const { return m_addressees; } // ComboBox1
    const std::vector<std::string>& Slots() const { return m_slots; }           // ComboBox2
    int Selection() const { return m_selection; }
    // Whether "To:", the addressee list, the input line, "Send" and "Give Item" are shown.
    bool InputVisible() const { return m_inputVisible; }
    // A rule ended the conversation (the leprechaun paid and vanished): the window closes.
    bool CloseRequested() const { return m_closeRequested; }
    std::uint32_t Clock() const { return m_clock; }
    bool Ended() const { return m_ended; }

    // Opens the Give Item window for this chat; set by the game.
    std::function<void(TChatModel&)> giveItemWindow;
    // Called after the status rows were redrawn, so the window under the chat shows them.
    std::function<void()> statusDrawn;

private:
    void Say(const std::string& text);
    void SayReply(int line);
    void SayStory(int line);
    void SayAttitudeBlock(int friendlyLine, int neutralLine, int hostileLine, bool dropEach);
    bool AddresseeIs(const char* attitudeWord) const;
    TMonster* Addressee();
    void DropAddressee();
    void RemoveAddresseeFromLevel(bool dropItem, const std::string& message);
    void SetAddresseeAttitude(std::uint8_t attitude);
    int Ask(const std::string& question, int kind);
    void DropNewItem(int band);

    void Greeting();
    void Threat();
    void Farewell();
    void Advance();
    void AboutErik();
    void Request();
    void Question();
    void NoKeyword();
    void TorumakEvent();
    void Heal();
    void LeprechaunOffer();
    void FriendlyRequest();
    void WondergirlQuestion();
    void ElderQuestion();
    void ElderRewards(int firstLine);

    TPlay m_play;
    TUserSource m_userSource;
    std::deque<std::string> m_lines;
    std::vector<std::string> m_users;
    std::vector<std::string> m_addressees;
    std::vector<std::string> m_slots;
    int m_selection = -1;
    bool m_inputVisible = true;
    bool m_activated = false;
    bool m_closeRequested = false;
    bool m_reactivate = false;
    std::uint32_t m_clock = 0;
    bool m_ended = false;
};
