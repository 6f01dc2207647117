/*
 * Turns the event elements of a saved game into Event objects. OpenEvents starts at depth 1, and
 * OpenEventsNested and ReadEvent then call each other once per level of sub-events. ReadEvent
 * reads the type first, since it decides which other elements are read: note texts, a link's
 * range, or conditions and actions. Events, instructions and parameter bytes are charged to shared
 * counts before they are stored, so the limits cover nested lists together with the top-level one.
 */
#include "model/OpenSaveGame.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"
#include "model/XmlReading.h"

#include <tinyxml.h>

using namespace xmlread;

namespace
{

// The messages of the texts and colour of a comment or a folder.
struct NoteMessages
{
    std::string colour;
    std::string com1;
    std::string com2;
};

// These are std::string, which MissingMessage::Text returns unchanged, while a plain literal
// passes through Utf8ToLatin1. An accented message added here would need the _latin1 suffix.
const NoteMessages commentMessages = {"Les informations concernant la couleur d'un commentaire manquent.",
                                      "Les informations concernant le texte 1 d'un commentaire manquent.",
                                      "Les informations concernant le texte 2 d'un commentaire manquent."};

const NoteMessages folderMessages = {"Les informations concernant la couleur d'un dossier manquent.",
                                     "Les informations concernant le nom d'un dossier manquent.",
                                     "Les informations concernant le texte d'un dossier manquent."};

void ReadNote(Event& event, const TiXmlElement* element, const NoteMessages& messages)
{
    // A missing Couleur gives a null colour: each of the three reads then logs the same message,
    // and the event keeps the colour it was constructed with.
    const TiXmlElement* colour = Child(element, "Couleur");
    ReadUnsigned(colour, "r", event.colorR, messages.colour);
    ReadUnsigned(colour, "v", event.colorG, messages.colour);
    ReadUnsigned(colour, "b", event.colorB, messages.colour);
    ReadText(Child(element, "Com1"), "value", event.com1, messages.com1);
    ReadText(Child(element, "Com2"), "value", event.com2, messages.com2);
}

void ReadLink(Event& event, const TiXmlElement* element)
{
    const TiXmlElement* limits = Child(element, "Limites");
    ReadInt(limits, "start", event.startEvent, "Les informations concernant le départ d'un lien manquent.");
    ReadInt(limits, "end", event.endEvent, "Les informations concernant la fin d'un lien manquent.");
    ReadText(Child(element, "Scene"), "value", event.sceneLinked,
             "Les informations concernant le nom de la scène liée.");
}

} // namespace

// A condition or an action: its Type, then one parameter per element after it, whatever its name.
void OpenSaveGame::ReadInstruction(std::vector<Instruction>& instructions, const TiXmlElement* element, bool condition)
{
    const TiXmlElement* type = Child(element, "Type");
    if (!type)
    {
        LogMissing(condition ? "Aucune informations sur les paramètres d'une condition d'un évènement"_latin1
                             : "Aucune informations sur les paramètres d'une action d'un évènement"_latin1);
        return;
    }
    // Conditions and actions draw on one budget, charged before the rest is parsed.
    if (!Take(counts.instructions, limits.instructions, {"conditions et actions", "conditions and actions"}))
        return;

    Instruction instruction;
    ReadText(type, "value", instruction.type);
    // The two flags lean opposite ways: loc is true unless its text is exactly "false", while
    // Contraire is true only when its text is exactly "true".
    ReadFlag(type, "loc", true, instruction.local);
    if (condition)
        ReadFlag(type, "Contraire", false, instruction.inverted,
                 "Les informations sur le type-contraire d'un évènement manquent");
    for (const TiXmlElement* parameter = type->NextSiblingElement(); parameter;
         parameter = parameter->NextSiblingElement())
    {
        const char* value = parameter->Attribute("value");
        // Parameters are known by position, so an element without a value still adds an empty one.
        // With Type followed by a valueless element and then value="5", "5" stays at index 1.
        const std::string text = value ? value : "";
        // Returning here skips the push_back below, so an instruction over the byte limit is
        // dropped whole and not kept with too few parameters.
        if (!Take(counts.parameterBytes, limits.parameterBytes, {"octets de paramètres"_latin1, "bytes of parameters"},
                  text.size()))
            return;
        instruction.parameters.emplace_back(text);
    }
    instructions.push_back(instruction);
}

void OpenSaveGame::ReadInstructions(std::vector<Instruction>& instructions, const TiXmlElement* list, bool conditions)
{
    ForEachChild(list, [this, &instructions, conditions](const TiXmlElement* element)
                 { ReadInstruction(instructions, element, conditions); });
}

void OpenSaveGame::OpenEvents(std::vector<Event>& events, const TiXmlElement* element)
{
    OpenEventsNested(events, element, 1);
}

// Nesting is capped so that no document can make the reading, copying or destruction of events
// recurse without bound.
void OpenSaveGame::OpenEventsNested(std::vector<Event>& events, const TiXmlElement* element, int depth)
{
    // The top-level list has depth 1, so lists down to depth maxEventsNesting are read. One level
    // deeper, the parent event is kept but gains no sub-events, and droppedDeepEvents records the
    // loss.
    if (depth > maxEventsNesting)
    {
        droppedDeepEvents = true;
        EcrireLog("Chargement", "Des sous-évènements imbriqués sur plus de "_latin1 + std::to_string(maxEventsNesting) +
                                    " niveaux sont ignorés."_latin1);
        return;
    }
    ForEachChild(element,
                 [this, &events, depth](const TiXmlElement* eventElement)
                 {
                     // The event is charged before ReadEvent runs, so a parent counts ahead of its
                     // sub-events and a refused event's whole subtree is skipped.
                     if (Take(counts.events, limits.events, {"évènements"_latin1, "events"}))
                         events.push_back(ReadEvent(eventElement, depth));
                 });
}

Event OpenSaveGame::ReadEvent(const TiXmlElement* element, int depth)
{
    Event event;
    ReadText(Child(element, "Type"), "value", event.type,
             "Les informations concernant le type d'un évènement manquent.");

    if (event.type == "Commentaire")
        ReadNote(event, element, commentMessages);
    else if (event.type == "Dossier" || event.type == "DossierFin")
    {
        ReadNote(event, element, folderMessages);
        // DossierFin carries the same note fields, but an Events child is followed for Dossier
        // alone.
        if (event.type == "Dossier")
            if (const TiXmlElement* subEvents = Child(element, "Events"))
                OpenEventsNested(event.events, subEvents, depth + 1);
    }
    else if (event.type == "Link")
        ReadLink(event, element);
    else
    {
        // A type that matches none of the names above is read as an event with conditions and
        // actions.
        const TiXmlElement* conditions = Child(element, "Conditions");
        if (!conditions)
            LogMissing("Aucune informations sur les conditions d'un évènement"_latin1);
        ReadInstructions(event.conditions, conditions, true);

        const TiXmlElement* actions = Child(element, "Actions");
        if (!actions)
            LogMissing("Aucune informations sur les actions d'un évènement"_latin1);
        ReadInstructions(event.actions, actions, false);

        if (const TiXmlElement* subEvents = Child(element, "Events"))
            OpenEventsNested(event.events, subEvents, depth + 1);
    }
    return event;
}
