#pragma once
// The service phone numbers page's exchange with the unit, on the worker thread: the switch that
// enables the numbers ("enaing", its label blue or red) and the ten numbers ("ing0" to "ing9",
// which have no label: each is counted in a run's account as "Телефон N", and the page marks
// the rows not read on its grid).
//
// Mended: a number that could not be read leaves its cell as it was (empty after the read's
// preparation); an error text is never shown as a number, so it cannot be written back. A number
// not read from the unit is never sent (the unit keeps it; the write names it), and one the unit
// gave goes back as it came (an empty one as the unit's empty form, one blank).

#include "app/pages/HeldValues.h"
#include "app/pages/phones/PhoneNumbers.h"

#include <array>
#include <string>
#include <vector>

class TPageLink;

// The page's values as the writer takes them (on the user-interface thread).
struct TPhonesValues {
    bool Enabled = false;
    TPhoneNumbers Numbers;
    TValueSends Unit; // what the page holds from the unit
};

// The page's settings (HeldValues.h): the switch and the numbers, "ing0" to "ing9".
std::vector<TPageSetting> PhonesSettings();
// The keyword of number n (0 to 9) and its name as the engineer knows it, in a run's account and
// a loaded file's report ("Инженерный номер 1" for n = 0).
std::string ServicePhoneKeyword(int n);
std::string ServicePhoneField(int n);
// The grid cell of number n, named as the page's settings name their controls ("SG1[1,1]").
std::string ServicePhoneCell(int n);

// Rows 1 to 10 of the grid by number (0 to 9): those whose request failed.
using TPhoneRows = std::array<bool, ServicePhoneCount>;

void ReadPhonesPage(TPageLink& link);
// With every number empty (and every one known) the switch is sent off, and unchecked on the
// page, whatever it showed and wherever that came from. The numbers are checked before anything
// is sent: one longer than a row takes (a settings file's) or holding a control character is
// refused, named; one with a character outside Windows-1251 raises ETextNotEncoded when the write
// comes to it (the switch and the numbers before it went, none after). The numbers the unit did
// not take are noted in `unwritten` as the write goes: a number refused by its check from the
// start, the one the write ends at too.
void WritePhonesPage(TPageLink& link, TPhonesValues values, TPhoneRows& unwritten);

// The grid and its column of numbers.
extern const char* const PhoneGridName;
constexpr int PhoneColumn = 1;
