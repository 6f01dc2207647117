// Texts written on the screen for one frame, the dialog windows that ask the player something,
// and data sent to a web page through the desktop's browser.
#include "diagnostics/Latin1.h"
#include "events/VariableChange.h"
#include "instructions/Registration.h"
#include "instructions/Shapes.h"
#include "instructions/UrlOpener.h"
#include "instructions/WindowDialogs.h"
#include "runtime/Latin1String.h"
#include "runtime/RuntimeScene.h"

#include <dlib/md5.h>

#include <cmath>
#include <limits>

namespace
{
// ---- Shared rules --------------------------------------------------------------------------

// Glyphs are rendered into textures: far larger characters would only exhaust memory.
constexpr double largestCharacterSize = 1000;
constexpr int dataCount = 6;

// Truncated toward zero, modulo 256; a value that is not a number leaves the channel white.
sf::Uint8 Channel(double value)
{
    if (!std::isfinite(value))
        return 255;
    const double wrapped = std::fmod(std::trunc(value), 256.0);
    return static_cast<sf::Uint8>(wrapped < 0 ? wrapped + 256 : wrapped);
}

// Truncated; not a positive number gives 0 (nothing visible).
unsigned CharacterSize(double size)
{
    return size > 0 ? static_cast<unsigned>(std::trunc(std::min(size, largestCharacterSize))) : 0;
}

// A coordinate the graphics library can hold: not NaN, nor beyond the range of float.
bool Placeable(double coordinate)
{
    return std::abs(coordinate) <= std::numeric_limits<float>::max();
}

// Asks the scene's dialogs, the dialog windows without them, and waits for the answer; that
// time is a pause, not game time.
std::string AskAndWait(RuntimeScene& scene, SceneDialogs::Kind kind, const std::string& title,
                       const std::string& message)
{
    static WindowDialogs windows;
    SceneDialogs& dialogs = scene.dialogs ? *scene.dialogs : windows;
    const double opened = scene.frameClock.Now();
    std::string answer;
    if (!dialogs.Ask(kind, title, message, answer))
        scene.errors.Add("Impossible d'afficher la fenêtre de dialogue : aucun écran disponible"_latin1, "", "", -1, 2);
    scene.pauseTime += static_cast<float>(scene.frameClock.Now() - opened);
    return answer;
}

// The dialog's answer becomes the text of the scene variable named by P0, even when empty.
void AskIntoVariable(RuntimeScene& scene, const BoundInstruction& action, SceneDialogs::Kind kind,
                     const std::string& title, const std::string& message)
{
    const std::string answer = AskAndWait(scene, kind, title, message);
    FindOrCreateVariable(scene.variables, PlainParam(action, 0)) = answer;
}

// The check of a data value: MD5 of the data followed by the key, in lower-case hexadecimal.
std::string Check(const std::string& data, const std::string& key)
{
    return dlib::md5(data + key);
}

// ---- Actions -------------------------------------------------------------------------------

// "EcrireTexte": P0 text, P1 X, P2 Y, P3 "red;green;blue" as written, P4 character size, P5 font
// file, P6 layer. Queued for this frame only; a position that is not a number queues nothing.
bool ActEcrireTexte(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    Text text;
    text.text.setString(Latin1String(TextParam(action, 0, eval)));
    const double x = NumberParam(action, 1, eval);
    const double y = NumberParam(action, 2, eval);
    const std::vector<CompiledExpression>& pieces = SemicolonPieces(action, 3);
    if (PiecesWithoutFinalEmpty(pieces) >= 3)
        text.text.setFillColor(sf::Color(Channel(eval.EvalExp(pieces[0])), Channel(eval.EvalExp(pieces[1])),
                                         Channel(eval.EvalExp(pieces[2]))));
    text.text.setCharacterSize(CharacterSize(NumberParam(action, 4, eval)));
    if (!PlainParam(action, 5).empty())
        text.fontName = PlainParam(action, 5);
    if (action.parameters.size() > 6)
        text.layer = PlainParam(action, 6);
    if (!Placeable(x) || !Placeable(y))
        return true;
    text.text.setPosition(static_cast<float>(x), static_cast<float>(y));
    scene.texts.push_back(text);
    return true;
}

// "ShowMsgBox": P0 message, P1 title.
bool ActShowMsgBox(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    const std::string message = TextParam(action, 0, eval);
    AskAndWait(scene, SceneDialogs::Kind::Message, TextParam(action, 1, eval), message);
    return true;
}

// "ShowYesNoMsgBox": P0 variable, P1 message, P2 title; "yes", "no" or empty when closed.
bool ActShowYesNoMsgBox(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    const std::string message = TextParam(action, 1, eval);
    AskIntoVariable(scene, action, SceneDialogs::Kind::YesNo, TextParam(action, 2, eval), message);
    return true;
}

// "ShowTextInput": P0 variable, P1 message, P2 title; the text confirmed with "Ok", else empty.
bool ActShowTextInput(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    const std::string message = TextParam(action, 1, eval);
    AskIntoVariable(scene, action, SceneDialogs::Kind::Text, TextParam(action, 2, eval), message);
    return true;
}

// "ShowOpenFile": P0 variable, P1 title; the chosen file's full path, else empty.
bool ActShowOpenFile(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    AskIntoVariable(scene, action, SceneDialogs::Kind::File, TextParam(action, 1, eval), "");
    return true;
}

// "EnvoiDataNet": P0 address, P1 key as written, P2 to P7 data 1 to 6. Opens
// address?data1=D1&check1=C1&data2=...&check6=C6 in the browser, data as they are.
bool ActEnvoiDataNet(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    const std::string& key = PlainParam(action, 1);
    std::string address = TextParam(action, 0, eval);
    for (int i = 1; i <= dataCount; ++i)
    {
        const std::string data = TextParam(action, i + 1, eval);
        const std::string number = std::to_string(i);
        address += (i == 1 ? "?data" : "&data") + number + "=" + data + "&check" + number + "=" + Check(data, key);
    }
    // A missing or failing opener is no concern of the game's.
    if (GameUrlOpeners().Open(address) == UrlOpeners::Outcome::TooMany)
        scene.errors.Add("Page non ouverte : au plus "_latin1 + std::to_string(UrlOpeners::maxStartsPerSecond) +
                             " pages s'ouvrent par seconde, et " + std::to_string(UrlOpeners::maxRunning) +
                             " à la fois."_latin1,
                         "", "", -1, 1);
    return true;
}
} // namespace

