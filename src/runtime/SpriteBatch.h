#ifndef ORVANE_RUNTIME_SPRITEBATCH_H
#define ORVANE_RUNTIME_SPRITEBATCH_H

#include <SFML/Graphics/Vertex.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sf
{
class RenderTarget;
class Sprite;
class Texture;
} // namespace sf

// Draws sprites in the order they come, each run of sprites that share a texture in one draw call.
// Sprites are all drawn with alpha blending through the target's current view, and whoever changes
// the view or draws anything else first flushes the batch: within a run only the texture could have
// changed, so the picture is the one that drawing sprite by sprite gives.
//
// The vertices stay from one frame to the next: the n-th sprite of a frame is written again only
// when its placement stamp differs from that of the n-th sprite of the frame before.
class SpriteBatch
{
public:
    // Starts a frame drawn into that target.
    void Begin(sf::RenderTarget& target);
    // Queues the sprite as placed under that stamp (see RuntimeObject::PlacementStamp). A sprite without
    // a texture shows nothing and is left out.
    void Add(const sf::Sprite& sprite, std::uint64_t stamp);
    // Draws the queued sprites.
    void Flush();
    // The draw calls made since Begin.
    std::size_t DrawCalls() const { return drawCalls; }

private:
    sf::RenderTarget* target = nullptr;
    std::vector<sf::Vertex> vertices;  // two triangles a sprite
    std::vector<std::uint64_t> stamps; // what each sprite's vertices were made from
    std::size_t added = 0;             // sprites of this frame
    std::size_t firstQueued = 0;
    const sf::Texture* texture = nullptr; // of the queued sprites
    std::size_t drawCalls = 0;
};

#endif
