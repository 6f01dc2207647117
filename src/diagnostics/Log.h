#ifndef ORVANE_DIAGNOSTICS_LOG_H
#define ORVANE_DIAGNOSTICS_LOG_H

#include <string>

// Writes the banner: name and version, build date, target system, an empty line.
bool InitLog();

// One line on standard output: category, " : ", message. Bytes are written unchanged.
bool EcrireLog(const std::string& category, const std::string& message);

// Progress while loading: logged under "Chargement"; the percentage is not shown anywhere.
void MessageLoading(const std::string& text, float percentage);

#endif
