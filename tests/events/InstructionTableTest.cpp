#include "events/InstructionTable.h"

#include <gtest/gtest.h>

TEST(InstructionParameters, ReadKindsNamesAndOptionalMarks)
{
    const auto parsed = ParseParameters("object Object, number Centre X, compare Sign, number Volume?");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 4u);
    EXPECT_EQ((*parsed)[0].kind, ParameterKind::Object);
    EXPECT_EQ((*parsed)[1].name, "Centre X");
    EXPECT_EQ((*parsed)[2].kind, ParameterKind::Compare);
    EXPECT_FALSE((*parsed)[2].optional);
    EXPECT_EQ((*parsed)[3].name, "Volume");
    EXPECT_TRUE((*parsed)[3].optional);
    EXPECT_TRUE(ParseParameters("")->empty());
}

TEST(InstructionParameters, RefuseWhatDoesNotFollowTheForm)
{
    for (const char* bad :
         {"number", "numbr X", "number X,number Y", "number X, ", "number ?", "Number X", "number  X"})
        EXPECT_FALSE(ParseParameters(bad)) << bad;
}

TEST(InstructionParameters, EveryBoundInstructionDescribesItsParametersInTheForm)
{
    for (const auto* rows : {&GetInstructionTable().conditions, &GetInstructionTable().actions})
        for (const auto& [name, info] : *rows)
        {
            EXPECT_NE(info.function, nullptr) << name;
            EXPECT_TRUE(ParseParameters(info.parameters)) << name << ": " << info.parameters;
        }
}
