#ifndef ORVANE_MODEL_EVENT_H
#define ORVANE_MODEL_EVENT_H

#include "model/Instruction.h"

#include <string>
#include <vector>

// One event of a scene. Copies are deep, sub-events included. The reader caps the nesting of
// sub-events, so copying and destroying them recurse a bounded number of times.
class Event
{
public:
    Event() = default;
    Event(const Event&) = default;
    Event(Event&&) = default;
    Event& operator=(const Event&) = default;
    Event& operator=(Event&&) = default;
    virtual ~Event() = default;

    // "AND", "OR", "Commentaire", "Dossier", "DossierFin" or "Link".
    std::string type = "AND";
    std::vector<Instruction> conditions;
    std::vector<Instruction> actions;
    std::vector<Event> events; // run after the actions when the conditions hold
    // Display colour of a comment or folder, for the editor only.
    unsigned colorR = 255;
    unsigned colorG = 230;
    unsigned colorB = 109;
    std::string com1; // first text of a comment; name of a folder
    std::string com2;
    // A link: events startEvent to endEvent (counted from 1; -1 and -1 for all) of that scene.
    std::string sceneLinked;
    int startEvent = 0;
    int endEvent = 0;
};

#endif
