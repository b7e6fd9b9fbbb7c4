// The scripted frontend's answers and the checks on what the game asks of it.
#include "scripted_frontend.h"

#include "creatures/character_creation.h"

#include <gtest/gtest.h>

int TScriptedFrontend::ShowMsgBox(const std::string& text, const std::string& caption, int kind)
{
    // The box is recorded before the hook and the answer check, so even an unexpected box appears
    // in boxes.
    boxes.push_back({text, caption, kind});
    if (whileMessageBoxOpen)
        whileMessageBoxOpen();
    // An unscripted box fails the test but answers OK, so the game can go on.
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected message box \"" << caption << "\": " << text;
        return mrOk;
    }
    int answer = answers.front();
    answers.pop_front();
    return answer;
}

void TScriptedFrontend::MessageBufferRemoveOldest()
{
    if (messageBuffer.empty())
        ADD_FAILURE() << "removing from an empty Message Buffer list";
    else
        messageBuffer.erase(messageBuffer.begin());
}

bool TScriptedFrontend::RunGenerateWindow(TGenerateModel& model)
{
    // Only an OK answer writes the name; a cancel leaves the model unchanged.
    if (generateOk)
        model.name = generateName;
    return generateOk;
}
