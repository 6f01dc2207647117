#ifndef ORVANE_PACKAGE_IGNORELIST_H
#define ORVANE_PACKAGE_IGNORELIST_H

#include <optional>
#include <string>
#include <vector>

// The files of a game folder that are no part of the game (test scripts, expected dumps, notes),
// listed in the folder's ".orvaneignore" with the patterns of ".gitignore": one a line; blank
// lines and lines starting with "#" say nothing; "!" before a pattern takes back what an earlier
// one left out; a trailing "/" matches folders only; a "/" at the start or in the middle ties the
// pattern to the game folder, otherwise it matches at any depth; "*" and "?" match within a name,
// "**" across folders ("**/x", "x/**", "a/**/b"), "[a-z]", "[!0-9]" and "[[:digit:]]" one
// character of a class; "\" makes the next character plain; trailing blanks are dropped unless
// written "\ ". The last pattern that matches decides, and a file in a folder left out stays out
// whatever a later "!" says. The ignore file itself is always left out.
//
// The packer leaves these files out of the package; the checker finds no media the game names
// among them, as the player will not; the watch of a folder takes no change to them for a change
// of the game. Read a folder's list with ReadIgnoreList, then ask Ignores of each path.
inline constexpr char ignoreFileName[] = ".orvaneignore";

class IgnoreList
{
public:
    // Where a pattern is written, for messages: line 0 stands for the ignore file itself.
    struct Rule
    {
        std::string pattern; // as written, "!" included
        int line;
    };

    // Leaves out only the ignore file.
    IgnoreList() = default;
    // The lines of an ignore file.
    explicit IgnoreList(const std::string& text);

    // The path is relative to the game folder, with "/" between its names ("sprites/ball.png");
    // `isFolder` when it names a folder.
    bool Ignores(const std::string& path, bool isFolder) const;
    // The pattern that leaves the path out (one of a folder it lies in, maybe); nothing when the
    // path goes in.
    std::optional<Rule> RuleLeavingOut(const std::string& path, bool isFolder) const;

private:
    struct Pattern
    {
        Rule rule;
        std::vector<std::string> names; // "**" for any number of folders
        bool negated;
        bool foldersOnly;
    };

    // The pattern that decides for this very path, whatever its folders; null when none does.
    const Pattern* Deciding(const std::vector<std::string>& names, bool isFolder) const;

    std::vector<Pattern> patterns;
};

// Reads FOLDER/.orvaneignore into `list`; a folder without one leaves out only that file. False
// with the reason when the file is there but cannot be read (it would leave out what it says only
// if it were read).
bool ReadIgnoreList(const std::string& folder, IgnoreList& list, std::string& error);

#endif
