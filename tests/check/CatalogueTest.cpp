/*
 * Compares the generated instruction catalogue with docs/instructions.md byte for byte, then looks
 * for sample rows in it.
 */
#include "check/Catalogue.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

TEST(Catalogue, DocsHoldWhatTheTablesSay)
{
    // A plain truth check: EXPECT_EQ would print both whole texts on a mismatch.
    EXPECT_TRUE(ReadFile(std::string(ORVANE_SOURCE_DIR) + "/docs/instructions.md") == InstructionCatalogue())
        << "docs/instructions.md is out of date: run build/bin/orvane-check --catalogue > docs/instructions.md";
}

TEST(Catalogue, ListsEveryKindOfEntryWithItsParametersInOrder)
{
    const std::string catalogue = InstructionCatalogue();
    // Each row runs to the bar closing its parameters, so one added after `Sign` in `PosX` fails.
    for (const char* line :
         {"| `PosX` | 0: Object (object), 1: X (number), 2: Sign (compare) | ",
          "| `Create` | 0: Object (object), 1: X (number), 2: Y (number), 3: Layer (layer, optional) | ",
          "| `While` | 0: Until (plain) | ", "| `Quit` | none | ",
          "| `SourisX`, `mouseX` | 0: Layer (layer, optional) | ", "| `count` | 0: Object (object) | "})
        EXPECT_NE(catalogue.find(line), std::string::npos) << line;
}