void RegisterTextDialogNetworkInstructions(InstructionTable& table)
{
    table.AddActions({
        {"EcrireTexte",
         {ActEcrireTexte, "text Text, number X, number Y, colour Colour?, number Size, font Font?, layer Layer?",
          "Draws the text at (X, Y) on the layer (the base layer without one) for this frame only, in the colour "
          "red;green;blue (white without three pieces) and the size and font given.",
          "write {Text} at {X};{Y} in colour {Colour}, size {Size}, font {Font}, on the layer {Layer}"}},
        {"ShowMsgBox",
         {ActShowMsgBox, "text Message, text Title",
          "Shows the message in a box with an \"Ok\" button and waits until it is closed.",
          "show the message {Message} titled {Title}"}},
        {"ShowYesNoMsgBox",
         {ActShowYesNoMsgBox, "plain Variable, text Message, text Title",
          "Asks the question with \"Oui\" and \"Non\" buttons; the scene variable's text becomes \"yes\", \"no\" or "
          "empty when the box was closed otherwise.",
          "ask {Message} titled {Title}, the answer into the scene variable {Variable}"}},
        {"ShowTextInput",
         {ActShowTextInput, "plain Variable, text Message, text Title",
          "Asks for a text; the scene variable's text becomes the text confirmed with \"Ok\", or empty when the box "
          "was closed otherwise.",
          "ask for a text with {Message} titled {Title}, into the scene variable {Variable}"}},
        {"ShowOpenFile",
         {ActShowOpenFile, "plain Variable, text Title",
          "Lets the player choose a file; the scene variable's text becomes its full path, or empty when cancelled.",
          "let the player choose a file, titled {Title}, into the scene variable {Variable}"}},
        {"EnvoiDataNet",
         {ActEnvoiDataNet,
          "text Address, plain Key, text Data 1, text Data 2, text Data 3, text Data 4, text Data 5, text Data 6",
          "Opens the address with the six data and their checks (MD5 of data and key) in the desktop's browser.",
          "send {Data 1}, {Data 2}, {Data 3}, {Data 4}, {Data 5}, {Data 6} to {Address} with the key {Key}"}},
    });
}
