/*
 * Checks how the profiler builds its call tree: when two samples share a node, how nested samples
 * link, and when no sample is taken. The tree, the current node and the sampling switch are static
 * state shared by the tests, so each one begins with CleanupMemory(). Tests either call
 * Start_Profile and Stop_Profile directly, or let ProfileSample scopes do it while Sampling is on.
 */
#include "diagnostics/Profiler.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One named array gives both starts the same address, which is what the profiler compares.
const char sampleA[] = "A";

int ChildCount(const CProfileNode& node)
{
    int count = 0;
    for (CProfileNode* child = node.Get_Child(); child; child = child->Get_Sibling())
        ++count;
    return count;
}
} // namespace

TEST(Profiler, RecursiveSampleIsOneNodeCalledTwice)
{
    CProfileManager::CleanupMemory();
    CProfileManager::Start_Profile(sampleA);
    CProfileManager::Start_Profile(sampleA);
    CProfileManager::Stop_Profile();
    EXPECT_STREQ(CProfileManager::GetCurrentNode()->Get_Name(), "A"); // still inside the outer call
    CProfileManager::Stop_Profile();

    CProfileNode& root = CProfileManager::GetRoot();
    EXPECT_EQ(CProfileManager::GetCurrentNode(), &root);
    ASSERT_EQ(ChildCount(root), 1);
    EXPECT_EQ(root.Get_Child()->Get_Total_Calls(), 2);
    EXPECT_GE(root.Get_Child()->Get_Total_Time(), 0.f);
}

TEST(Profiler, NamesAreComparedByAddress)
{
    CProfileManager::CleanupMemory();
    // Equal texts in two separate buffers. Both strings outlive the loop, so their addresses stay
    // distinct.
    const std::string first = "Same", second = "Same";
    // Three samples make two nodes, as the third finds the node of the first.
    for (const std::string* name : {&first, &second, &first})
    {
        CProfileManager::Start_Profile(name->c_str());
        CProfileManager::Stop_Profile();
    }
    EXPECT_EQ(ChildCount(CProfileManager::GetRoot()), 2);
}

// Sampling for the scope of a test.
struct Sampling
{
    Sampling() { CProfileManager::SetSampling(true); }
    // Switches sampling off whatever it was before, so these scopes must not be nested.
    ~Sampling() { CProfileManager::SetSampling(false); }
};

TEST(Profiler, NestedSamplesFormATree)
{
    CProfileManager::CleanupMemory();
    const Sampling sampling;
    {
        ProfileSample outer("Outer");
        // Destroyed before outer, so the stops run in the reverse order of the starts.
        ProfileSample inner("Inner");
        EXPECT_STREQ(CProfileManager::GetCurrentNode()->Get_Parent()->Get_Name(), "Outer");
    }
    EXPECT_EQ(CProfileManager::GetCurrentNode(), &CProfileManager::GetRoot());
    CProfileManager::Stop_Profile(); // an unmatched stop leaves the root current
    EXPECT_EQ(CProfileManager::GetCurrentNode(), &CProfileManager::GetRoot());
}

TEST(Profiler, TakesNoSampleWhileNothingReadsThem)
{
    CProfileManager::CleanupMemory();
    {
        ProfileSample unread("Unread");
        EXPECT_EQ(CProfileManager::GetCurrentNode(), &CProfileManager::GetRoot());
    }
    EXPECT_EQ(ChildCount(CProfileManager::GetRoot()), 0);
    {
        const Sampling sampling;
        ProfileSample read("Read");
    }
    EXPECT_EQ(ChildCount(CProfileManager::GetRoot()), 1);
}
