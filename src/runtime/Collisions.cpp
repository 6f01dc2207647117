#include "runtime/Collisions.h"

#include "runtime/RuntimeObject.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Cuts towards zero; coordinates far off any screen are bounded instead of overflowing.
int Truncate(float value)
{
    if (std::isnan(value))
        return 0;
    const float bound = 1e9f;
    return static_cast<int>(std::max(-bound, std::min(value, bound)));
}

CollisionBox Intersection(const CollisionBox& a, const CollisionBox& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// One sprite as the pixel test reads it: where a whole scene point falls in its image, and
// whether the pixel there is solid.
class PixelGrid
{
public:
    explicit PixelGrid(const PlacedSprite& sprite)
        : toLocal(sprite.drawable.getInverseTransform()), rectangle(sprite.drawable.getTextureRect()),
          pixels(sprite.pixels)
    {
    }

    sf::Vector2f Local(long long x, long long y) const
    {
        return toLocal.transformPoint(static_cast<float>(x), static_cast<float>(y));
    }

    // Neither turned nor sheared: the column depends on the scene x alone, the row on the scene y.
    bool Unturned() const
    {
        const float* matrix = toLocal.getMatrix();
        return matrix[1] == 0 && matrix[4] == 0;
    }

    double PixelCount() const { return std::abs(static_cast<double>(rectangle.width) * rectangle.height); }

    // The column (row) of the image a local coordinate falls in; the first edge and what lies
    // before it give -1, what lies past the image gives its size.
    long long Column(float localX) const { return Cell(localX, rectangle.width); }
    long long Row(float localY) const { return Cell(localY, rectangle.height); }

    bool Solid(long long column, long long row, sf::Uint8 alphaLimit) const
    {
        if (!pixels || column < 0 || row < 0 || column >= rectangle.width || row >= rectangle.height)
            return false;
        // A sub-rectangle reaching past the image reads nothing there.
        const long long x = rectangle.left + column;
        const long long y = rectangle.top + row;
        const sf::Vector2u size = pixels->getSize();
        if (x < 0 || y < 0 || x >= size.x || y >= size.y)
            return false;
        return pixels->getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a > alphaLimit;
    }

    bool SolidAt(long long x, long long y, sf::Uint8 alphaLimit) const
    {
        const sf::Vector2f local = Local(x, y);
        return Solid(Column(local.x), Row(local.y), alphaLimit);
    }

private:
    static long long Cell(float local, int size)
    {
        if (!(local > 0))
            return -1;
        return local < size ? static_cast<long long>(local) : size;
    }

    sf::Transform toLocal;
    sf::IntRect rectangle;
    const sf::Image* pixels;
};

// The last coordinate of [from, to) up to which `cell` keeps the value it has at `from`; `cell`
// must be monotonic, as a column or row of an unturned sprite is along its axis.
template <class Cell> long long EndOfRun(const Cell& cell, long long from, long long to)
{
    const long long value = cell(from);
    long long low = from;
    long long high = to - 1;
    while (low < high)
    {
        const long long middle = low + (high - low + 1) / 2;
        if (cell(middle) == value)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// A run of whole scene coordinates over which both sprites stay on one column (or row) each.
struct Run
{
    long long first;
    long long second;
};

template <class FirstCell, class SecondCell>
std::vector<Run> CommonRuns(const FirstCell& firstCell, const SecondCell& secondCell, long long from, long long to)
{
    std::vector<Run> runs;
    for (long long at = from; at < to;)
    {
        runs.push_back({firstCell(at), secondCell(at)});
        at = std::min(EndOfRun(firstCell, at, to), EndOfRun(secondCell, at, to)) + 1;
    }
    return runs;
}

// Unturned sprites: every whole point of a run of columns crossed with a run of rows reads the same
// two pixels, so one test per pair of runs answers for all of them, however large the scale.
bool UnturnedOverlapIsSolid(const PixelGrid& a, const PixelGrid& b, const CollisionBox& common, sf::Uint8 alphaLimit)
{
    const std::vector<Run> columns =
        CommonRuns([&](long long x) { return a.Column(a.Local(x, common.top).x); },
                   [&](long long x) { return b.Column(b.Local(x, common.top).x); }, common.left, common.right);
    const std::vector<Run> rows =
        CommonRuns([&](long long y) { return a.Row(a.Local(common.left, y).y); },
                   [&](long long y) { return b.Row(b.Local(common.left, y).y); }, common.top, common.bottom);
    for (const Run& column : columns)
        for (const Run& row : rows)
            if (a.Solid(column.first, row.first, alphaLimit) && b.Solid(column.second, row.second, alphaLimit))
                return true;
    return false;
}

// Turned sprites: every whole point of the overlap while it holds a few points per pixel of the
// images; beyond that, one whole point in `step` along each axis, keeping to that count.
bool TurnedOverlapIsSolid(const PixelGrid& a, const PixelGrid& b, const CollisionBox& common, sf::Uint8 alphaLimit)
{
    const double area = static_cast<double>(common.right - common.left) * (common.bottom - common.top);
    const double budget = 4 * (a.PixelCount() + b.PixelCount()) + 4096;
    const long long step = area <= budget ? 1 : static_cast<long long>(std::ceil(std::sqrt(area / budget)));
    for (long long x = common.left; x < common.right; x += step)
        for (long long y = common.top; y < common.bottom; y += step)
            if (a.SolidAt(x, y, alphaLimit) && b.SolidAt(x, y, alphaLimit))
                return true;
    return false;
}
} // namespace

bool Intersects(const CollisionBox& a, const CollisionBox& b)
{
    const CollisionBox common = Intersection(a, b);
    return common.left < common.right && common.top < common.bottom;
}

sf::Vector2f RotatePoint(const sf::Vector2f& point, float angle)
{
    const double radians = angle * 0.017453292519943295;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return sf::Vector2f(static_cast<float>(point.x * cosine + point.y * sine),
                        static_cast<float>(point.y * cosine - point.x * sine));
}

CollisionBox GetAABB(const sf::Sprite& drawable)
{
    const sf::Vector2f corner = drawable.getTransform().transformPoint(0, 0);
    const sf::IntRect rectangle = drawable.getTextureRect();
    const float width = rectangle.width * drawable.getScale().x;
    const float height = rectangle.height * drawable.getScale().y;

    const float angle = drawable.getRotation();
    if (angle == 0)
        return {Truncate(corner.x), Truncate(corner.y), Truncate(corner.x + width), Truncate(corner.y + height)};

    // SFML turns clockwise on screen, RotatePoint the other way.
    const sf::Vector2f turned[] = {sf::Vector2f(0, 0), RotatePoint(sf::Vector2f(width, 0), -angle),
                                   RotatePoint(sf::Vector2f(width, height), -angle),
                                   RotatePoint(sf::Vector2f(0, height), -angle)};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const sf::Vector2f& point : turned)
    {
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
        maxX = std::max(maxX, point.x);
        maxY = std::max(maxY, point.y);
    }
    const int x = Truncate(corner.x);
    const int y = Truncate(corner.y);
    return {Truncate(minX) + x, Truncate(minY) + y, Truncate(maxX) + x, Truncate(maxY) + y};
}

PlacedSprite PlacedSpriteOf(RuntimeObject& object)
{
    const sf::Sprite& drawable = object.GetCurrentSprite();
    return {drawable, object.GetCurrentSpriteDatas().imagePixels};
}

bool PixelPerfectTest(const PlacedSprite& first, const PlacedSprite& second, sf::Uint8 alphaLimit)
{
    const CollisionBox firstBox = GetAABB(first.drawable);
    const CollisionBox secondBox = GetAABB(second.drawable);
    if (!Intersects(firstBox, secondBox))
        return false;
    if (alphaLimit == 0)
        return true;

    const PixelGrid a(first);
    const PixelGrid b(second);
    const CollisionBox common = Intersection(firstBox, secondBox);
    if (a.Unturned() && b.Unturned())
        return UnturnedOverlapIsSolid(a, b, common, alphaLimit);
    return TurnedOverlapIsSolid(a, b, common, alphaLimit);
}

bool CheckCollision(RuntimeObject& a, RuntimeObject& b)
{
    const PlacedSprite first = PlacedSpriteOf(a);
    return PixelPerfectTest(first, PlacedSpriteOf(b), 1);
}

bool CheckCollisionNP(RuntimeObject& a, RuntimeObject& b)
{
    const CollisionBox first = GetAABB(a.GetCurrentSprite());
    return Intersects(first, GetAABB(b.GetCurrentSprite()));
}
