#pragma once
// TformPhones, the service phone numbers page ("Инженерные номера"): ten numbers in a grid and
// their switch. The page is read from its description (after the page base's); its controls are its
// settings, which the page base loads, saves and sets to their factory values (their hints). The
// grid's numbers, which the base does not keep, are stored in a section of their own.
//
// A number holds at most 30 characters: typing stops there. A longer number, pasted into a cell or
// from a settings file, is kept whole, and the write refuses it, its row marked
// (PhonesExchange.cpp says why).
//
// A number the unit did not give (its read failed, or the page was not read since its prepare)
// is not written back: after a read or a write its row's number cell is red, and the grid's hint
// says why, until the operator types a number into it (or a settings file or a read fills it).
// A number the unit did not take at a write is marked the same way while its row shows it.

#include "app/pages/FormIncl.h"
#include "app/pages/phones/PhonesExchange.h"
#include "platform/stdctrls/Grids.h"

#include <array>

class TformPhones : public TformIncl {
    Q4_CLASS(TformPhones, TformIncl)
public:
    explicit TformPhones(TComponent* owner);
    static void DeclareMethods(TMethodTable& m);

    // Besides the base: the grid emptied (FillGrid), so that rows the unit does not fill stay
    // empty; no row marked.
    void PrepareRead() override;
    // Besides the base: the rows whose numbers are not read from the unit are marked.
    void ShowNotReadMarks() override;
    // Besides the base: the rows the unit did not take lose their marks, as the labels'
    // outcomes do (the write that gave them is over); the rows not read keep theirs.
    void PrepareWrite() override;
    void ClearMarks() override;
    // Besides the base: the numbers in section "EnPhones", each as it stands (a row longer than
    // 30 characters, a file's, is marked and refused at the write).
    void SaveToIni(TCustomIniFile& ini) override;
    void LoadFromIni(TCustomIniFile& ini) override;
    // Besides the base: the numbers by their keys ("EnPhone1" to "EnPhone10").
    void StoredValues(std::map<std::string, std::string>& values) const override;
    // Besides the base: the numbers' section.
    bool HoldsSettings(TCustomIniFile& ini) const override;

    // The headings, the row numbers, and empty numbers.
    void FillGrid();
    TPhoneNumbers Numbers() const;
    // The page's values as the writer sends them, with what the page holds from the unit.
    TPhonesValues Values();
    // After a read or a write, when the connection ends and after a settings file was loaded:
    // the rows whose numbers are not read from the unit are marked.
    void MarkUnreadRows();
    // After a write: besides the rows not read, those the unit did not take are marked, each
    // while the row shows the number that did not go (TformIncl::TieMarkToValue), until the
    // page's next read or write, or the connection's end. After a read: no row so marked.
    void MarkUnwrittenRows(const TPhoneRows& unwritten);
    // Rows 1 to 10 marked as not read, not written, longer than a row takes, or not given by
    // "current.ini" at start.
    bool RowMarked(int row) const;
    // Besides the base: the rows "current.ini" at start held no number for, each marked while it
    // stays empty, until the page's next read or write or the connection's end.
    void MarkMissing(const TLoadOutcome& outcome) override;

    // Handlers named by the description.
    void SG1KeyPress(TObject* sender, char16_t& key);
    // Headings and row numbers in a colour that reads on the fixed cells' colour, light or dark
    // as the desktop makes it.
    void SG1DrawCell(TObject* sender, int col, int row, TRect rect, TGridDrawState state);

protected:
    // The grid's columns: the row numbers, then the numbers.
    void Loaded() override;
    // A row the operator (or a file) has filled since is no longer marked.
    void HeldValuesFollowed() override;

private:
    TStringGrid* Grid() const;
    void ShowRowMarks(const TPhoneRows& unread, const TPhoneRows& unwritten = {});
    // Rows whose numbers are not read from the unit (HeldValues.h).
    TPhoneRows UnreadRows() const;

    TPhoneRows unreadRows_{};
    TPhoneRows unwrittenRows_{};
    TPhoneRows longRows_{};
    // The rows "current.ini" at start held no number for, and those of them marked now.
    TPhoneRows missingRows_{};
    TPhoneRows missingShown_{};
};

// Puts the page and the classes its description names in the class registry, and the page's
// reader and writer with the controller's.
void RegisterPhonesPage();
