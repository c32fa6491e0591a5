#pragma once
// The settings "current.ini" records as held from the unit: those whose fields still showed what
// the unit gave (or took) when the program saved, with the unit's own text. At the next start
// they are the unit's again, untouched, so that writing them sends that text exactly (or nothing
// for an empty text) however the fields show it. One section per page, named as the page's own
// section after "Unit.", one key per setting:
//
//   [Unit.formCommon]
//   object=12345
//   zone=A38052B9238052BF6BF53F070000000100
//
// A page with none has no section; a file without them (an older program's) records nothing.

#include <string>
#include <utility>
#include <vector>

class TCustomIniFile;

// A setting's keyword and the unit's text.
using TUnitHeldValue = std::pair<std::string, std::string>;

// Replaces what `ini` records for the page `page`.
void SaveUnitHeldRecord(TCustomIniFile& ini, const std::string& page,
                        const std::vector<TUnitHeldValue>& values);
// What `ini` records for the page `page`, in the file's order; none when it records none.
std::vector<TUnitHeldValue> LoadUnitHeldRecord(TCustomIniFile& ini, const std::string& page);
