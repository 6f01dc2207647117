#ifndef ORVANE_CHECK_NEARESTNAME_H
#define ORVANE_CHECK_NEARESTNAME_H

#include <string>
#include <vector>

// The candidate a misspelt name most likely meant: the same name in another case, else the
// closest one within a few typing slips (a letter missing, added, changed or two swapped, one slip
// per four letters), else the longest one it starts or ends with ("RightArrow" for "Right"); empty
// when none is that close. Ties go to the earlier candidate.
std::string NearestName(const std::string& name, const std::vector<std::string>& candidates);

// "; did you mean "X"?" for the nearest candidate, or nothing.
std::string Suggestion(const std::string& name, const std::vector<std::string>& candidates);

#endif
