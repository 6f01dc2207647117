/*
 * Times nested samples in a tree and accumulates calls and milliseconds per node. Start_Profile
 * moves CurrentNode down to the named child and Stop_Profile moves it back to the parent, so
 * starts and stops must pair up in nesting order. CurrentNode is shared static state without a
 * lock.
 */
#include "diagnostics/Profiler.h"

#include <chrono>

namespace
{
using ProfileClock = std::chrono::steady_clock;

const ProfileClock::time_point gProfileClock = ProfileClock::now();
const char rootName[] = "Root";
} // namespace

CProfileNode CProfileManager::Root(rootName, nullptr);
CProfileNode* CProfileManager::CurrentNode = &CProfileManager::Root;
bool CProfileManager::Sampling = false;

CProfileNode::CProfileNode(const char* name, CProfileNode* parent) : Name(name), Parent(parent)
{
}

CProfileNode::~CProfileNode()
{
    // Each node deletes its first child and its next sibling, so deleting a first child frees the
    // whole list and everything below it.
    delete Child;
    delete Sibling;
}

CProfileNode* CProfileNode::Get_Sub_Node(const char* name)
{
    for (CProfileNode* child = Child; child; child = child->Sibling)
        if (child->Name == name)
            return child;

    auto* node = new CProfileNode(name, this);
    node->Sibling = Child;
    Child = node;
    return node;
}

void CProfileNode::Call()
{
    ++TotalCalls;
    // Only the outermost call starts the clock. With two nested calls the counter goes 1, 2, 1, 0,
    // and the time is added once, at 0.
    if (RecursionCounter++ == 0)
        StartTime = CProfileManager::GetTime();
}

bool CProfileNode::Return()
{
    if (--RecursionCounter == 0 && TotalCalls != 0)
        TotalTime += static_cast<float>(CProfileManager::GetTime() - StartTime) / 1000.f;
    return RecursionCounter == 0;
}

std::int64_t CProfileManager::GetTime()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(ProfileClock::now() - gProfileClock).count();
}

void CProfileManager::Start_Profile(const char* name)
{
    if (name != CurrentNode->Get_Name())
        CurrentNode = CurrentNode->Get_Sub_Node(name);
    CurrentNode->Call();
}

void CProfileManager::Stop_Profile()
{
    // A stop without a matching start at the root would leave the tree: ignore it.
    if (CurrentNode == &Root)
        return;
    if (CurrentNode->Return())
        CurrentNode = CurrentNode->Get_Parent();
}

void CProfileNode::Reset()
{
    delete Child;
    Child = nullptr;
    TotalCalls = 0;
    TotalTime = 0;
    RecursionCounter = 0;
}

void CProfileManager::CleanupMemory()
{
    Root.Reset();
    // Reset has deleted the node CurrentNode may have pointed to.
    CurrentNode = &Root;
}
