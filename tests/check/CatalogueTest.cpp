/*
 * Holds the instruction catalogue to the document made from it and to the tables behind it. One
 * test compares docs/instructions.md with a freshly made catalogue, two look for given rows in
 * that text, and one takes the entries themselves and matches the names in braces of a sentence
 * with the parameters parsed from the same entry.
 */
#include "check/Catalogue.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(Catalogue, DocsHoldWhatTheTablesSay)
{
    // Compared inside EXPECT_TRUE so that a mismatch prints the command below and not both whole
    // texts.
    EXPECT_TRUE(ReadFile(std::string(ORVANE_SOURCE_DIR) + "/docs/instructions.md") == InstructionCatalogue())
        << "docs/instructions.md is out of date: run build/bin/orvane-check --catalogue > docs/instructions.md";
}

TEST(Catalogue, ListsEveryKindOfEntryWithItsParametersInOrder)
{
    const std::string catalogue = InstructionCatalogue();
    for (const char* line :
         {"| `PosX` | 0: Object (object), 1: X (number), 2: Sign (compare) | ",
          "| `Create` | 0: Object (object), 1: X (number), 2: Y (number), 3: Layer (layer, optional) | ",
          "| `While` | 0: Until (plain) | ", "| `Quit` | none | ",
          "| `SourisX`, `mouseX` | 0: Layer (layer, optional) | ", "| `count` | 0: Object (object) | "})
        EXPECT_NE(catalogue.find(line), std::string::npos) << line;
}

// The names in braces of a sentence, in order; "{" without its "}" gives an empty name.
std::vector<std::string> SentenceNames(const std::string& sentence)
{
    std::vector<std::string> names;
    // The search goes on just after the last "{", so "{A} {B" gives "A" and then an empty name.
    for (std::size_t open = sentence.find('{'); open != std::string::npos; open = sentence.find('{', open + 1))
    {
        const std::size_t close = sentence.find('}', open);
        names.push_back(close == std::string::npos ? "" : sentence.substr(open + 1, close - open - 1));
    }
    return names;
}

TEST(Catalogue, EveryInstructionHasASentenceNamingEachOfItsParametersOnce)
{
    const std::vector<CatalogueEntry> entries = CatalogueEntries();
    // Without this an empty table would pass, since the loop would check nothing.
    ASSERT_GT(entries.size(), 100u);
    for (const CatalogueEntry& entry : entries)
    {
        const std::string what = (entry.condition ? "condition " : "action ") + entry.name + ": " + entry.sentence;
        EXPECT_NE(entry.sentence, "") << what;
        EXPECT_NE(entry.family, "") << what;
        std::vector<std::string> named = SentenceNames(entry.sentence);
        const auto parsed = ParseParameters(entry.parameters);
        ASSERT_TRUE(parsed) << what;
        std::vector<std::string> parameters;
        for (const ParameterInfo& parameter : *parsed)
            parameters.push_back(parameter.name);
        // Sorted because a sentence may name its parameters in another order: "PosX" lists Object,
        // X, Sign and its sentence says Object, Sign, X. Repeated names stay, so naming one twice
        // fails.
        std::sort(named.begin(), named.end());
        std::sort(parameters.begin(), parameters.end());
        EXPECT_EQ(named, parameters) << what;
    }
}

TEST(Catalogue, ShowsTheSentenceInAColumnOfItsOwn)
{
    EXPECT_NE(InstructionCatalogue().find("| `PosX` | 0: Object (object), 1: X (number), 2: Sign (compare) | X of "
                                          "*Object* *Sign* *X* | Picks"),
              std::string::npos);
}
