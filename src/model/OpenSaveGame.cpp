/*
 * Turns the XML text of a game description into the records of a Game, from general settings and
 * images to objects and scenes. The text is measured before it is parsed, then the root's children
 * are read in turn, each part filling its own piece of the game. Scenes and sprites are charged to
 * running counts through one check, and the first excess sets a refusal flag that makes later
 * checks fail. Nothing unwinds at that point: reading runs on to its end, and only then are the
 * lists emptied.
 */
#include "model/OpenSaveGame.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"
#include "diagnostics/Version.h"
#include "model/OpenSaveLoadingScreen.h"
#include "model/XmlReading.h"

#include <tinyxml.h>

#include <algorithm>
#include <new>
#include <set>

using namespace xmlread;

bool OpenSaveGame::OpenFromString(const std::string& text)
{
    try
    {
        // A text with too many elements is never parsed; the refusal flag is already set then, so
        // control falls through to the clean-up below.
        if (WithinElementLimit(text))
        {
            TiXmlDocument document;
            ParseXmlDocument(document, text);
            OpenDocument(document);
        }
    }
    catch (const std::bad_alloc&)
    {
        // Unwinding has destroyed the document by now, so its memory is free again when the
        // message is built.
        Refuse("la mémoire ne suffit pas pour la lire"_latin1);
    }
    if (refused)
    {
        // Nothing of a refused description is played, and what was read is given back.
        game.scenes = std::vector<Scene>();
        // Assigning a new vector releases the storage, where clear() would keep the capacity.
        // Settings such as the name and window size are not reset.
        game.globalObjects = std::vector<std::shared_ptr<Object>>();
        game.images = std::vector<Image>();
        game.imagesFolders = std::vector<Dossier>();
    }
    return !refused;
}

bool OpenSaveGame::WithinElementLimit(const std::string& text)
{
    const std::size_t unbounded = static_cast<std::size_t>(-1);
    // Exactly the limit is accepted; one element more refuses the text.
    if (MeasureXml(text, {maxXmlNesting, limits.elements, unbounded, 0}).elements <= limits.elements)
        return true;
    RefusePast(limits.elements, {"éléments XML"_latin1, "XML elements"});
    return false;
}

bool OpenSaveGame::Take(std::size_t& used, std::size_t limit, const CountedRecords& what, std::size_t count)
{
    // After a refusal no further record is counted, whatever room its own limit still has.
    if (refused)
        return false;
    // Comparing with the room left avoids the overflow that used + count could have, and min keeps
    // the subtraction from wrapping below zero. With a limit of 10000 and 9999 used, one more
    // passes (1 > 1 is false); the next finds no room and is refused.
    if (count > limit - std::min(used, limit))
    {
        RefusePast(limit, what);
        return false;
    }
    used += count;
    return true;
}

bool OpenSaveGame::TakeSprites(const Direction& direction, std::size_t count)
{
    // The direction's own size is the count here, so what Take adds to this local is dropped. With
    // 9990 sprites held and a limit of 10000, asking for 20 fails, and && then leaves the overall
    // sprite count uncharged.
    std::size_t inDirection = direction.sprites.size();
    return Take(inDirection, limits.spritesPerDirection, {"sprites dans une direction", "sprites in one direction"},
                count) &&
           Take(counts.sprites, limits.sprites, {"sprites", "sprites"}, count);
}

void OpenSaveGame::Refuse(const std::string& reason)
{
    // Only the first reason is logged; the flag is never lowered again, so one reader serves one
    // description.
    if (!refused)
        EcrireLog("Chargement", "La description du jeu est refusée : "_latin1 + reason + ".");
    refused = true;
}

void OpenSaveGame::RefusePast(std::size_t limit, const CountedRecords& what)
{
    // This must come before Refuse, which sets the flag tested here. The limit kept is thus the
    // first one passed.
    if (!refused)
        refusedPast = PastLimit{limit, what.english};
    Refuse("elle dépasse "_latin1 + std::to_string(limit) + " " + what.logged);
}

void OpenSaveGame::OpenDocument(const TiXmlDocument& document)
{
    const TiXmlElement* root = document.RootElement();
    if (root)
    {
        // The version is taken from the root's first child element, whatever its name.
        CheckVersion(root->FirstChildElement());
        if (const TiXmlElement* info = Child(root, "Info"))
            OpenGameInformations(info);
        OpenImages(Child(root, "Images"), Child(root, "DossierImages"));
        if (const TiXmlElement* objects = Child(root, "Objects"))
            OpenObjects(game.globalObjects, objects);
    }
    OpenScenes(Child(root, "Scenes"));
}

// Each part of the version is compared on its own: a file of 0.9 is "supérieure" to 1.0.
void OpenSaveGame::CheckVersion(const TiXmlElement* version)
{
    // A part the file does not give stays 0.
    int major = 0, minor = 0, build = 0, revision = 0;
    ReadInt(version, "Major", major);
    ReadInt(version, "Minor", minor);
    ReadInt(version, "Build", build);
    ReadInt(version, "Revision", revision);

    const std::string advice = "\nLe jeu peut donc ne pas s'ouvrir, ou des données peuvent manquer.\nVous devriez "
                               "vérifier si une nouvelle version de Orvane est disponible."_latin1;
    // A newer major number takes this message alone; the other parts are looked at only otherwise.
    // For a player at 1.5, a file of 2.0 lands here and one of 1.6 in the second branch. Both only
    // warn, and reading goes on.
    if (VersionWrapper::Major() < major)
        EcrireLog("Chargement",
                  "La version de l'éditeur utilisé pour créer ce jeu semble être une nouvelle version."_latin1 +
                      advice);
    else if (VersionWrapper::Build() < build || VersionWrapper::Minor() < minor ||
             VersionWrapper::Revision() < revision)
        EcrireLog("Chargement",
                  "La version de l'éditeur utilisé pour créer ce jeu semble être supérieure."_latin1 + advice);
}

