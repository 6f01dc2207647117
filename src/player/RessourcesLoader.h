#ifndef ORVANE_PLAYER_RESSOURCESLOADER_H
#define ORVANE_PLAYER_RESSOURCESLOADER_H

#include "player/DatFile.h"
#include "player/Singleton.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>

#include <memory>
#include <string>

class Music;

// Turns a resource name into a loaded resource: from the package when it holds an entry of that
// name, else from the file of that name in the working directory. Failures print one line and
// still return an (empty) resource.
class RessourcesLoader : public Singleton<RessourcesLoader>
{
public:
    virtual ~RessourcesLoader() = default;

    void SetExeOV(const std::string& packageFileName);

    sf::Image LoadImage(const std::string& name);
    sf::SoundBuffer LoadSoundBuffer(const std::string& name);
    // A font read from the package keeps reading the bytes it was loaded from; the loader keeps a
    // copy of them, per name and content, until the program ends, so the font (and its copies) may
    // live as long as anything else.
    sf::Font LoadFont(const std::string& name);
    std::unique_ptr<Music> LoadMusic(const std::string& name);
    std::string LoadPlainText(const std::string& name);

    DatFile& GetDatFile() { return datFile; }

private:
    DatFile datFile;
};

#endif
