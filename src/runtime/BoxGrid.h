#ifndef ORVANE_RUNTIME_BOXGRID_H
#define ORVANE_RUNTIME_BOXGRID_H

#include "runtime/Collisions.h"

#include <cstdint>
#include <vector>

// The broad phase of the collision conditions: a uniform grid over a list of boxes, which finds the
// boxes that meet a given one without testing them all. It answers exactly as testing every box
// with Intersects: two boxes that meet share a whole point, hence a cell. Cells are about the size
// of the boxes, and there are at most a few per box whatever the spread of the scene; a box
// covering many cells (a wall, a background) is kept apart and tested against every query.
class BoxGrid
{
public:
    // Over these boxes, which must outlive the grid.
    explicit BoxGrid(const std::vector<CollisionBox>& boxes);

    // Calls found(index) for every box of the list that meets `box`, once each, in the order of the
    // list.
    template <class Found> void ForEachMeeting(const CollisionBox& box, Found found)
    {
        for (const std::size_t index : Meeting(box))
            found(index);
    }

private:
    // The indices of the boxes that meet `box`, in increasing order (valid until the next call).
    const std::vector<std::size_t>& Meeting(const CollisionBox& box);
    // The cell a coordinate falls in along one axis, counted from origin; -1 before it.
    std::int64_t CellOf(std::int64_t coordinate, std::int64_t origin) const;

    const std::vector<CollisionBox>& boxes;
    std::int64_t left = 0, top = 0, cellSize = 1, columns = 0, rows = 0;
    std::vector<std::uint32_t> cellStarts; // the entries of cell c: [cellStarts[c], cellStarts[c + 1])
    std::vector<std::uint32_t> entries;    // box indices, cell after cell
    std::vector<std::uint32_t> wide;       // boxes covering too many cells to be filed
    std::vector<std::uint32_t> seenBy;     // the query that last found each box
    std::uint32_t query = 0;
    std::vector<std::size_t> found;
};

#endif
