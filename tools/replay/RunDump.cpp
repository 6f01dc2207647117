/*
 * Builds the state a run ended in as a tree of Json values and prints it in one fixed layout.
 * WriteRunDump gathers errors, variables and instances through the helpers above it, and Write
 * walks the tree with a growing indent. Scalars carry finished JSON text, which lets
 * NamedInstances pass whole arrays, already laid out, as if they were scalars. That shortcut ties
 * its indents to the depth at which the instances stand in the dump.
 */
#include "replay/RunDump.h"

#include "diagnostics/Latin1.h"
#include "model/NumberText.h"
#include "package/FileWriting.h"
#include "player/GameRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

namespace
{
// A JSON value: a number or a string (its text ready), an array or an object (keys sorted,
// Latin-1 as the game's names are).
struct Json
{
    enum class Type
    {
        Scalar,
        Array,
        Object
    };

    Type type = Type::Scalar;
    // Printed as it stands, so quotes and escapes must be in it already; String sees to that for
    // texts.
    std::string scalar;
    std::vector<Json> items;
    std::map<std::string, Json> members;
};

Json String(const std::string& latin1)
{
    std::string text = "\"";
    for (const char c : Latin1ToUtf8(latin1))
    {
        if (c == '"' || c == '\\')
            text += std::string("\\") + c;
        else if (c == '\n')
            text += "\\n";
        else if (c == '\t')
            text += "\\t";
        else if (static_cast<unsigned char>(c) < 0x20)
        {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            text += escaped;
        }
        else
            text += c;
    }
    return {Json::Type::Scalar, text + "\"", {}, {}};
}

template <class Real> Json Number(Real number)
{
    // JSON has no literal for an infinity or a NaN, hence the quoted words.
    if (!std::isfinite(number))
        return String(std::isnan(number) ? "nan" : number > 0 ? "inf" : "-inf");
    return {Json::Type::Scalar, ShortestText(number), {}, {}};
}

Json Whole(long long number)
{
    return {Json::Type::Scalar, std::to_string(number), {}, {}};
}

Json Array(std::vector<Json> items)
{
    return {Json::Type::Array, "", std::move(items), {}};
}

Json JsonObject(std::map<std::string, Json> members)
{
    return {Json::Type::Object, "", {}, std::move(members)};
}

// Objects one member a line; arrays of scalars on one line, others one item a line.
void Write(std::ostream& out, const Json& value, const std::string& indent)
{
    const std::string inner = indent + "  ";
    if (value.type == Json::Type::Scalar)
        out << value.scalar;
    else if (value.type == Json::Type::Object)
    {
        out << "{";
        const char* separator = "\n";
        for (const auto& [key, member] : value.members)
        {
            out << separator << inner << String(key).scalar << ": ";
            Write(out, member, inner);
            separator = ",\n";
        }
        out << (value.members.empty() ? "}" : "\n" + indent + "}");
    }
    else
    {
        // An array without items counts as flat and prints as "[]". One nested item is enough to
        // give every item a line of its own.
        bool flat = true;
        for (const Json& item : value.items)
            flat = flat && item.type == Json::Type::Scalar;
        out << "[";
        const char* separator = flat ? "" : "\n";
        for (const Json& item : value.items)
        {
            out << separator << (flat ? "" : inner);
            Write(out, item, inner);
            separator = flat ? ", " : ",\n";
        }
        out << (flat || value.items.empty() ? "]" : "\n" + indent + "]");
    }
}

Json Variables(const ListVariable& list)
{
    std::map<std::string, Json> variables;
    // emplace leaves an existing entry alone, which is what keeps the first of two variables of
    // one name.
    for (const Variable& variable : list.variables)
        variables.emplace(variable.GetName(),
                          JsonObject({{"text", String(variable.Gettexte())}, {"value", Number(variable.Getvalue())}}));
    return JsonObject(std::move(variables));
}

// Where the arrays of an object name's instances stand in the dump, and each item's indent.
const std::string arraysIndent = "      ";
// Write reaches these arrays three levels down (the dump, "instances", the object's name) at two
// blanks each: six for the closing bracket, eight for the items. If the dump's nesting changes,
// arraysIndent has to change with it.
const std::string itemIndent = arraysIndent + "  ";

// The instances of one object name, as the texts their arrays are written as: a text per array,
// not a value per instance, so that a scene of millions of instances is dumped in little memory.
struct NamedInstances
{
    long long count = 0;
    std::string positions;
    std::string variables;

