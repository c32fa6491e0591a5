#pragma once
// The engineer's words for a receiver transfer that did not go through whole: what is wrong with
// a file and on which line, a pass-through the unit refused, an almanac the receiver was not given
// and why, a file that could not be written, how far a stopped transfer got, and a switch-off the
// unit did not confirm. When the unit answered nothing to its switch-off, nothing is told as
// written into the receiver (what went out is named as sent without an answer) nor the
// pass-through as closed, and the engineer is told what to do about a receiver that may still be
// on the line. A save that is not whole leaves an old file of that name as it was, and says so.
// Also the log's line that names the file a transfer uses.

#include "device/GpsAidingFile.h"

#include <functional>
#include <string>

// `errorWords` words the error of a file that could not be read or written.
using TErrorWords = std::function<std::string(const std::exception&)>;

// The log's line as a transfer begins, naming the file it reads or writes.
std::string GpsTransferStartText(bool saving, const std::string& fileName);

// Why the load did not go through whole, as sentences; empty when it did.
std::string GpsLoadOutcomeText(const TGpsLoadResult& result, const std::string& fileName,
                               const TErrorWords& errorWords);

// What is wrong with the file, in lower case without a full stop ("файл «…» не найден").
std::string GpsFileProblemWords(const TGpsFileProblem& problem, const std::string& fileName,
                                const TErrorWords& errorWords);

// Why the almanac lines of a file were not written, in lower case without a full stop
// ("в строке 9 должен быть альманах спутника 7, а в ней альманах спутника 8: …").
std::string GpsAlmanacGapWords(const TGpsAlmanacGap& gap);

// The end of a load that the engineer stopped: what went into the receiver, what did not, and
// whether the pass-through was closed.
std::string GpsLoadStoppedText(const TGpsLoadResult& result, const std::string& fileName);

// Why reading the receiver into a file did not go through whole, and what became of the file
// (written, not written, or an old file of that name left as it was); empty when it went through.
std::string GpsSaveOutcomeText(const TGpsSaveResult& result, const std::string& fileName,
                               const TErrorWords& errorWords);

// The end of a save that the engineer stopped.
std::string GpsSaveStoppedText(const TGpsSaveResult& result, const std::string& fileName);

// The end of a transfer the lost connection cut short, `lost` saying why ("соединение с
// устройством потеряно (…)"): for a load, what was sent into the receiver without an answer and
// what was not; for a save, what became of the file; for both, whether the pass-through may
// still stand and what to do.
std::string GpsLoadCutText(const TGpsLoadResult& result, const std::string& fileName,
                           const std::string& lost);
std::string GpsSaveCutText(const TGpsSaveResult& result, const std::string& fileName,
                           const std::string& lost);
