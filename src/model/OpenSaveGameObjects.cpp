/*
 * Builds object models from their saved elements, working down from object to animation,
 * direction, sprite and point. Each level fills a local value from its element and hands it to its
 * parent only when complete. Objects and sprites are charged against limits before they are built.
 * A direction can list its sprites in two forms, a compact Images attribute and detailed Sprites
 * elements, and both feed the same sprite list.
 */
#include "model/OpenSaveGame.h"

#include "model/XmlReading.h"

#include <tinyxml.h>

#include <algorithm>

using namespace xmlread;

namespace
{

// How many pieces SplitImageNames cuts the text into, without cutting it.
std::size_t CountImageNames(const std::string& text)
{
    // Must agree with SplitImageNames, because the sprite budget is charged with this number
    // before the text is cut. "a;b;" has two separators and ends with one, giving 2; "a;;b" gives
    // 2 + 1 = 3.
    const std::size_t separators = static_cast<std::size_t>(std::count(text.begin(), text.end(), ';'));
    return separators + (!text.empty() && text.back() != ';' ? 1 : 0);
}

// Cuts the text the way a line reader with ';' as line end does: "a;b;" gives a and b, "a;;b"
// gives a, an empty piece and b, and an empty text gives nothing.
std::vector<std::string> SplitImageNames(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        pieces.push_back(text.substr(start, end - start));
        // Steps over the separator. After a last piece without one, start becomes size + 1, which
        // also ends the loop; in "a;b;" it goes 0, 2, 4 and stops without adding an empty piece.
        start = end + 1;
    }
    return pieces;
}

} // namespace

void OpenSaveGame::OpenObjects(std::vector<std::shared_ptr<Object>>& objects, const TiXmlElement* element)
{
    ForEachFrom(element, "Objet",
                [this, &objects](const TiXmlElement* objectElement)
                {
                    if (!Take(counts.objects, limits.objects, {"objets", "object models"}))
                        return;
                    std::string objectName;
                    // A model without a name is logged but still kept, under an empty name.
                    ReadText(objectElement, "nom", objectName,
                             "Les informations concernant le nom de de l'objet manquent.");
                    auto object = std::make_shared<Object>(objectName);

                    const TiXmlElement* animations = Child(objectElement, "Animations");
                    if (!animations)
                        LogMissing("Les informations concernant les animations de l'objet manquent.");
                    ForEachChild(animations, [this, &object](const TiXmlElement* animation)
                                 { object->AddAnimation(ReadAnimation(animation)); });
                    objects.push_back(object);
                });
}

Animation OpenSaveGame::ReadAnimation(const TiXmlElement* element)
{
    Animation animation;
    ReadFlag(element, "typeNormal", true, animation.typeNormal, "Les informations sur le type des directions manquent");

    unsigned index = 0;
    ForEachChild(element,
                 [this, &animation, &index](const TiXmlElement* direction)
                 {
                     // The count grows before each store so that the index refers to an existing
                     // direction: the third child is stored at index 2.
                     animation.SetDirectionsNumber(animation.GetDirectionsNumber() + 1);
                     animation.SetDirection(ReadDirection(direction), index++);
                 });
    return animation;
}

Direction OpenSaveGame::ReadDirection(const TiXmlElement* element)
{
    Direction direction;
    const char* images = element->Attribute("Images");
    // The null test must come first, since a std::string cannot be built from a null pointer. The
    // names are charged in one go: if the budget refuses them, none is added, but the Sprites
    // element below is still tried.
    if (images && TakeSprites(direction, CountImageNames(images)))
        for (const std::string& imageName : SplitImageNames(images))
        {
            Sprite sprite;
            sprite.image = imageName;
            direction.AddSprite(sprite);
        }
    if (const TiXmlElement* sprites = Child(element, "Sprites"))
        OpenSpritesDirection(direction, sprites);

    // A text that is not a number gives 0 as well.
    float timeBetweenFrames = 0;
    ReadFloat(element, "tempsEntre", timeBetweenFrames, "Les informations le \"temps entre\" de la direction manquent");
    direction.SetTimeBetweenFrames(timeBetweenFrames);

    bool loop = false;
    ReadFlag(element, "boucle", false, loop, "Les informations sur le bouclage de la direction manquent");
    direction.SetLoop(loop);
    return direction;
}

void OpenSaveGame::OpenSpritesDirection(Direction& direction, const TiXmlElement* sprites)
{
    ForEachFrom(sprites, "Sprite",
                [this, &direction](const TiXmlElement* element)
                {
                    // Charged one by one, unlike the Images list, so the sprites accepted before a
                    // refusal stay in the direction.
                    if (TakeSprites(direction, 1))
                        direction.sprites.push_back(ReadSprite(element));
                });
}

Sprite OpenSaveGame::ReadSprite(const TiXmlElement* element)
{
    Sprite sprite;
    ReadText(element, "image", sprite.image, "Les informations concernant l'image d'un sprite manquent.");

    if (const TiXmlElement* points = Child(element, "Points"))
        OpenPointsSprites(sprite.points, points);
    else
        LogMissing("Les points d'un sprite manquent.");

    if (const TiXmlElement* origin = Child(element, "PointOrigine"))
        OpenPoint(sprite.origine, origin);
    else
        LogMissing("Le point origine d'un sprite manquent.");

    if (const TiXmlElement* centre = Child(element, "PointCentre"))
    {
        // The point is read before the mode is set, because automatic centring overwrites its
        // coordinates. Only automatic="false" keeps a saved X of 10; with another text or no
        // attribute, SetCentreAutomatic recomputes the centre from renderSprite, and SetSprite
        // does so again once an image is bound.
        OpenPoint(sprite.centre, centre);
        const char* automatic = centre->Attribute("automatic");
        sprite.SetCentreAutomatic(!(automatic && std::string(automatic) == "false"));
    }
    return sprite;
}

void OpenSaveGame::OpenPointsSprites(std::vector<Point>& points, const TiXmlElement* element)
{
    ForEachFrom(element, "Point",
                [this, &points](const TiXmlElement* pointElement)
                {
                    Point point;
                    OpenPoint(point, pointElement);
                    points.push_back(point);
                });
}

void OpenSaveGame::OpenPoint(Point& point, const TiXmlElement* element)
{
    // Absent attributes leave the point as it was, so the origin and centre keep the names Sprite
    // gave them.
    ReadText(element, "nom", point.name, "Les informations concernant le nom d'un point d'un sprite manquent.");
    ReadInt(element, "X", point.x, "Les informations concernant la coordonnée X d'un point d'un sprite manquent.");
    ReadInt(element, "Y", point.y, "Les informations concernant la coordonnée Y d'un point d'un sprite manquent.");
}
