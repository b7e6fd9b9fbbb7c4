// Program entry: the application, the main window and the hidden Message Buffer window.
#include <QApplication>

#include "music/song_store.h"
#include "ui/error_handler.h"
#include "ui/main_window.h"

int main(int argc, char** argv)
{
    TGameApplication app(argc, argv);
    QApplication::setApplicationName("Vestmoor");
    RegisterBuiltinSongs();
    TMainWindow window;
    window.CreateMessageBuffer();
    app.SetMainWindow(&window);
    window.show();
    return app.exec();
}
