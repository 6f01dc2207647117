#include "runtime/SpriteBatch.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <cstdlib>

namespace
{
constexpr std::size_t verticesPerSprite = 6;

// The corners the graphics library gives a sprite, as a strip (top-left, bottom-left, top-right,
// bottom-right), through the sprite's own transform, written as the two triangles the strip stands
// for, each with its corners in the strip's order, so that the rasterizer fills the same pixels
// alike. (Quads would take four vertices, but the rasterizer cuts them with their corners in
// another order, and fills those that do not lie on whole pixels far more slowly.)
void WriteSprite(const sf::Sprite& sprite, sf::Vertex* out)
{
    const sf::IntRect rectangle = sprite.getTextureRect();
    const float width = static_cast<float>(std::abs(rectangle.width));
    const float height = static_cast<float>(std::abs(rectangle.height));
    const float left = static_cast<float>(rectangle.left);
    const float right = left + rectangle.width;
    const float top = static_cast<float>(rectangle.top);
    const float bottom = top + rectangle.height;
    const sf::Transform& transform = sprite.getTransform();
    const sf::Color color = sprite.getColor();
    const sf::Vertex topLeft(transform.transformPoint(0, 0), color, {left, top});
    const sf::Vertex bottomLeft(transform.transformPoint(0, height), color, {left, bottom});
    const sf::Vertex topRight(transform.transformPoint(width, 0), color, {right, top});
    const sf::Vertex bottomRight(transform.transformPoint(width, height), color, {right, bottom});
    out[0] = topLeft;
    out[1] = bottomLeft;
    out[2] = topRight;
    out[3] = topRight;
    out[4] = bottomLeft;
    out[5] = bottomRight;
}
} // namespace

void SpriteBatch::Begin(sf::RenderTarget& frameTarget)
{
    target = &frameTarget;
    added = 0;
    firstQueued = 0;
    texture = nullptr;
    drawCalls = 0;
}

void SpriteBatch::Add(const sf::Sprite& sprite, std::uint64_t stamp)
{
    const sf::Texture* spriteTexture = sprite.getTexture();
    if (!spriteTexture)
        return;
    if (spriteTexture != texture)
    {
        Flush();
        texture = spriteTexture;
    }
    if (added == stamps.size())
    {
        stamps.push_back(0);
        vertices.resize(vertices.size() + verticesPerSprite);
    }
    if (stamps[added] != stamp || stamp == 0)
    {
        WriteSprite(sprite, &vertices[added * verticesPerSprite]);
        stamps[added] = stamp;
    }
    ++added;
}

void SpriteBatch::Flush()
{
    if (added > firstQueued)
    {
        target->draw(&vertices[firstQueued * verticesPerSprite], (added - firstQueued) * verticesPerSprite,
                     sf::Triangles, sf::RenderStates(texture));
        ++drawCalls;
    }
    firstQueued = added;
}