    void Add(const RuntimeObject& instance)
    {
        // The first instance opens both arrays and later ones put a comma before themselves. The
        // count goes up once a call, so both texts use the same separator.
        const std::string separator = count++ == 0 ? "[\n" : ",\n";
        positions +=
            separator + itemIndent + "[" + Number(instance.GetX()).scalar + ", " + Number(instance.GetY()).scalar + "]";
        std::ostringstream written;
        Write(written, Variables(instance.variables), itemIndent);
        variables += separator + itemIndent + written.str();
    }

    // Adds the closing bracket only. The opening one comes from the first Add, so at least one
    // instance is needed; Instances makes an entry only to add to it.
    static Json Closed(const std::string& array)
    {
        return {Json::Type::Scalar, array + "\n" + arraysIndent + "]", {}, {}};
    }
};

// Per object name, its instances' count, their positions and their variables, in scene order.
Json Instances(const SceneObjects& objects)
{
    std::map<std::string, NamedInstances> named;
    // Instances without a name are left out of the dump, counts included.
    for (const auto& instance : objects)
        if (!instance->GetName().empty())
            named[instance->GetName()].Add(*instance);
    std::map<std::string, Json> instances;
    for (auto& [name, list] : named)
        instances.emplace(name, JsonObject({{"count", Whole(list.count)},
                                            {"positions", NamedInstances::Closed(list.positions)},
                                            {"variables", NamedInstances::Closed(list.variables)}}));
    return JsonObject(std::move(instances));
}

void AddErrors(std::vector<Json>& errors, const std::string& scene, const ErrorReport& report)
{
    // The report's lists run in parallel: index k is the same error in each, so none may be
    // shorter than errorMessages.
    for (std::size_t k = 0; k < report.errorMessages.size(); ++k)
        errors.push_back(JsonObject({{"event", Whole(report.errorEvents[k])},
                                     {"image", String(report.errorImages[k])},
                                     {"level", Whole(report.errorLevels[k])},
                                     {"message", String(report.errorMessages[k])},
                                     {"object", String(report.errorObjects[k])},
                                     {"scene", String(scene)}}));
}
} // namespace

void WriteRunDump(std::ostream& out, const GameRunner& runner, std::uint64_t frames)
{
    const RuntimeScene& scene = runner.CurrentScene();
    std::vector<Json> errors;
    // Scenes that ended come first and the current one last; unlike the keys of objects, this
    // order is kept in the output.
    for (const GameRunner::EndedScene& ended : runner.EndedScenesErrors())
        AddErrors(errors, ended.name, ended.errors);
    AddErrors(errors, scene.name, scene.errors);
    const Json dump = JsonObject({
        {"errors", Array(std::move(errors))},
        {"frames", Whole(static_cast<long long>(frames))},
        {"globalVariables", Variables(*scene.gameVariables)},
        {"instances", Instances(scene.objects)},
        {"scene", String(scene.name)},
        {"sceneVariables", Variables(scene.variables)},
    });
    Write(out, dump, "");
    out << "\n";
}

bool WriteRunDumpFile(const std::string& fileName, const GameRunner& runner, std::uint64_t frames, std::string& error)
{
    std::string text;
    // The whole text is made before the file is replaced, so running out of memory here leaves an
    // existing file as it was.
    try
    {
        std::ostringstream out;
        WriteRunDump(out, runner, frames);
        text = out.str();
    }
    catch (const std::bad_alloc&)
    {
        error = fileName + ": the memory ran out before the dump could be made: it is not written";
        return false;
    }
    if (!ReplaceFile(fileName, [&](int fd) { return WriteAll(fd, text.data(), text.size()); }))
        error = fileName + ": cannot be written: " + std::strerror(errno);
    // `error` has to come in empty, as it alone tells whether the write succeeded.
    return error.empty();
}
