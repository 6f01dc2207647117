#ifndef ORVANE_TESTS_E2E_HELLOGAME_H
#define ORVANE_TESTS_E2E_HELLOGAME_H

#include "player/TestFiles.h"

#include <filesystem>
#include <string>
#include <vector>

// Games for the real binaries, made from the minimal example game.

inline const std::string hello = std::string(ORVANE_SOURCE_DIR) + "/examples/hello";

// A condition or action; `inverted` only means something to a condition.
inline std::string InstructionXml(const std::string& kind, const std::string& type,
                                  const std::vector<std::string>& parameters, bool inverted = false)
{
    std::string xml =
        "<" + kind + "><Type value=\"" + type + "\" Contraire=\"" + (inverted ? "true" : "false") + "\" />";
    for (const std::string& parameter : parameters)
        xml += "<Parametre value=\"" + parameter + "\" />";
    return xml + "</" + kind + ">";
}

inline std::string Condition(const std::string& type, const std::vector<std::string>& parameters, bool inverted = false)
{
    return InstructionXml("Condition", type, parameters, inverted);
}

inline std::string Action(const std::string& type, const std::vector<std::string>& parameters)
{
    return InstructionXml("Action", type, parameters);
}

inline std::string StandardEvent(const std::string& conditions, const std::string& actions)
{
    return "<Event><Type value=\"AND\" /><Conditions>" + conditions + "</Conditions><Actions>" + actions +
           "</Actions></Event>";
}

// The hello game with its scene's events (and title) replaced.
inline std::string HelloWithEvents(const std::string& events, const std::string& title = "Hello Orvane")
{
    std::string description = ReadFile(hello + "/game.xml");
    const std::string noEvents = "<Events />";
    description.replace(description.find(noEvents), noEvents.size(), events);
    const std::string helloTitle = "titre=\"Hello Orvane\"";
    description.replace(description.find(helloTitle), helloTitle.size(), "titre=\"" + title + "\"");
    return description;
}

// The description with the game's window at that size.
inline std::string WithWindowSize(std::string description, int width, int height)
{
    const auto replace = [&description](const std::string& from, const std::string& to)
    { description.replace(description.find(from), from.size(), to); };
    replace("<WindowW value=\"640\" />", "<WindowW value=\"" + std::to_string(width) + "\" />");
    replace("<WindowH value=\"480\" />", "<WindowH value=\"" + std::to_string(height) + "\" />");
    return description;
}

// The description with one more scene after its own: the hello scene, named `name` (Latin-1),
// with those events.
inline std::string WithScene(std::string description, const std::string& name, const std::string& events)
{
    const std::string other = HelloWithEvents(events);
    const std::string end = "</Scene>";
    const std::size_t start = other.find("<Scene ");
    std::string scene = other.substr(start, other.find(end) + end.size() - start);
    const std::string helloName = "nom=\"Hello\"";
    scene.replace(scene.find(helloName), helloName.size(), "nom=\"" + name + "\"");
    return description.insert(description.find(end) + end.size(), scene);
}

// A copy of the hello folder at `folder`, holding this description.
inline void WriteHelloFolder(const std::string& folder, const std::string& description)
{
    std::filesystem::create_directories(folder);
    for (const auto& file : std::filesystem::directory_iterator(hello))
        std::filesystem::copy_file(file.path(), folder + "/" + file.path().filename().string());
    WriteFile(folder + "/game.xml", description);
}

#endif
