/*
 * Walks a game from the top down and appends each part to a single stream. DescriptionText is the
 * way in: it writes the game's own line and its images, then hands scenes and objects to the Write
 * overloads, which call one another for the parts inside. Nesting shows as indentation, passed
 * down as a string for events and fixed for the rest. Flags mostly appear as a word when set and
 * as nothing when not.
 */
#ifndef ORVANE_TESTS_MODEL_DESCRIPTIONTEXT_H
#define ORVANE_TESTS_MODEL_DESCRIPTIONTEXT_H

// A game description written out as text, one record per line, so that two descriptions compare
// as texts and a difference shows where it is. Sprites say whether they are bound to an image
// (the texture and pixels their drawable shows), which a description read from a file never is.

#include "model/Game.h"

#include <sstream>
#include <string>
#include <vector>

namespace descriptiontext
{
inline void Write(std::ostream& out, const std::string& indent, const std::vector<Event>& events);

// The indent carries the caller's "if" or "do", so each line tells a condition from an action.
// Brackets keep empty parameters and those with spaces apart: a condition of a top event may read
// "    if PosX: [Balle] [0] [<]".
inline void Write(std::ostream& out, const std::string& indent, const std::vector<Instruction>& instructions)
{
    for (const Instruction& instruction : instructions)
    {
        out << indent << instruction.type << (instruction.local ? "" : " global")
            << (instruction.inverted ? " inverted" : "") << ":";
        for (const OVExpression& parameter : instruction.parameters)
            out << " [" << parameter.GetPlainString() << "]";
        out << "\n";
    }
}

inline void Write(std::ostream& out, const std::string& indent, const std::vector<Event>& events)
{
    for (const Event& event : events)
    {
        out << indent << "event " << event.type << " " << event.sceneLinked << " " << event.startEvent << ".."
            << event.endEvent << " " << event.com1 << "|" << event.com2 << "\n";
        // Conditions, actions and sub-events follow their event's line in a fixed order.
        // Sub-events come back to this function two spaces further in, and the recursion ends at
        // events that have none.
        Write(out, indent + "  if ", event.conditions);
        Write(out, indent + "  do ", event.actions);
        Write(out, indent + "  ", event.events);
    }
}

// Starts with a space and ends no line, so that a sprite can put all its points on its own line.
inline void Write(std::ostream& out, const Point& point)
{
    out << " " << point.name << "(" << point.x << "," << point.y << ")";
}

inline void Write(std::ostream& out, const Sprite& sprite)
{
    const sf::IntRect rect = sprite.renderSprite.getTextureRect();
    out << "      sprite " << sprite.image << " rect " << rect.left << "," << rect.top << "," << rect.width << ","
        << rect.height << (sprite.renderSprite.getTexture() ? " textured" : "") << (sprite.imagePixels ? " pixels" : "")
        << (sprite.automaticCentre ? " auto" : "");
    // Origin and centre come first and are always written; the points added by name follow in
    // their stored order.
    Write(out, sprite.origine);
    Write(out, sprite.centre);
    for (const Point& point : sprite.points)
        Write(out, point);
    out << "\n";
}

inline void Write(std::ostream& out, const Object& object)
{
    out << "  object " << object.GetName() << "\n";
    for (unsigned a = 0; a < object.GetAnimationsNumber(); ++a)
    {
        const Animation& animation = object.GetAnimation(a);
        out << "    animation " << a << (animation.typeNormal ? " normal " : " rotating ")
            << animation.GetDirectionsNumber() << "\n";
        for (unsigned d = 0; d < animation.GetDirectionsNumber(); ++d)
        {
            const Direction& direction = animation.GetDirection(static_cast<int>(d));
            out << "     direction " << d << (direction.loop ? " loop " : " once ") << direction.timeBetweenFrames
                << "\n";
            for (const Sprite& sprite : direction.sprites)
                Write(out, sprite);
        }
    }
}

// Writes what the pointers lead to and never their addresses, so separately made copies compare
// equal. The pointers must not be null.
inline void Write(std::ostream& out, const std::vector<std::shared_ptr<Object>>& objects)
{
    for (const auto& object : objects)
        Write(out, *object);
}

inline void Write(std::ostream& out, const Scene& scene)
{
    out << "scene " << scene.name << " title " << scene.title << " colour " << scene.backgroundColorR << ","
        << scene.backgroundColorG << "," << scene.backgroundColorB << "\n";
    Write(out, scene.initialObjects);
    for (const ObjectGroup& group : scene.objectGroups)
    {
        out << "  group " << group.name << ":";
        for (const std::string& name : group.objects)
            out << " " << name;
        out << "\n";
    }
    for (const Position& p : scene.initialObjectsPositions)
        out << "  position " << p.objectName << " " << p.x << "," << p.y << " plan " << p.plan << " animation "
            << p.animation << " direction " << p.direction << " layer " << p.layer << "\n";
    for (const Layer& layer : scene.initialLayers)
    {
        const sf::View& view = layer.view;
        out << "  layer " << layer.name << (layer.visibility ? " shown" : " hidden") << " camera " << view.getCenter().x
            << "," << view.getCenter().y << " " << view.getSize().x << "x" << view.getSize().y << " "
            << view.getRotation() << "\n";
    }
    Write(out, "  ", scene.events);
}
} // namespace descriptiontext

inline std::string DescriptionText(const Game& game)
{
    // The stream keeps its default precision of six significant digits, so numbers that differ
    // only beyond them give the same text.
    std::ostringstream out;
    out << "game " << game.name << " by " << game.author << " " << game.windowWidth << "x" << game.windowHeight
        << " fps " << game.minFPS << ".." << game.maxFPS << (game.verticalSync ? " vsync" : "") << "\n";
    for (const Image& image : game.images)
        out << "image " << image.name << " " << image.file << (image.smooth ? " smooth" : "") << "\n";
    for (const Scene& scene : game.scenes)
        descriptiontext::Write(out, scene);
    // Objects of a scene and global ones are written alike. This heading parts them, so an object
    // moved from the last scene to the global ones still shows as a difference.
    out << "global objects\n";
    descriptiontext::Write(out, game.globalObjects);
    return out.str();
}

#endif
