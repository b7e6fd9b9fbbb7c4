// The game object's lifecycle and its own screens: title and death.
#include "game/game.h"

#include "base/version.h"
#include "creatures/character_creation.h"
#include "game/messages.h"
#include "game/modes.h"
#include "game/soundtrack.h"
#include "game/status.h"
#include "game/title.h"
#include "game/view.h"
#include "world/fixed_levels.h"
#include "world/populate.h"

// Builds, resets and draws the game shell around the world. The constructor binds frontend to the
// recording's tap, which wraps the given frontend, and supplies a random source. ResetToTitle
// clears the world and messages and draws the title; BeginGame or ResumeGame then switch to play
// and start the level's music. DrawDeathScreen puts the menu in its dead state and shows the
// high-score table. Paint hands drawing to the current mode, and the sink overrides pass each call
// on to a free function with this game.
TGame::TGame(TFrontend& frontend_, std::unique_ptr<TRandom> random)
    : frontend(m_tapFrontend), m_tapFrontend(frontend_, recording), m_random(std::move(random))
{
    // With no source given, a clock-seeded one is made, so the game always starts with a source to
    // draw from.
    if (!m_random)
        m_random = std::make_unique<TSeededRandom>(TSeededRandom::ClockSeed());
}

TGame::~TGame()
{
    // A game still under way when the program closes ends here.
    recording.EndGame();
}

std::uint32_t TGame::SeedForReplay()
{
    // A seeded source that nothing was drawn from yet will replay from its own seed, so it is kept
    // as it is.
    if (auto* seeded = dynamic_cast<TSeededRandom*>(m_random.get()); seeded && seeded->Fresh())
        return seeded->Seed();
    // Otherwise two 16-bit draws form the seed: a high part of 1 and a low part of 2 give 65538.
    const std::uint32_t high = static_cast<std::uint32_t>(m_random->Random(1 << 16));
    const std::uint32_t seed = (high << 16) | static_cast<std::uint32_t>(m_random->Random(1 << 16));
    // Reseeding makes every later draw of this game follow from exactly the returned seed.
    m_random = std::make_unique<TSeededRandom>(seed);
    return seed;
}

void TGame::ResetToTitle()
{
    world.Reset();
    messageHistory.clear();
    frontend.MessageBufferClear();
    previousMessage.clear();
    currentMessage.clear();
    // Music counts as on only when the volume is not 0.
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
        GiveStartingKit(world.pc, RandomSource());
        RollCharacter(world.pc, RandomSource(), 0, 0, 0, false);
    }
    // The fixed levels are built before the start level is populated, both drawing from the same
    // source.
    BuildFixedLevels(world, RandomSource());
    PopulateStartLevel(world, RandomSource(), *this, world.dungeon.CurrentLevel);
    PlayLevelMusic();
    Repaint();
}

void TGame::ResumeGame()
{
    mode = gmPlaying;
    PlayLevelMusic();
}

void TGame::DrawTitle()
{
    mode = gmTitle;
    const TTitlePicture& picture = BuiltinTitlePicture();
    // The version text is appended to a copy of line 12 on every draw, so it appears once.
    std::string versionLine = picture.lines[12] + "         Vestmoor v" +
                              std::string(VestmoorVersion) + "         ";
    for (int row = 0; row < ScreenRows; ++row) {
        const std::string& line = row == 12 ? versionLine : picture.lines[row];
        // Each row writes only as many columns as its text has, cut to the screen width; the
        // longer row 12 is cut the same way.
        int width = std::min<int>(static_cast<int>(line.size()), ScreenColumns);
        for (int column = 0; column < width; ++column)
            screen.WriteAt(column, row, std::string_view(&line[column], 1),
                           picture.colours[row][column]);
    }
    PlayMusic("INTRO.YM", true);
}

void TGame::DrawDeathScreen()
{
    menu.SetDeadState();
    frontend.MenuChanged();
    mode = gmDead;
    screen.Clear();
    // Each entry takes three rows, with the score at column 2 and its two text lines at column 12,
    // so entry 2 uses rows 6 and 7. The new entry is drawn in colour 15 and the rest in 7.
    for (int i = 0; i < hiTable.count && i < HiTableSize; ++i) {
        std::uint8_t colour = i == hiTable.newIndex ? 15 : 7;
        screen.WriteAt(2, 3 * i, std::to_string(hiTable.scores[i]), colour);
        screen.WriteAt(12, 3 * i, hiTable.firstLines[i], colour);
        screen.WriteAt(12, 3 * i + 1, hiTable.secondLines[i], colour);
    }
    screen.WriteAt(26, 23, "Press \"ENTER\" to continue", 7);
    PlayMusic("DEATH.YM", true);
}

void TGame::Paint()
{
    screen.Clear();
    ModeBehaviour(mode).paint(*this);
}

void TGame::AddMessage(const std::string& text) { ::AddMessage(*this, text); }

void TGame::PlayMusic(std::string_view fileName, bool loop) { ::PlayMusic(*this, fileName, loop); }

void TGame::PlayLevelMusic() { ::PlayLevelMusic(*this); }

void TGame::DrawMonster(const TMonster& monster, bool show) { ::DrawMonster(*this, monster, show); }

void TGame::DrawCell(int x, int y) { ::DrawCell(*this, x, y); }

void TGame::RedrawFloor(int x, int y) { ::RedrawFloor(*this, x, y); }

void TGame::DrawCharacter() { ::DrawCharacter(*this); }

void TGame::DrawMap() { ::DrawPlayMap(*this); }

void TGame::DrawStatus() { ::DrawStatus(*this); }
