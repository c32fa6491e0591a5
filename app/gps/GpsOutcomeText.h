#pragma once
// The engineer's words for an aiding file that was not loaded whole into the receiver: what is
// wrong with the file and on which line, a pass-through the unit refused, a file without
// ephemeris.

#include "device/GpsAidingFile.h"

#include <functional>
#include <string>

// `errorWords` words the error of a file that could not be read.
using TErrorWords = std::function<std::string(const std::exception&)>;

// Why the load did not go through whole, as a sentence; empty when it did.
std::string GpsLoadOutcomeText(const TGpsLoadResult& result, const std::string& fileName,
                               const TErrorWords& errorWords);

// What is wrong with the file, in lower case without a full stop ("файл «…» не найден").
std::string GpsFileProblemWords(const TGpsFileProblem& problem, const std::string& fileName,
                                const TErrorWords& errorWords);
