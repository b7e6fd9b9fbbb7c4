// The small interfaces through which rules reach the player without knowing the game shell:
// questions and notices, the message rows and the music. The game implements them; tests fake
// them. A rule takes only the ones it uses.
#pragma once

#include <string>
#include <string_view>

// Results of ShowMsgBox.
enum TMsgResult : int { mrOk = 0, mrNo = 1, mrYes = 2, mrSwap = 3 };
// Kinds of ShowMsgBox: which buttons it shows.
enum TMsgKind : int { mbOk = 0, mbYesNo = 1, mbYesNoSwap = 2 };

// Questions, error reports and the progress bar: what any rule may ask of the player directly.
class TNotices {
public:
    virtual ~TNotices() = default;
    // The modal message box; returns a TMsgResult.
    virtual int ShowMsgBox(const std::string& text, const std::string& caption, int kind) = 0;
    // The general error handler: an operation failed with this text (an I/O error, the sound
    // device). Shown in an error box; the game goes on.
    virtual void ReportError(const std::string& /*text*/) {}
    // The progress bar while a game is saved or loaded; percent < 0 hides it.
    virtual void SetProgress(int /*percent*/) {}
};

// The two message rows at the top of the playing screen.
class TMessageSink {
public:
    virtual ~TMessageSink() = default;
    virtual void AddMessage(const std::string& text) = 0;
};

// The music: a named song, or the song of the current level.
class TMusicSink {
public:
    virtual ~TMusicSink() = default;
    virtual void PlayMusic(std::string_view fileName, bool loop) = 0;
    virtual void PlayLevelMusic() = 0;
};
