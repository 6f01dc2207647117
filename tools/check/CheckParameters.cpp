// The parameters of conditions and actions, each by its kind: names of objects, layers, scenes,
// keys and files, signs, numbers and texts, colours, animations, timers and storage paths.

#include "check/CheckContext.h"

#include "check/NearestName.h"
#include "events/ChercherScene.h"
#include "instructions/InputNames.h"
#include "instructions/StorageFile.h"
#include "model/NumberText.h"
#include "runtime/FontSizes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

namespace
{
// Compares contents exactly, case included. An empty text matches only where "" is listed, as it
// is for yes or no.
bool IsOneOf(const std::string& text, std::initializer_list<const char*> texts)
{
    return std::any_of(texts.begin(), texts.end(), [&text](const char* one) { return text == one; });
}

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// What the parameter's message starts with: "Sign of "PosX": ".
std::string What(const ParameterAt& at)
{
    // The index must be valid for the parameter descriptions; it is not checked here.
    return at.parameters[at.index].name + " of " + Quoted(at.instruction.type) + ": ";
}

// The first parameter of that kind the instruction has, as written; empty when it has none.
std::string FirstOfKind(const ParameterAt& at, std::initializer_list<ParameterKind> kinds)
{
    // Bounded by both lists, since an instruction may hold fewer parameters than its description
    // names.
    for (std::size_t i = 0; i < at.parameters.size() && i < at.instruction.parameters.size(); ++i)
        if (std::find(kinds.begin(), kinds.end(), at.parameters[i].kind) != kinds.end())
            return at.instruction.parameters[i].GetPlainString();
    // A parameter that is present but empty gives the same result, so callers cannot tell the two
    // apart.
    return "";
}

// The parameter of that name, as written; empty when the instruction has none.
std::string ParameterNamed(const ParameterAt& at, const std::string& name)
{
    for (std::size_t i = 0; i < at.parameters.size() && i < at.instruction.parameters.size(); ++i)
        if (at.parameters[i].name == name)
            return at.instruction.parameters[i].GetPlainString();
    return "";
}

void CheckNumber(const SceneContext& context, const std::string& text, bool optional, const std::string& what, int row,
                 std::size_t offset = 0)
{
    if (!IsBlank(text))
        CheckNumberExpression(context, text, row, offset);
    else if (!optional)
        context.game.report.Warning(row, what + "the number is empty: it reads as 0");
}

// The number of a text written as a plain number; nothing for a computed text.
std::optional<double> PlainNumber(const std::string& text)
{
    if (IsBlank(text) || text.find_first_not_of("0123456789.+- ") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (!IsBlank(end) || !std::isfinite(value) || std::fabs(value) > 1e9)
        return std::nullopt;
    return value;
}

// The whole number a text written as a plain number gives once truncated, as the animation
// instructions take it; nothing for a computed text.
std::optional<long> PlainWholeNumber(const std::string& text)
{
    const std::optional<double> value = PlainNumber(text);
    return value ? std::optional<long>(static_cast<long>(std::trunc(*value))) : std::nullopt;
}

// The model of the instruction's object, named in `object`, when the instruction sets its
// number or compares it with "=": the number must then be one the model has. Null otherwise.
const Object* ModelNamedExactly(const SceneContext& context, const ParameterAt& at, std::string& object)
{
    if (FirstOfKind(at, {ParameterKind::Compare, ParameterKind::Modify}) != "=")
        return nullptr;
    object = FirstOfKind(at, {ParameterKind::Object});
    return context.Model(object);
}

// An animation set or compared with "=" as a plain number: the instruction's object must have it.
void CheckAnimationNumber(const SceneContext& context, const ParameterAt& at, const std::string& text)
{
    std::string object;
    const Object* model = ModelNamedExactly(context, at, object);
    const auto number = PlainWholeNumber(text);
    const unsigned count = model ? model->GetAnimationsNumber() : 0;
    if (number && count > 0 && (*number < 0 || *number >= static_cast<long>(count)))
        context.game.report.Error(at.row, What(at) + "object " + Quoted(object) + " has no animation " +
                                              std::to_string(*number) + " (" + AnimationRange(count) + ")");
}

// The directions an object can take in its animations of eight directions, each once, in order:
// those that hold a sprite. True in `rotating` when one of its animations turns instead.
std::vector<int> UsableDirections(const Object& object, bool& rotating)
{
    std::set<int> usable;
    rotating = false;
    for (unsigned a = 0; a < object.GetAnimationsNumber(); ++a)
    {
        const Animation& animation = object.GetAnimation(a);
        rotating |= !animation.typeNormal;
        for (unsigned d = 0; animation.typeNormal && d < animation.GetDirectionsNumber(); ++d)
            if (!animation.GetDirection(static_cast<int>(d)).sprites.empty())
                usable.insert(static_cast<int>(d));
    }
    return {usable.begin(), usable.end()};
}

// A direction set or compared with "=" as a plain number: some animation of the instruction's
// object must have it, or take any angle. The actions round it to the nearest whole number.
void CheckDirectionNumber(const SceneContext& context, const ParameterAt& at, const std::string& text)
{
    std::string object;
    const Object* model = ModelNamedExactly(context, at, object);
    const auto value = PlainNumber(text);
    if (!model || !value)
        return;
    bool rotating = false;
    const std::vector<int> usable = UsableDirections(*model, rotating);
    const long direction = std::lround(*value);
    if (rotating || usable.empty() || std::binary_search(usable.begin(), usable.end(), direction))
        return;
    std::vector<unsigned> shown(usable.begin(), usable.end());
    context.game.report.Error(at.row, What(at) + "object " + Quoted(object) + " has no direction " +
                                          std::to_string(direction) + " (its animations have only the direction" +
                                          (shown.size() == 1 ? " " : "s ") + JoinedNumbers(shown, " and ") + "), so " +
                                          (at.condition ? "the comparison is always false" : "nothing changes"));
}

// Bounds given by a "Minimum N" parameter and its "Maximum N", both written out: nothing lies
// strictly between a minimum and a maximum that is not above it.
void CheckBounds(const SceneContext& context, const ParameterAt& at, const std::string& text)
{
    const std::string& name = at.parameters[at.index].name;
    const std::string prefix = "Minimum ";
    if (name.compare(0, prefix.size(), prefix) != 0)
        return;
    const std::string maximumName = "Maximum " + name.substr(prefix.size());
    const std::string maximumText = ParameterNamed(at, maximumName);
    const auto minimum = PlainNumber(text);
    const auto maximum = PlainNumber(maximumText);
    if (minimum && maximum && *minimum >= *maximum)
        context.game.report.Error(at.row, What(at) + Excerpt(text) + " is not below " + maximumName + ", " +
                                              Excerpt(maximumText) + ": no position lies between them");
}

// A parameter named "Layer or no" takes "no" or "non" for a setting instead of a layer name.
bool IsNoInsteadOfLayer(const ParameterInfo& parameter, const std::string& text)
{
    const std::string orNo = " or no";
    return parameter.name.size() > orNo.size() &&
           parameter.name.compare(parameter.name.size() - orNo.size(), orNo.size(), orNo) == 0 &&
           IsOneOf(text, {"no", "non"});
}

// "red;green;blue", each a numeric expression: with fewer pieces (an empty last one does not
// count) the instructions set no colour.
void CheckColour(const SceneContext& context, const ParameterAt& at, const std::string& text)
{
    if (text.empty() && at.parameters[at.index].optional)
        return;
    std::vector<std::string> pieces;
    std::vector<std::size_t> starts;
    for (std::size_t start = 0;;)
    {
        const std::size_t end = text.find(';', start);
        pieces.push_back(text.substr(start, end - start));
        starts.push_back(start);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (pieces.back().empty())
        pieces.pop_back();
    if (pieces.size() < 3)
        return context.game.report.Error(at.row, What(at) + Quoted(text) +
                                                     " is not three numbers separated by \";\" (red;green;blue), so "
                                                     "no colour is set");
    for (std::size_t i = 0; i < 3; ++i)
        CheckNumber(context, pieces[i], false, What(at), at.row, starts[i]);
}

// A name the player looks up in a table of its own: any other names nothing. `meant` is what an
// unknown name most likely meant, or empty.
void CheckTableName(const SceneContext& context, const ParameterAt& at, const std::string& text,
                    const std::vector<std::string>& names, const std::string& consequence, const std::string& meant)
{
    if (!std::binary_search(names.begin(), names.end(), text))
        context.game.report.Error(at.row, What(at) + Quoted(text) + consequence +
                                              (meant.empty() ? "" : "; did you mean \"" + meant + "\"?"));
}

// The key an unknown key name meant: other programs name some keys otherwise ("Enter" is
// "Return" here), else the nearest name.
std::string KeyMeant(const std::string& text, const std::vector<std::string>& keys)
{
    static const std::map<std::string, std::string> otherNames = {
        {"alt", "LAlt"},         {"arrowdown", "Down"}, {"arrowup", "Up"},  {"backspace", "Back"},
        {"control", "LControl"}, {"ctrl", "LControl"},  {"del", "Delete"},  {"downarrow", "Down"},
        {"enter", "Return"},     {"esc", "Escape"},     {"ins", "Insert"},  {"minus", "Subtract"},
        {"pagedn", "PageDown"},  {"pgdn", "PageDown"},  {"pgup", "PageUp"}, {"plus", "Add"},
        {"shift", "LShift"},     {"uparrow", "Up"},
    };
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (const auto found = otherNames.find(lower); found != otherNames.end())
        return found->second;
    // A digit names a key of the main keyboard.
    if (text.size() == 1 && std::isdigit(static_cast<unsigned char>(text[0])))
        return "Num" + text;
    return NearestName(text, keys);
}

// Collects what CheckTimers compares across linked scenes, so the parameters of all scenes must be
// checked before it runs. The condition flag tells a test of the timer from an action that makes
// it exist.
void RecordTimer(const SceneContext& context, const ParameterAt& at, const std::string& text)
{
    CheckTextExpression(context, text, at.row);
    if (IsLiteralText(text))
        context.uses.timers.push_back({text, at.row, at.condition});
    else
        context.uses.computedTimerName = true;
}

// Groups of a storage file are element names: the storage instructions refuse to write any
// other, so none can be read back either.
void CheckGroupPath(const SceneContext& context, const ParameterAt& at, const std::string& text)
{
    CheckTextExpression(context, text, at.row);
    if (!IsLiteralText(text))
        return;
    const std::vector<std::string> groups = storage::SplitGroupPath(text);
    Report& report = context.game.report;
    // Reported for actions only; a condition with an empty path gets no message.
    if (groups.empty() && !at.condition)
        report.Error(at.row, What(at) + "the path " + Quoted(text) + " names no group, so the action does nothing");
    // Stops at the first refused group, so a path gets at most one such error. With no groups the
    // search finds nothing, and this cannot add to the error above.
    const auto refused = std::find_if(groups.begin(), groups.end(),
                                      [](const std::string& group) { return !storage::IsStorableGroupName(group); });
    if (refused != groups.end())
        report.Error(at.row, What(at) + "the group " + Quoted(*refused) +
                                 " can be neither saved nor read: a group name starts with a letter or \"_\" and "
                                 "holds only letters, digits and \"_\", \"-\", \".\", \":\"");
}

std::optional<std::string> CheckMediaName(const SceneContext& context, const ParameterAt& at, const std::string& text,
                                          MediaKind kind, const std::string& noun)
{
    if (!IsLiteralText(text))
        return std::nullopt;
    return CheckMediaFile(context.game, text, kind, What(at) + "the " + noun + " ", at.row);
}

// A font of bitmaps has letters only at the sizes it holds: a text of any other size is not drawn.
// Nothing to say when the instruction's size is written out and is one of them.
void CheckFontSizes(const SceneContext& context, const ParameterAt& at, const std::string& file,
                    const std::string& bytes)
{
    const std::optional<std::vector<unsigned>> sizes = BitmapFontSizes(bytes);
    if (!sizes)
        return;
    const std::optional<long> size = PlainWholeNumber(ParameterNamed(at, "Size"));
    if (size && std::binary_search(sizes->begin(), sizes->end(), *size))
        return;
    const std::string which = size ? "a text of size " + std::to_string(*size) : "a text of any other size";
    context.game.report.Warning(
        at.row, What(at) + "the font " + Quoted(file) +
                    (sizes->empty() ? " holds bitmaps of no size a text can ask for: its texts are not drawn"
                                    : " holds letters only as bitmaps of the sizes " + JoinedNumbers(*sizes, " and ") +
                                          ": " + which + " is not drawn"));
}
} // namespace

void CheckParameter(const SceneContext& context, const ParameterAt& at)
{
    static const std::vector<std::string> keys = KeyNameList();
    static const std::vector<std::string> buttons = MouseButtonNameList();
    static const std::vector<std::string> axes = JoystickAxisNameList();
    const ParameterInfo& parameter = at.parameters[at.index];
    const std::string text = at.instruction.parameters[at.index].GetPlainString();
    Report& report = context.game.report;
    switch (parameter.kind)
    {
    case ParameterKind::Object:
        if (IsLiteralText(text) && !context.HasObject(text))
            report.Error(at.row, What(at) + Quoted(text) + " is no object or group of " + context.Named() +
                                     Suggestion(text, context.ObjectNames()));
        break;
    case ParameterKind::Number:
    case ParameterKind::Joystick:
        CheckNumber(context, text, parameter.optional, What(at), at.row);
        CheckBounds(context, at, text);
        break;
    case ParameterKind::Animation:
        CheckNumber(context, text, parameter.optional, What(at), at.row);
        CheckAnimationNumber(context, at, text);
        break;
    case ParameterKind::Direction:
        CheckNumber(context, text, parameter.optional, What(at), at.row);
        CheckDirectionNumber(context, at, text);
        break;
    case ParameterKind::Text:
        CheckTextExpression(context, text, at.row);
        break;
    case ParameterKind::Compare:
        if (!IsOneOf(text, {"=", "<", ">", "<=", ">=", "!="}))
            report.Error(at.row, What(at) + Quoted(text) +
                                     " is not a comparison sign, so the comparison is always false: use =, <, >, <=, "
                                     ">= or !=");
        break;
    case ParameterKind::Modify:
        if (!IsOneOf(text, {"=", "+", "-", "*", "/"}) && !(text.empty() && parameter.optional))
            report.Error(at.row, What(at) + Quoted(text) +
                                     " is not a modification sign, so nothing changes: use =, +, -, * or /");
        break;
    case ParameterKind::YesNo:
        if (!IsOneOf(text, {"oui", "yes", "non", "no", ""}))
            report.Warning(at.row, What(at) + Quoted(text) + " reads as no: only \"yes\" or \"oui\" mean yes");
        break;
    case ParameterKind::Layer:
        if (IsLiteralText(text) && !context.HasLayer(text) && !IsNoInsteadOfLayer(parameter, text))
            report.Error(at.row, What(at) + "no layer " + Quoted(text) + " in " + context.Named() +
                                     Suggestion(text, context.LayerNames()));
        break;
    case ParameterKind::Scene:
        if (IsLiteralText(text) && ChercherScene(context.game.game.scenes, text) < 0)
            report.Error(at.row, What(at) + "no scene is named " + Quoted(text) + ", so nothing happens" +
                                     Suggestion(text, context.game.SceneNames()));
        break;
    case ParameterKind::Sound:
        CheckMediaName(context, at, text, MediaKind::Sound, "file");
        break;
    case ParameterKind::Music:
        CheckMediaName(context, at, text, MediaKind::Music, "file");
        break;
    case ParameterKind::Font: // an empty name stands for the default font
        if (text.empty())
            break;
        if (const std::optional<std::string> bytes = CheckMediaName(context, at, text, MediaKind::Font, "font"))
            CheckFontSizes(context, at, text, *bytes);
        break;
    case ParameterKind::Key:
        CheckTableName(context, at, text, keys, " names no key, so it is never down", KeyMeant(text, keys));
        break;
    case ParameterKind::MouseButton:
        CheckTableName(context, at, text, buttons, " names no mouse button, so it is never down",
                       NearestName(text, buttons));
        break;
    case ParameterKind::Axis:
        CheckTextExpression(context, text, at.row);
        if (IsLiteralText(text))
            CheckTableName(context, at, text, axes, " names no joystick axis, so nothing is read from it",
                           NearestName(text, axes));
        break;
    case ParameterKind::Colour:
        CheckColour(context, at, text);
        break;
    case ParameterKind::Timer:
        RecordTimer(context, at, text);
        break;
    case ParameterKind::GroupPath:
        CheckGroupPath(context, at, text);
        break;
    case ParameterKind::Plain:
        break;
    }
}
