#ifndef ORVANE_TESTS_MODEL_READERFIXTURES_H
#define ORVANE_TESTS_MODEL_READERFIXTURES_H

#include "model/Game.h"
#include "model/OpenSaveGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Small game descriptions and the log lines their reading writes.

inline std::string
GameDocument(const std::string& rootContent,
             const std::string& version = "<OVVersion Major=\"1\" Minor=\"0\" Build=\"3143\" Revision=\"15783\" />")
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<Game>" + version + rootContent + "</Game>";
}

// A complete scene element (name, colour, title) around the given content.
inline std::string SceneDocument(const std::string& sceneContent)
{
    return GameDocument("<Scenes><Scene nom=\"Level\" r=\"1\" v=\"2\" b=\"3\" titre=\"T\">" + sceneContent +
                        "</Scene></Scenes>");
}

// A scene whose events element holds the given events.
inline std::string EventsDocument(const std::string& events)
{
    return SceneDocument("<Events>" + events + "</Events>");
}

// Reads the text into the game and returns what was written on standard output.
inline std::string ReadGame(Game& game, const std::string& text)
{
    testing::internal::CaptureStdout();
    OpenSaveGame(game).OpenFromString(text);
    return testing::internal::GetCapturedStdout();
}

// The log lines of the given "Chargement" messages, in order.
inline std::string Messages(const std::vector<std::string>& messages)
{
    std::string lines;
    for (const std::string& message : messages)
        lines += "Chargement : " + message + "\n";
    return lines;
}

#endif