void OpenSaveGame::OpenGameInformations(const TiXmlElement* info)
{
    ReadText(Child(info, "Nom"), "value", game.name, "Les informations concernant le nom manquent.");
    ReadText(Child(info, "Auteur"), "value", game.author, "Les informations concernant l'auteur manquent.");
    ReadInt(Child(info, "WindowW"), "value", game.windowWidth, "Les informations concernant la largeur manquent.");
    ReadInt(Child(info, "WindowH"), "value", game.windowHeight, "Les informations concernant la hauteur manquent.");

    if (const TiXmlElement* extensions = Child(info, "Extensions"))
    {
        // The list is replaced only when the element is present; otherwise it stays as it was.
        game.extensionsUsed.clear();
        ForEachChild(extensions,
                     [this](const TiXmlElement* extension)
                     {
                         // Attribute gives null when the name is absent, and a std::string must
                         // not be built from null.
                         if (const char* extensionName = extension->Attribute("name"))
                             game.extensionsUsed.push_back(extensionName);
                     });
    }

    ReadInt(Child(info, "FPSmax"), "value", game.maxFPS);
    ReadInt(Child(info, "FPSmin"), "value", game.minFPS);
    ReadFlag(Child(info, "verticalSync"), "value", false, game.verticalSync);
    ReadFlag(Child(info, "Portable"), "value", false, game.portable, "Aucune information sur la portabilité du jeu");

    OpenSaveLoadingScreen(game.loadingScreen).OpenFromElement(Child(info, "Chargement"));
}

void OpenSaveGame::OpenImages(const TiXmlElement* images, const TiXmlElement* folders)
{
    game.images.clear();
    ForEachChild(images,
                 [this](const TiXmlElement* element)
                 {
                     Image image;
                     ReadText(element, "nom", image.name, "Les informations concernant le nom de l'image manquent.");
                     ReadText(element, "fichier", image.file,
                              "Les informations concernant le fichier de l'image manquent.");
                     ReadFlag(element, "lissage", true, image.smooth);
                     // An image is added even when its name or file could not be read; the
                     // messages are the only trace.
                     game.images.push_back(image);
                 });

    game.imagesFolders.clear();
    std::set<std::string> folderNames;
    ForEachChild(
        folders,
        [this, &folderNames](const TiXmlElement* element)
        {
            Dossier folder;
            ReadText(element, "nom", folder.name, "Les informations concernant le nom d'un dossier d'images manquent.");
            // A folder name given twice keeps the first folder only, with its own content.
            if (!folderNames.insert(folder.name).second)
                return;
            // Reached for a new folder name only, so a duplicate's content is not even read.
            // Unlike the images above, an entry without a name is left out.
            ForEachChild(Child(element, "Contenu"),
                         [&folder](const TiXmlElement* image)
                         {
                             std::string imageName;
                             if (ReadText(image, "nom", imageName,
                                          "Les informations concernant le nom d'une image d'un dossier manquent."))
                                 folder.images.push_back(imageName);
                         });
            game.imagesFolders.push_back(folder);
        });
}

void OpenSaveGame::OpenScenes(const TiXmlElement* scenes)
{
    if (!scenes)
        EcrireLog("Chargement", "Les informations concernant les scenes manquent");
    game.scenes.clear();
    ForEachChild(scenes,
                 [this](const TiXmlElement* element)
                 {
                     // Once anything has refused the description, this skips each remaining scene
                     // element without adding a scene.
                     if (!Take(counts.scenes, limits.scenes, {"scènes"_latin1, "scenes"}))
                         return;
                     // The scene is added empty and filled in place, which spares copying its
                     // lists. The reference from back() holds only until the next scene is added.
                     game.scenes.emplace_back();
                     OpenScene(game.scenes.back(), element);
                 });
}

void OpenSaveGame::OpenScene(Scene& scene, const TiXmlElement* element)
{
    const std::string missingColour = "Les informations concernant la couleur de fond de la scene manquent.";
    ReadText(element, "nom", scene.name, "Les informations concernant le nom de la scene manquent.");
    ReadInt(element, "r", scene.backgroundColorR, missingColour);
    // The file's "v" attribute is the green component.
    ReadInt(element, "v", scene.backgroundColorG, missingColour);
    ReadInt(element, "b", scene.backgroundColorB, missingColour);
    ReadText(element, "titre", scene.title, "Les informations concernant le titre de la fenêtre de la scene manquent.");

    // A list whose element is absent keeps what the new scene started with, and no message is
    // logged here.
    if (const TiXmlElement* groups = Child(element, "GroupesObjets"))
        OpenGroupesObjets(scene.objectGroups, groups);
    if (const TiXmlElement* objects = Child(element, "Objets"))
        OpenObjects(scene.initialObjects, objects);
    if (const TiXmlElement* positions = Child(element, "Positions"))
        OpenPositions(scene.initialObjectsPositions, positions);
    if (const TiXmlElement* layers = Child(element, "Layers"))
        OpenLayers(scene.initialLayers, layers);
    if (const TiXmlElement* events = Child(element, "Events"))
        OpenEvents(scene.events, events);
}
