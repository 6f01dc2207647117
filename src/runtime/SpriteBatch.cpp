#include "runtime/SpriteBatch.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <cstdlib>

namespace
{
constexpr std::size_t verticesPerSprite = 4;

// The corners the graphics library gives a sprite, through the sprite's own transform, as a quad:
// top-left, bottom-left, bottom-right, top-right. The quad is cut into the two triangles of the
// library's own strip (top-left, bottom-left, top-right, bottom-right), along the same diagonal, so
// the rasterizer fills the same pixels alike; and a quad takes four vertices where two triangles
// would take six.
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
    out[0] = sf::Vertex(transform.transformPoint(0, 0), color, {left, top});
    out[1] = sf::Vertex(transform.transformPoint(0, height), color, {left, bottom});
    out[2] = sf::Vertex(transform.transformPoint(width, height), color, {right, bottom});
    out[3] = sf::Vertex(transform.transformPoint(width, 0), color, {right, top});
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
        target->draw(&vertices[firstQueued * verticesPerSprite], (added - firstQueued) * verticesPerSprite, sf::Quads,
                     sf::RenderStates(texture));
        ++drawCalls;
    }
    firstQueued = added;
}
