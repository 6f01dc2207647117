/*
 * Tells errors apart by message text alone: a message already known is neither stored nor logged
 * again, even when its image, object or event differs. One hash, computed once in Add, serves both
 * the lookup among kept messages and the set used past the limits.
 */
#include "diagnostics/ErrorReport.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"

#include <functional>

const std::string ErrorReport::logCategory = "Erreur reportée"_latin1;
const std::string ErrorReport::detailsLogCategory = "     concernant";

bool ErrorReport::IsKept(const std::string& message, std::size_t hash) const
{
    // Different messages can share a hash, so the text of each candidate is compared too.
    const auto [first, last] = keptByHash.equal_range(hash);
    for (auto entry = first; entry != last; ++entry)
        if (errorMessages[entry->second] == message)
            return true;
    return false;
}

void ErrorReport::Add(const std::string& message, const std::string& image, const std::string& object, int event,
                      int level)
{
    const std::size_t hash = std::hash<std::string>()(message);
    if (IsKept(message, hash) || rememberedBeyond.count(hash))
        return;

    const std::size_t bytes = message.size() + image.size() + object.size();
    // With 10 bytes left, a 12-byte error is not kept, but a later one of 8 bytes still is.
    if (errorMessages.size() < maxKeptErrors && keptBytes + bytes <= maxKeptBytes)
    {
        // The index is the list's size before the push below, so this has to come first.
        keptByHash.emplace(hash, errorMessages.size());
        keptBytes += bytes;
        errorMessages.push_back(message);
        errorImages.push_back(image);
        errorObjects.push_back(object);
        errorEvents.push_back(event);
        errorLevels.push_back(level);
    }
    else
    {
        if (rememberedBeyond.size() >= maxRememberedBeyond)
            rememberedBeyond.clear();
        rememberedBeyond.insert(hash);
    }

    EcrireLog(logCategory, message);
    EcrireLog(detailsLogCategory,
              "Image : " + image + ", Objet :" + object + ", Event n°"_latin1 + std::to_string(event));
}
