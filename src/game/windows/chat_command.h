// The Chat command: the chat window over the creatures in view, driven by the chat model of
// talk/chat.
#pragma once

class TGame;

// Opens the chat window when at least one creature is in view; nothing happens otherwise.
void OpenChat(TGame& game);
