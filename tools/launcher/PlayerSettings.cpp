/*
 * Turns the player's settings into a text file and back, one setting a line: a word, then one or
 * two values. ReadPlayerSettings collects the lines first and then hands each to ReadLine, which
 * looks up keys with KeyNamed and gamepad inputs with PadNamed. WritePlayerSettings builds the
 * whole text before it replaces the file. PadWord and PadNamed have to mirror each other, or a pad
 * line written here would be dropped when it is read back.
 */
#include "launcher/PlayerSettings.h"

#include "instructions/InputNames.h"
#include "model/NumberText.h"
#include "package/FileWriting.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace
{
// The axes as the file names them, in the order of sf::Joystick::Axis.
const char* const axisWords[] = {"X", "Y", "Z", "R", "U", "V", "PovX", "PovY"};

std::string PadWord(const PadInput& input)
{
    if (input.kind == PadInput::Kind::Button)
        return "button" + std::to_string(input.index);
    // For an axis the index is its place in axisWords, so it must be below 8: index 6 with
    // AxisPlus gives "PovX+".
    return std::string(axisWords[input.index]) + (input.kind == PadInput::Kind::AxisPlus ? "+" : "-");
}

std::optional<PadInput> PadNamed(const std::string& word)
{
    unsigned button = 0;
    // rfind at position 0 matches only a word that starts with "button", and 6 is the length of
    // that prefix. "button3" gives button 3; a number of ButtonCount or more falls through to the
    // axis test, which refuses it for want of a sign.
    if (word.rfind("button", 0) == 0 && ReadExactNumber(word.substr(6), button) && button < sf::Joystick::ButtonCount)
        return PadInput::Button(button);
    // The size test comes first because back() must not be called on an empty word; it also
    // refuses a lone sign.
    if (word.size() < 2 || (word.back() != '+' && word.back() != '-'))
        return std::nullopt;
    for (unsigned axis = 0; axis < sf::Joystick::AxisCount; ++axis)
        if (word.substr(0, word.size() - 1) == axisWords[axis])
            return PadInput::Axis(static_cast<sf::Joystick::Axis>(axis), word.back() == '+');
    return std::nullopt;
}

bool OnOff(const std::string& word, bool& value)
{
    // Another word leaves the value as it was, so a misspelt line keeps the default.
    if (word != "on" && word != "off")
        return false;
    value = word == "on";
    return true;
}

void ReadLine(const std::string& line, PlayerSettings& settings)
{
    // Words the line lacks stay empty and match no name, and words after the third are ignored. A
    // comment line matches no branch below, as its first word is none of the settings.
    std::istringstream words(line);
    std::string what, first, second;
    words >> what >> first >> second;
    if (what == "sound")
        OnOff(first, settings.soundOn);
    else if (what == "pause-unfocused")
        OnOff(first, settings.pauseUnfocused);
    else if (what == "volume" && ReadExactNumber(first, settings.volume))
        settings.volume = std::min(settings.volume, 100u);
    else if (what == "key")
    {
        const auto gameKey = KeyNamed(first);
        const auto pressedWith = KeyNamed(second);
        if (gameKey && pressedWith)
            settings.controls.SetMoved(*gameKey, *pressedWith);
    }
    else if (what == "pad")
    {
        const auto input = PadNamed(first);
        const auto gameKey = KeyNamed(second);
        if (input && gameKey)
            settings.controls.SetPad(*input, *gameKey);
    }
}
} // namespace

PlayerSettings ReadPlayerSettings(const std::string& file, const std::map<PadInput, sf::Keyboard::Key>& defaultPad)
{
    PlayerSettings settings;
    std::ifstream in(file);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line))
    {
        // The lines are kept for a second pass, since this marker decides whether the default
        // mapping goes in before any pad line is applied.
        if (line == "pad-mapping custom")
            settings.padChanged = true;
        lines.push_back(line);
    }
    // With a custom mapping the defaults stay out, so that an input the player freed does not get
    // its default key back.
    if (!settings.padChanged)
        settings.controls.SetPadMapping(defaultPad);
    for (const std::string& read : lines)
        ReadLine(read, settings);
    return settings;
}

bool WritePlayerSettings(const std::string& file, const PlayerSettings& settings, std::string& error)
{
    std::ostringstream text;
    text << "# The player's settings for this game, as the launcher's menu changes them.\n"
         << "sound " << (settings.soundOn ? "on" : "off") << "\n"
         << "volume " << settings.volume << "\n"
         << "pause-unfocused " << (settings.pauseUnfocused ? "on" : "off") << "\n";
    // key GAMEKEY KEY: the game's key is pressed with that key of the keyboard.
    for (const auto& [gameKey, pressedWith] : settings.controls.MovedKeys())
        text << "key " << KeyName(gameKey) << " " << KeyName(pressedWith) << "\n";
    // pad INPUT GAMEKEY: that gamepad button or way of an axis presses the game's key.
    if (settings.padChanged)
    {
        // Written even when no pad line follows: an emptied mapping would otherwise read back as
        // the default one.
        text << "pad-mapping custom\n";
        for (const auto& [input, gameKey] : settings.controls.Pad())
            text << "pad " << PadWord(input) << " " << KeyName(gameKey) << "\n";
    }
    const std::string bytes = text.str();
    if (ReplaceFile(file, [&bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); }))
        return true;
    error = "cannot write " + file + ": " + std::strerror(errno);
    return false;
}
