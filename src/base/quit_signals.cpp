// The quit signals through a pipe: the handler writes the signal's number, which is all it may
// safely do; the front end's loop reads it.
#include "base/quit_signals.h"

#ifdef __EMSCRIPTEN__

int WatchQuitSignals() { return -1; }
int TakeQuitSignal() { return 0; }

#else

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int pipeEnds[2] = {-1, -1};

extern "C" void NoteQuitSignal(int signal)
{
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal: nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

} // namespace

int WatchQuitSignals()
{
    if (pipeEnds[0] >= 0)
        return pipeEnds[0];
    if (::pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return -1;
    }
    struct sigaction action {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
    return pipeEnds[0];
}

int TakeQuitSignal()
{
    if (pipeEnds[0] < 0)
        return 0;
    int signal = 0;
    unsigned char byte = 0;
    while (::read(pipeEnds[0], &byte, 1) == 1)
        signal = byte;
    return signal;
}

#endif
