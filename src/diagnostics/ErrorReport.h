#ifndef ORVANE_DIAGNOSTICS_ERRORREPORT_H
#define ORVANE_DIAGNOSTICS_ERRORREPORT_H

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The errors met by a running scene's instructions. Each distinct message is kept and logged once,
// so an error repeated every frame does not flood the output.
class ErrorReport
{
public:
    // The most the lists keep. Past either figure a new message is still logged, and remembered
    // (as a hash) so that it is logged once, but no longer kept: a game meeting new errors every
    // frame cannot fill the memory. Past maxRememberedBeyond such messages, the memory of them starts
    // again.
    static constexpr std::size_t maxKeptErrors = 10000;
    static constexpr std::size_t maxKeptBytes = std::size_t(4) * 1024 * 1024; // of message text
    static constexpr std::size_t maxRememberedBeyond = 100000;

    virtual ~ErrorReport() = default;

    void Add(const std::string& message, const std::string& image, const std::string& object, int event, int level);

    // The log categories (Latin-1) of the two lines a new message is logged with.
    static const std::string logCategory;
    static const std::string detailsLogCategory;

    // Parallel lists: element k of each describes error k.
    std::vector<std::string> errorMessages;
    std::vector<std::string> errorImages;
    std::vector<std::string> errorObjects;
    std::vector<int> errorEvents;
    std::vector<int> errorLevels;

private:
    bool IsKept(const std::string& message, std::size_t hash) const;

    std::unordered_multimap<std::size_t, std::size_t> keptByHash; // hash of a message -> its index
    std::size_t keptBytes = 0;
    std::unordered_set<std::size_t> rememberedBeyond; // hashes of messages logged but not kept
};

#endif
