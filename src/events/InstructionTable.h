#ifndef ORVANE_EVENTS_INSTRUCTIONTABLE_H
#define ORVANE_EVENTS_INSTRUCTIONTABLE_H

#include "events/InstructionFunction.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// What a parameter holds, as far as an author's tools can check it before play.
enum class ParameterKind
{
    Object,      // object or group name, plain text
    Number,      // numeric expression
    Text,        // text expression
    Compare,     // comparison sign: "=", "<", ">", "<=", ">=", "!="
    Modify,      // modification sign: "=", "+", "-", "*", "/"
    YesNo,       // "oui" or "yes"; anything else is no
    Layer,       // layer name of the scene
    Scene,       // scene name of the game
    Sound,       // sound file name
    Music,       // music file name
    Font,        // font file name
    Key,         // keyboard key name
    MouseButton, // mouse button name
    Axis,        // joystick axis name
    Joystick,    // numeric expression: the number of a joystick, 0 or 1
    Colour,      // "red;green;blue" as written, each part a numeric expression
    Animation,   // numeric expression: an animation number of the instruction's object
    Direction,   // numeric expression: a direction of the instruction's object
    Timer,       // text expression: a timer name of the scene
    GroupPath,   // text expression: groups of a storage file, "Joueur/Score"
    Plain,       // any other text read as written (variable, timer, group or file names, colours)
};

struct ParameterInfo
{
    ParameterKind kind;
    std::string name;
    bool optional; // the instruction skips what needs it when the parameter is missing
};

// One condition or action: the function it is bound to, the parameters it reads and its rule.
// `parameters` lists them in order as "kind Name" items separated by ", ", the kind in lower case
// ("object", "number", "text", "compare", "modify", "yesno", "layer", "scene", "sound", "music",
// "font", "key", "mousebutton", "axis", "joystick", "colour", "animation", "direction", "timer", "grouppath",
// "plain"), a trailing "?" on an optional one: "object Object, number X, compare Sign". `rule` is
// the instruction's contract in one line. `sentence` is how an author's tools read it out, each
// parameter named once in braces where it stands: "X of {Object} {Sign} {X}".
struct InstructionInfo
{
    InstructionInfo() = default;
    InstructionInfo(InstructionFunction function, const char* parameters = "", const char* rule = "",
                    const char* sentence = "")
        : function(function), parameters(parameters), rule(rule), sentence(sentence)
    {
    }

    InstructionFunction function = nullptr;
    const char* parameters = "";
    const char* rule = "";
    const char* sentence = "";
    const char* family = ""; // the registration that added it: "Position and movement"
};

// The word of the kind in that form: "object", "number"...
const char* KindWord(ParameterKind kind);

// The parameters of an InstructionInfo; nothing when the text does not follow the form above.
std::optional<std::vector<ParameterInfo>> ParseParameters(const std::string& parameters);

// The functions condition and action names are bound to. The two tables are separate: the same
// name may be a condition and an action with different functions ("Opacity").
struct InstructionTable
{
    using Rows = std::unordered_map<std::string, InstructionInfo>;

    // Rows of a name already in the table are left out and listed in `duplicates`; the others
    // belong to `family`.
    void AddConditions(std::initializer_list<Rows::value_type> rows);
    void AddActions(std::initializer_list<Rows::value_type> rows);

    const char* family = "";
    Rows conditions;
    Rows actions;
    // "condition Name" or "action Name" for every row left out.
    std::vector<std::string> duplicates;
};

#endif
