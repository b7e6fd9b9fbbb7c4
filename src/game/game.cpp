// The game object's lifecycle and its own screens: title and death.
#include "game/game.h"

#include "creatures/character_creation.h"
#include "game/messages.h"
#include "game/status.h"
#include "game/title.h"
#include "game/view.h"
#include "music/soundtrack.h"
#include "world/fixed_levels.h"
#include "world/populate.h"

TGame::TGame(TFrontend& frontend_, std::unique_ptr<TRandom> random)
    : frontend(frontend_), m_random(std::move(random))
{
    if (!m_random)
        m_random = std::make_unique<TSeededRandom>(TSeededRandom::ClockSeed());
}

TGame::~TGame() = default;

void TGame::ResetToTitle()
{
    pc.Reset();
    quests = InitialQuests();
    messageHistory.clear();
    frontend.MessageBufferClear();
    dungeon.Reset();
    cheater = 0;
    previousMessage.clear();
    currentMessage.clear();
    musicOn = volume != 0 ? 1 : 0;
    palette.ApplyGamma(gamma);
    mode = gmTitle;
    musicEngine.SetVolume(volume);
    DrawTitle();
}

void TGame::BeginGame(bool created)
{
    mode = gmPlaying;
    // A character made in the Generate window is already rolled and equipped.
    if (!created) {
        GiveStartingKit(*this);
        RollCharacter(*this, 0, 0, 0, false);
    }
    BuildFixedLevels(*this);
    PopulateStartLevel(*this, dungeon.CurrentLevel);
    PlayLevelMusic(*this);
    Repaint();
}

void TGame::ResumeGame()
{
    mode = gmPlaying;
    PlayLevelMusic(*this);
}

void TGame::DrawTitle()
{
    mode = gmTitle;
    const TTitlePicture& picture = BuiltinTitlePicture();
    // The version text is appended to a copy of line 12 on every draw, so it appears once.
    std::string versionLine = picture.lines[12] + "         Vestmoor v" +
                              std::string(VersionString).substr(8, 4) + "         ";
    for (int row = 0; row < ScreenRows; ++row) {
        const std::string& line = row == 12 ? versionLine : picture.lines[row];
        int width = std::min<int>(static_cast<int>(line.size()), ScreenColumns);
        for (int column = 0; column < width; ++column)
            screen.WriteAt(column, row, std::string_view(&line[column], 1),
                           picture.colours[row][column]);
    }
    PlayMusic(*this, "INTRO.YM", true);
}

void TGame::DrawDeathScreen()
{
    menu.SetDeadState();
    frontend.MenuChanged();
    mode = gmDead;
    screen.Clear();
    for (int i = 0; i < hiTable.count && i < HiTableSize; ++i) {
        std::uint8_t colour = i == hiTable.newIndex ? 15 : 7;
        screen.WriteAt(2, 3 * i, std::to_string(hiTable.scores[i]), colour);
        screen.WriteAt(12, 3 * i, hiTable.firstLines[i], colour);
        screen.WriteAt(12, 3 * i + 1, hiTable.secondLines[i], colour);
    }
    screen.WriteAt(26, 23, "Press \"ENTER\" to continue", 7);
    PlayMusic(*this, "DEATH.YM", true);
}

void TGame::Paint()
{
    screen.Clear();
    switch (mode) {
    case gmTitle:
        DrawTitle();
        break;
    case gmDead:
        DrawDeathScreen();
        break;
    case gmPlaying:
        DrawPlayScreen(*this);
        break;
    case gmQuestInfo:
    case gmLook:
    case gmDoor:
        DrawMessages(*this);
        break;
    }
}
