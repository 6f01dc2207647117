/*
 * Finds which boxes of a list meet a given box by looking only at those filed in nearby cells. The
 * constructor sizes a uniform grid over the non-empty boxes and packs their indices cell after
 * cell into one array, setting aside boxes that cover too many cells. A query gathers candidates
 * from both places, confirms each with Intersects and returns sorted indices. The list is read
 * again at query time but filed only once, so its boxes must not move or change in number while
 * the grid is used.
 */
#include "runtime/BoxGrid.h"

#include <algorithm>
#include <cmath>

namespace
{
// A box covering more cells than this is tested against every query instead of being filed.
constexpr std::int64_t mostCellsFiled = 64;

bool IsEmpty(const CollisionBox& box)
{
    return box.left >= box.right || box.top >= box.bottom;
}
} // namespace

BoxGrid::BoxGrid(const std::vector<CollisionBox>& boxes_) : boxes(boxes_), seenBy(boxes_.size(), 0)
{
    // An empty box meets nothing: it is never filed.
    std::int64_t right = 0, bottom = 0;
    double sizes = 0;
    std::size_t filed = 0;
    for (const CollisionBox& box : boxes)
    {
        if (IsEmpty(box))
            continue;
        // The first non-empty box sets the bounds outright; starting from 0 would stretch the grid
        // to the scene's origin.
        left = filed ? std::min<std::int64_t>(left, box.left) : box.left;
        top = filed ? std::min<std::int64_t>(top, box.top) : box.top;
        right = filed ? std::max<std::int64_t>(right, box.right) : box.right;
        bottom = filed ? std::max<std::int64_t>(bottom, box.bottom) : box.bottom;
        sizes += std::max(box.right - box.left, box.bottom - box.top);
        ++filed;
    }
    if (filed == 0)
        return;

    // Cells about the mean size of the boxes, but no more of them than a few per box.
    const double area = static_cast<double>(right - left) * static_cast<double>(bottom - top);
    const double mostCells = 4.0 * static_cast<double>(filed) + 64;
    // The square root is the cell side at which the area splits into mostCells cells, so it wins
    // when boxes are sparse: 100 boxes of 32 by 32 over 10000 by 10000 get cells of 465, not 32.
    cellSize =
        static_cast<std::int64_t>(std::ceil(std::max(sizes / static_cast<double>(filed), std::sqrt(area / mostCells))));
    cellSize = std::max<std::int64_t>(cellSize, 1);
    // Rounded up so that a partial last cell counts: a span of 100 with cells of 32 gives 4
    // columns.
    columns = (right - left + cellSize - 1) / cellSize;
    rows = (bottom - top + cellSize - 1) / cellSize;

    // Counted, then filed cell after cell.
    cellStarts.assign(static_cast<std::size_t>(columns * rows) + 1, 0);
    auto forEachCell = [&](const CollisionBox& box, auto visit)
    {
        // The right and bottom edges are exclusive: with cells of 32, a box from 0 to 32 stays in
        // column 0.
        const std::int64_t firstColumn = CellOf(box.left, left), lastColumn = CellOf(box.right - 1, left);
        const std::int64_t firstRow = CellOf(box.top, top), lastRow = CellOf(box.bottom - 1, top);
        for (std::int64_t row = firstRow; row <= lastRow; ++row)
            for (std::int64_t column = firstColumn; column <= lastColumn; ++column)
                visit(static_cast<std::size_t>(row * columns + column));
    };
    auto coveredCells = [&](const CollisionBox& box)
    {
        return (CellOf(box.right - 1, left) - CellOf(box.left, left) + 1) *
               (CellOf(box.bottom - 1, top) - CellOf(box.top, top) + 1);
    };
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        if (IsEmpty(boxes[i]))
            continue;
        // The filing pass below must make this same choice, or entries would overrun the room
        // counted here.
        if (coveredCells(boxes[i]) > mostCellsFiled)
            wide.push_back(static_cast<std::uint32_t>(i));
        else
            forEachCell(boxes[i], [&](std::size_t cell) { ++cellStarts[cell + 1]; });
    }
    // Running sums turn counts into starts: counts 2, 0, 3 become 0, 2, 2, 5.
    for (std::size_t cell = 1; cell < cellStarts.size(); ++cell)
        cellStarts[cell] += cellStarts[cell - 1];
    entries.resize(cellStarts.back());
    std::vector<std::uint32_t> next(cellStarts.begin(), cellStarts.end() - 1);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (!IsEmpty(boxes[i]) && coveredCells(boxes[i]) <= mostCellsFiled)
            forEachCell(boxes[i], [&](std::size_t cell) { entries[next[cell]++] = static_cast<std::uint32_t>(i); });
}

std::int64_t BoxGrid::CellOf(std::int64_t coordinate, std::int64_t origin) const
{
    const std::int64_t offset = coordinate - origin;
    // Division cuts towards zero, so without this test a coordinate just before the origin would
    // fall in cell 0.
    return offset < 0 ? -1 : offset / cellSize;
}

const std::vector<std::size_t>& BoxGrid::Meeting(const CollisionBox& box)
{
    found.clear();
    if (IsEmpty(box) || columns == 0)
        return found;
    // Incremented before use, so the first query is 1 and differs from the initial 0 in seenBy.
    ++query;
    auto consider = [&](std::uint32_t index)
    {
        // A box filed in several cells comes up once per cell; only its first appearance in a
        // query is tested.
        if (seenBy[index] == query)
            return;
        seenBy[index] = query;
        if (Intersects(box, boxes[index]))
            found.push_back(index);
    };
    for (const std::uint32_t index : wide)
        consider(index);
    // The cells the box covers, within the grid.
    const std::int64_t firstColumn = std::max<std::int64_t>(CellOf(box.left, left), 0);
    // A box wholly before the grid keeps -1 here, so the loop runs over nothing.
    const std::int64_t lastColumn = std::min(CellOf(static_cast<std::int64_t>(box.right) - 1, left), columns - 1);
    const std::int64_t firstRow = std::max<std::int64_t>(CellOf(box.top, top), 0);
    const std::int64_t lastRow = std::min(CellOf(static_cast<std::int64_t>(box.bottom) - 1, top), rows - 1);
    for (std::int64_t row = firstRow; row <= lastRow; ++row)
        for (std::int64_t column = firstColumn; column <= lastColumn; ++column)
        {
            const std::size_t cell = static_cast<std::size_t>(row * columns + column);
            for (std::uint32_t entry = cellStarts[cell]; entry < cellStarts[cell + 1]; ++entry)
                consider(entries[entry]);
        }
    // Wide boxes come first and the others in cell order, so sorting restores the order of the
    // list.
    std::sort(found.begin(), found.end());
    return found;
}
