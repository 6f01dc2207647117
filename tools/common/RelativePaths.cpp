/*
 * Judges the path's text step by step, without the disk: "a/../b" counts, "a..b" does not.
 */
#include "common/RelativePaths.h"

#include <algorithm>
#include <filesystem>

bool LeadsOut(const std::string& path)
{
    const std::filesystem::path steps(path);
    return steps.is_absolute() || std::find(steps.begin(), steps.end(), "..") != steps.end();
}
