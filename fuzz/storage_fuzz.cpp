// Any start file, then any writes, group deletions and reads through the file instructions: every
// save leaves a file that reads back whole and holds every group read or written before, and a
// start file that could be read only in part is kept beside, byte for byte. A change that is not
// saved (a path the file cannot hold, a file that would grow past the size saved) leaves the file
// as it was.
//
// Input: the start file's bytes (none: no file), then optionally a line "#ops" and one operation
// per line, its fields separated by tabs:
//   w <group path> <number>    "EcrireFichierExp" (a whole number, sign allowed, within 9 characters)
//   t <group path> <text>      "EcrireFichierTxt"
//   d <group path>             "DeleteGroupFichier"
//   r <group path>             "GroupExists" and "LireFichierTxt"
// Without "#ops" a number is written to the group fuzz/seed.
#include "events/BoundEvents.h"
#include "events/Evaluateur.h"
#include "events/ObjectsConcerned.h"
#include "events/ParserWrapper.h"
#include "events/VariableChange.h"
#include "instructions/AllInstructions.h"
#include "instructions/StorageFile.h"
#include "model/Game.h"
#include "model/Instruction.h"
#include "model/XmlReading.h"
#include "runtime/RuntimeScene.h"

#include "ScratchFolder.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{

constexpr std::size_t maxOperations = 64;

// The model of a file's groups: elements with their attributes, in document order.
struct Group
{
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<Group> children;

    bool operator==(const Group& other) const
    {
        return name == other.name && attributes == other.attributes && children == other.children;
    }
};

std::vector<Group> GroupsIn(const TiXmlNode& parent)
{
    std::vector<Group> groups;
    for (const TiXmlElement* element = parent.FirstChildElement(); element; element = element->NextSiblingElement())
    {
        Group group{element->Value(), {}, GroupsIn(*element)};
        for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
            group.attributes[attribute->Name()] = attribute->ValueStr();
        groups.push_back(std::move(group));
    }
    return groups;
}

Group* FirstNamed(std::vector<Group>& groups, const std::string& name)
{
    for (Group& group : groups)
        if (group.name == name)
            return &group;
    return nullptr;
}

// The group at the end of the path; null at the first missing one.
Group* Find(std::vector<Group>& top, const std::vector<std::string>& path)
{
    std::vector<Group>* groups = &top;
    Group* group = nullptr;
    for (const std::string& name : path)
    {
        if (!(group = FirstNamed(*groups, name)))
            return nullptr;
        groups = &group->children;
    }
    return group;
}

// Whether a write may store the path: a file holding it would read back whole.
bool Storable(const std::vector<std::string>& path)
{
    if (path.empty() || path.size() > static_cast<std::size_t>(maxXmlNesting))
        return false;
    for (const std::string& name : path)
        if (!storage::IsStorableGroupName(name))
            return false;
    return true;
}

// What a write of a storable path does to the model.
void ModelWrite(std::vector<Group>& top, const std::vector<std::string>& path, const std::string& attribute,
                const std::string& value)
{
    std::vector<Group>* groups = &top;
    Group* group = nullptr;
    for (const std::string& name : path)
    {
        if (!(group = FirstNamed(*groups, name)))
            group = &groups->emplace_back(Group{name, {}, {}});
        groups = &group->children;
    }
    group->attributes[attribute] = value;
}

// What deleting a group the model holds does to it.
void ModelDelete(std::vector<Group>& top, const std::vector<std::string>& path)
{
    Group* parent = Find(top, std::vector<std::string>(path.begin(), path.end() - 1));
    std::vector<Group>& siblings = parent ? parent->children : top;
    siblings.erase(siblings.begin() + (FirstNamed(siblings, path.back()) - siblings.data()));
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void Require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "storage fuzz: %s\n", what);
    std::abort();
}

// Whether the document saves as a file within the size saved; a larger one is not saved, and the
// file stays as it was.
bool Fits(const TiXmlDocument& document)
{
    std::uint64_t size = 0;
    cookie_io_functions_t counting{};
    counting.write = [](void* cookie, const char*, std::size_t bytes) -> ssize_t
    {
        *static_cast<std::uint64_t*>(cookie) += bytes;
        return static_cast<ssize_t>(bytes);
    };
    FILE* sink = ::fopencookie(&size, "w", counting);
    Require(sink, "no stream to measure a document");
    document.SaveFile(sink);
    std::fclose(sink);
    return size <= storage::maxStorageFileBytes;
}

std::vector<std::string> Split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = line.find(separator, start)) != std::string::npos; start = end + 1)
        fields.push_back(line.substr(start, end - start));
    fields.push_back(line.substr(start));
    return fields;
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the instructions on one file, keeping the model of what it must hold.
class Harness
{
public:
    explicit Harness(const std::string& folder) : folder(folder), file(folder + "/save.xml") {}

    void Start(const std::string& bytes)
    {
        startBytes = lastBytes = bytes;
        if (!bytes.empty())
            std::ofstream(file, std::ios::binary) << bytes;
        storage::StorageFile start;
        start.Load(file);
        readInPart = start.State() == storage::FileState::ReadInPart;
        model = GroupsIn(start.Document());
    }

