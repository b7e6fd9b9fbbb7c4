// Program entry: the application, the main window and the hidden Message Buffer window.
#include <QApplication>
#include <cstdlib>
#include <memory>

#include "music/song_store.h"
#include "ui/error_handler.h"
#include "ui/main_window.h"
#include "ui/sdl_wave_out.h"

int main(int argc, char** argv)
{
    TGameApplication app(argc, argv);
    QApplication::setApplicationName("Vestmoor");
    RegisterBuiltinSongs();
    // The music plays through the sound card.
    SetDefaultWaveOutFactory(SdlWaveOutFactory());
    // VESTMOOR_SEED (a decimal number) replaces the clock seed so end-to-end tests can hold
    // a game against the same game rolled outside the window. Players never set it.
    std::unique_ptr<TRandom> random;
    if (const char* seed = std::getenv("VESTMOOR_SEED"); seed && *seed)
        random = std::make_unique<TSeededRandom>(
            static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)));
    TMainWindow window(std::move(random));
    window.CreateMessageBuffer();
    app.SetMainWindow(&window);
    window.show();
    return app.exec();
}
