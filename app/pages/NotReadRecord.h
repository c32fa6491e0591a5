#pragma once
// The settings a settings file records as not read from the unit. A page's settings whose read
// failed (or that no read reached since a read's prepare cleared them) are saved as their fields
// show them, empty as a rule, and listed here by keyword, so that loading the file makes them not
// read again: never sent, the unit keeping its own, until a read gives them or the engineer sets
// them. One key per page in the section "NotRead", named as the page's own section:
//
//   [NotRead]
//   formGPRS=gprsname,allogic
//
// A page with none has no key; a file without the section (an older program's) records nothing.

#include <string>
#include <vector>

class TCustomIniFile;

// Replaces what `ini` records for the page `page`.
void SaveNotReadRecord(TCustomIniFile& ini, const std::string& page,
                       const std::vector<std::string>& keywords);
// The keywords `ini` records for the page `page`, in the file's order; none when it records none.
std::vector<std::string> LoadNotReadRecord(TCustomIniFile& ini, const std::string& page);