    void Operate(const std::vector<std::string>& fields)
    {
        const std::string& operation = fields[0];
        const std::string path = fields.size() > 1 ? fields[1] : "";
        const std::string value = fields.size() > 2 ? fields[2] : "";
        const std::vector<std::string> groups = storage::SplitGroupPath(path);
        // Texts reach the instructions through scene variables, so that no byte of them is read as
        // a marker of the text expression.
        SetText("p", path);
        SetText("t", value);
        if (operation == "w")
        {
            // A whole number within 9 characters, negative ones too, is exact as a double.
            const std::string number = std::to_string(std::strtol(value.substr(0, 9).c_str(), nullptr, 10));
            Write("EcrireFichierExp", number, groups, "value", number + ".000000");
        }
        else if (operation == "t")
            Write("EcrireFichierTxt", valueText, groups, "texte", value);
        else if (operation == "d")
            Delete(groups);
        else if (operation == "r")
            Read(groups);
    }

private:
    void SetText(const std::string& name, const std::string& text)
    {
        FindOrCreateVariable(scene.variables, name).Settexte(text);
    }

    // The write saves the file when it may store the path and the file stays within the size saved.
    void Write(const char* type, const std::string& parameter, const std::vector<std::string>& groups,
               const char* attribute, const std::string& value)
    {
        bool saves = Storable(groups);
        if (saves)
        {
            TiXmlDocument document = FileDocument();
            storage::EnsureDeclaration(document);
            storage::MakeGroup(document, groups)->SetAttribute(attribute, value);
            saves = Fits(document);
        }
        Run(type, {file, pathText, parameter});
        if (saves)
            ModelWrite(model, groups, attribute, value);
        Changed(saves);
    }

    void Delete(const std::vector<std::string>& groups)
    {
        bool saves = Find(model, groups);
        if (saves)
        {
            TiXmlDocument document = FileDocument();
            if (TiXmlElement* group = storage::FindGroup(document, groups))
                group->Parent()->RemoveChild(group);
            saves = Fits(document);
        }
        Run("DeleteGroupFichier", {file, pathText});
        if (saves)
            ModelDelete(model, groups);
        Changed(saves);
    }

    // The document the file holds, read the way the instructions read it. Changed as they change
    // it, it tells whether a save would be too large, and only that: what the file holds is
    // checked against the model.
    TiXmlDocument FileDocument() const
    {
        storage::StorageFile now;
        now.Load(file);
        return now.Document();
    }

    bool Run(const char* type, const std::vector<std::string>& parameters, bool condition = false)
    {
        const std::vector<OVExpression> expressions(parameters.begin(), parameters.end());
        const InstructionTable& table = GetInstructionTable();
        const InstructionFunction function = (condition ? table.conditions : table.actions).at(type).function;
        const BoundInstruction instruction(Instruction(type, expressions, true, false), function);
        objects = ObjectsConcerned(&scene.objects, &scene.objectGroups);
        eval.SetObjectsConcerned(&objects);
        return function(scene, objects, instruction, eval);
    }

    // A change that is not saved leaves the file as it was; a saved one leaves a file that reads
    // back whole and holds the model's groups. Once saved, a start file read in part is kept beside.
    void Changed(bool saves)
    {
        saved = saved || saves;
        const std::string bytes = ReadBytes(file);
        if (!saves)
            Require(bytes == lastBytes, "the file changed without a save");
        else
        {
            TiXmlDocument document;
            Require(ParseXmlDocument(document, bytes), "the saved file does not read back whole");
            Require(GroupsIn(document) == model, "the saved file does not hold the groups it should");
        }
        lastBytes = bytes;

        std::vector<std::string> expectedFiles;
        if (!startBytes.empty() || saved)
            expectedFiles.push_back("save.xml");
        if (saved && readInPart)
        {
            expectedFiles.push_back("save.xml.unreadable-1");
            Require(ReadBytes(file + ".unreadable-1") == startBytes, "the kept copy is not the start file");
        }
        Require(FilesIn(folder) == expectedFiles, "the folder does not hold the files it should");
    }

    void Read(const std::vector<std::string>& groups)
    {
        const bool opens = !startBytes.empty() || saved;
        const Group* group = Find(model, groups);
        Require(Run("GroupExists", {file, pathText}, true) == (opens && (groups.empty() || group)),
                "\"GroupExists\" does not find what the file holds");

        const std::string unset = "\x01unset";
        SetText("got", unset);
        Run("LireFichierTxt", {file, pathText, "got"});
        const bool hasTexte = group && group->attributes.count("texte");
        Require(FindVariable(scene.variables, "got")->Gettexte() == (hasTexte ? group->attributes.at("texte") : unset),
                "\"LireFichierTxt\" does not read what the file holds");
    }

    const std::string pathText = "TXT\"VAL(p[])\"";
    const std::string valueText = "TXT\"VAL(t[])\"";
    std::string folder;
    std::string file;
    std::string startBytes;
    std::string lastBytes; // after the last change
    bool readInPart = false;
    bool saved = false;
    std::vector<Group> model;
    Game game;
    RuntimeScene scene{nullptr, &game};
    ParserWrapper parser;
    Evaluateur eval{scene, parser};
    ObjectsConcerned objects{&scene.objects, &scene.objectGroups};
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The instructions' error reports would only slow the runs down, and fill the output of CI.
    return std::freopen("/dev/null", "w", stdout) ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder folder;
    folder.Empty();

    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string mark = "#ops\n";
    std::size_t at = input.rfind(mark, 0) == 0 ? 0 : input.find("\n" + mark);
    if (at != std::string::npos && at > 0)
        ++at;
    Harness harness(folder.path);
    harness.Start(input.substr(0, at));
    const std::vector<std::string> lines = at == std::string::npos ? std::vector<std::string>{"w\tfuzz/seed\t1"}
                                                                   : Split(input.substr(at + mark.size()), '\n');
    for (std::size_t i = 0; i < lines.size() && i < maxOperations; ++i)
        harness.Operate(Split(lines[i], '\t'));
    return 0;
}
