#ifndef ORVANE_DIAGNOSTICS_PROFILER_H
#define ORVANE_DIAGNOSTICS_PROFILER_H

#include <cstdint>

// A node of the sample tree. Names are compared by address, so a sample name must be a constant
// text with a fixed address (a string literal).
class CProfileNode
{
public:
    CProfileNode(const char* name, CProfileNode* parent);
    ~CProfileNode();

    CProfileNode* Get_Sub_Node(const char* name);
    void Call();
    bool Return();
    // Drops every child and every count.
    void Reset();

    const char* Get_Name() const { return Name; }
    CProfileNode* Get_Parent() const { return Parent; }
    CProfileNode* Get_Child() const { return Child; }
    CProfileNode* Get_Sibling() const { return Sibling; }
    std::int64_t Get_Total_Calls() const { return TotalCalls; }
    float Get_Total_Time() const { return TotalTime; }

private:
    const char* Name;
    std::int64_t TotalCalls = 0; // a game runs for days: 32 bits would overflow
    float TotalTime = 0;         // milliseconds
    std::int64_t StartTime = 0;  // microseconds since the profiler's clock origin
    int RecursionCounter = 0;
    CProfileNode* Parent;
    CProfileNode* Child = nullptr;
    CProfileNode* Sibling = nullptr;
};

// Hierarchical samples bracketing the main phases of a frame. Kept in memory for the whole run.
// Samples are taken only while something reads them (the debug overlay): playing without it reads
// no clock for them.
class CProfileManager
{
public:
    static void SetSampling(bool sampling) { Sampling = sampling; }
    static bool IsSampling() { return Sampling; }

    static void Start_Profile(const char* name);
    static void Stop_Profile();

    static CProfileNode& GetRoot() { return Root; }
    static CProfileNode* GetCurrentNode() { return CurrentNode; }
    // Forgets every sample (tests start from an empty tree).
    static void CleanupMemory();

    // Microseconds since the clock origin taken when the program started, on a clock that only
    // moves forward (changes of the time of day do not move it).
    static std::int64_t GetTime();

private:
    static CProfileNode Root;
    static CProfileNode* CurrentNode;
    static bool Sampling;
};

// Opens a sample for the scope it lives in, so that early returns still close it; none while the
// profiler does not sample.
class ProfileSample
{
public:
    explicit ProfileSample(const char* name) : taken(CProfileManager::IsSampling())
    {
        if (taken)
            CProfileManager::Start_Profile(name);
    }
    ~ProfileSample()
    {
        if (taken)
            CProfileManager::Stop_Profile();
    }
    ProfileSample(const ProfileSample&) = delete;
    ProfileSample& operator=(const ProfileSample&) = delete;

private:
    bool taken;
};

#endif
