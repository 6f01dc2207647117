#ifndef ORVANE_DIAGNOSTICS_VERSION_H
#define ORVANE_DIAGNOSTICS_VERSION_H

#include <string>

// The player's version, shown by the banner and compared with the version of game descriptions.
class VersionWrapper
{
public:
    virtual ~VersionWrapper() = default;

    static int Major() { return 1; }
    static int Minor() { return 0; }
    static int Build() { return 3143; }
    static int Revision() { return 15783; }
    static std::string FullString() { return "1.0.3143.15783"; }
    static std::string Status() { return "Beta"; }
    static std::string Date() { return "03"; }
    static std::string Month() { return "11"; }
    static std::string Year() { return "2009"; }
};

#endif
