/*
 * Implements the service phone page: a switch checkbox and a grid whose row 0 holds headings and
 * whose rows 1 to 10 hold the numbers, bound to the page base's settings. Four row sets (unread,
 * unwritten, too long, missing from the start file) make up the marks. ShowRowMarks alone stores
 * them, rebuilds the grid hint and repaints, and SG1DrawCell paints a marked row's number cell red
 * through RowMarked. The read, prepare, write, load and clear hooks reset or recompute those sets.
 * RegisterPhonesPage wires the reader and writer, which reach the page only inside
 * link.OnUserInterface.
 */
#include "app/pages/phones/FormPhones.h"

#include "app/controller/ControllerPageLink.h"
#include "app/controller/PageExchange.h"
#include "app/pages/PagePart.h"
#include "app/pages/PageValues.h"
#include "controls/buttons/FrCheckBox.h"
#include "controls/buttons/GlyphButtonRegistration.h"
#include "controls/containers/ContainerControls.h"
#include "controls/grid/FrStringGrid.h"
#include "controls/grid/GridControls.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"
#include "platform/stdctrls/Registration.h"

#include <algorithm>

TformPhones::TformPhones(TComponent* owner) : TformIncl(owner) {}

void TformPhones::DeclareMethods(TMethodTable& m) {
    m.Add("SG1KeyPress", &TformPhones::SG1KeyPress);
    m.Add("SG1DrawCell", &TformPhones::SG1DrawCell);
}

TStringGrid* TformPhones::Grid() const {
    return PagePart<TStringGrid>(*this, PhoneGridName);
}

void TformPhones::Loaded() {
    TformIncl::Loaded();
    // Column widths, the emptied grid and the settings declaration happen only when the
    // description contains the grid named PhoneGridName.
    if (auto* grid = dynamic_cast<TStringGrid*>(FindComponent(PhoneGridName))) {
        grid->SetColWidths(0, 60);
        grid->SetColWidths(1, 247);
        FillGrid();
        // Declares the switch and one setting per number cell (PhonesSettings), which the base
        // then loads, saves and marks.
        DeclareSettings(PhonesSettings());
    }
}

void TformPhones::FillGrid() {
    TStringGrid* grid = Grid();
    // Number index n lives in grid row n + 1, because row 0 carries the headings.
    grid->SetCells(0, 0, "№");
    grid->SetCells(PhoneColumn, 0, "Телефон");
    for (int row = 1; row <= ServicePhoneCount; ++row) {
        grid->SetCells(0, row, IntToStr(row));
        grid->SetCells(PhoneColumn, row, "");
    }
}

TPhoneNumbers TformPhones::Numbers() const {
    TPhoneNumbers numbers;
    // For example, numbers[0] comes from row 1 and numbers[9] from row 10.
    for (size_t n = 0; n < numbers.size(); ++n)
        numbers[n] = Grid()->Cells(PhoneColumn, static_cast<int>(n) + 1);
    return numbers;
}

TPhonesValues TformPhones::Values() {
    TPhonesValues values;
    values.Enabled = PagePart<TFrCustomCheckBox>(*this, "cbPhones")->GetChecked();
    values.Numbers = Numbers();
    values.Unit = UnitSends();
    return values;
}

void TformPhones::ShowRowMarks(const TPhoneRows& unread, const TPhoneRows& unwritten) {
    // A number longer than a row takes (a settings file's) is marked while the row holds it.
    TPhoneRows longRows{};
    const TPhoneNumbers numbers = Numbers();
    // With MaxPhoneLength 30, a number of length 31 marks its row and one of exactly 30 does not.
    for (size_t n = 0; n < numbers.size(); ++n)
        longRows[n] = EditLength(numbers[n]) > static_cast<size_t>(MaxPhoneLength);
    // When all four sets equal what is already shown, nothing changes, so frequent calls such as
    // HeldValuesFollowed neither reset the hint nor repaint.
    if (unread == unreadRows_ && unwritten == unwrittenRows_ && longRows == longRows_ &&
        missingRows_ == missingShown_)
        return;
    unreadRows_ = unread;
    unwrittenRows_ = unwritten;
    longRows_ = longRows;
    // MarkMissing and the tie callbacks change missingRows_ before calling here, so missingShown_
    // keeps what is drawn and the comparison above can detect those changes.
    missingShown_ = missingRows_;
    const auto any = [](const TPhoneRows& rows) {
        return std::find(rows.begin(), rows.end(), true) != rows.end();
    };
    std::string hint;
    // The first sentence starts the hint and each later one follows after ". ", so two kinds of
    // marks give two sentences.
    const auto add = [&hint](const char* sentence) {
        hint += std::string(hint.empty() ? "" : ". ") + sentence;
    };
    if (any(unread))
        add("Номера, отмеченные красным, не прочитаны из устройства: они не будут записаны, "
            "устройство сохранит свои");
    if (any(unwritten))
        add("Номера, отмеченные красным, не записаны в устройство (причина — в журнале)");
    if (any(longRows))
        add("Номера, отмеченные красным, длиннее 30 символов: они не будут записаны");
    if (any(missingRows_))
        add("Номера, отмеченные красным, не заданы в файле настроек, прочитанном при запуске "
            "программы: строки оставлены пустыми");
    TStringGrid* grid = Grid();
    grid->SetHint(hint);
    // The hint pops up only while some row is marked.
    grid->SetShowHint(!hint.empty());
    // Repainting makes SG1DrawCell read RowMarked again for every fixed cell.
    grid->Invalidate();
}

TPhoneRows TformPhones::UnreadRows() const {
    TPhoneRows unread{};
    for (int n = 0; n < ServicePhoneCount; ++n)
        unread[static_cast<size_t>(n)] =
            Held().Origin(ServicePhoneKeyword(n)) == TValueOrigin::NotRead;
    return unread;
}

void TformPhones::MarkUnreadRows() {
    // Only the unread set is recomputed; the rows not taken at the last write keep their marks.
    ShowRowMarks(UnreadRows(), unwrittenRows_);
}

void TformPhones::MarkUnwrittenRows(const TPhoneRows& unwritten) {
    ShowRowMarks(UnreadRows(), unwritten);
    // Each row's mark tells of the number the row shows now, and goes once it shows another.
    for (int n = 0; n < ServicePhoneCount; ++n) {
        const TPageSetting* setting = Held().Find(ServicePhoneKeyword(n));
        if (!unwritten[static_cast<size_t>(n)] || setting == nullptr)
            continue;
        const std::vector<std::string> cells = setting->Controls();
        // The callback copies unwrittenRows_ at the moment it runs, so clearing row n leaves the
        // other rows' marks in place.
        TieMarkToValue(cells.front(), cells, [this, n] {
            TPhoneRows rows = unwrittenRows_;
            rows[static_cast<size_t>(n)] = false;
            ShowRowMarks(unreadRows_, rows);
        });
    }
}

bool TformPhones::RowMarked(int row) const {
    // Row 0 (headings) and anything past row 10 are never marked; row r checks index r - 1.
    if (row < 1 || row > ServicePhoneCount)
        return false;
    const size_t n = static_cast<size_t>(row - 1);
    return unreadRows_[n] || unwrittenRows_[n] || longRows_[n] || missingShown_[n];
}

void TformPhones::MarkMissing(const TLoadOutcome& outcome) {
    TformIncl::MarkMissing(outcome);
    // A missing key matches a row only when it equals PhoneKey(n), so keys that belong to other
    // controls mark no row.
    for (const auto& [key, gives] : outcome.MissingControls)
        for (int n = 0; n < ServicePhoneCount; ++n) {
            const TPageSetting* setting = Held().Find(ServicePhoneKeyword(n));
            // A row not read keeps its own mark.
            if (key != PhoneKey(static_cast<size_t>(n)) || setting == nullptr ||
                Held().Origin(ServicePhoneKeyword(n)) == TValueOrigin::NotRead)
                continue;
            missingRows_[static_cast<size_t>(n)] = true;
            const std::vector<std::string> cells = setting->Controls();
            TieMarkToValue(cells.front(), cells, [this, n] {
                missingRows_[static_cast<size_t>(n)] = false;
                ShowRowMarks(unreadRows_, unwrittenRows_);
            });
        }
    // A single refresh after all rows are tied, and also when no key matched.
    ShowRowMarks(unreadRows_, unwrittenRows_);
}

void TformPhones::HeldValuesFollowed() {
    // This can only remove unread marks: a row whose held value now has any other origin loses its
    // mark, and no row gains one here.
    TPhoneRows unread = unreadRows_;
    for (int n = 0; n < ServicePhoneCount; ++n)
        if (Held().Origin(ServicePhoneKeyword(n)) != TValueOrigin::NotRead)
            unread[static_cast<size_t>(n)] = false;
    ShowRowMarks(unread, unwrittenRows_);
}

void TformPhones::PrepareRead() {
    TformIncl::PrepareRead();
    FillGrid();
    // Both sets are passed empty and the grid was just emptied, so no row is too long and every
    // mark disappears.
    missingRows_ = {};
    ShowRowMarks({});
}

void TformPhones::PrepareWrite() {
    TformIncl::PrepareWrite();
    missingRows_ = {};
    // The unread marks stay; the unwritten and missing marks go before the new write.
    ShowRowMarks(unreadRows_, {});
}

void TformPhones::ClearMarks() {
    missingRows_ = {};
    ShowRowMarks(unreadRows_, {});
    // The page's own marks are cleared before the base's.
    TformIncl::ClearMarks();
}

void TformPhones::ShowNotReadMarks() {
    TformIncl::ShowNotReadMarks();
    // The base's marks come first, then the rows, recomputed from the held values.
    MarkUnreadRows();
}

void TformPhones::SaveToIni(TCustomIniFile& ini) {
    TformIncl::SaveToIni(ini);
    // The numbers follow the base's settings into their own section.
    SavePhoneNumbers(ini, Numbers());
}

void TformPhones::LoadFromIni(TCustomIniFile& ini) {
    TformIncl::LoadFromIni(ini);
    // Each number as it stands; a row the file does not hold is empty, its factory value.
    for (size_t n = 0; n < ServicePhoneCount; ++n) {
        const int row = static_cast<int>(n);
        const std::optional<std::string> number =
            StoredOwnText(ini, PhonesSection, PhoneKey(n), ServicePhoneField(row), MaxPhoneLength);
        if (!number)
            continue;
        Grid()->SetCells(PhoneColumn, row + 1, *number);
        // The cell is recorded as taken from the file only when the file really holds the key.
        if (ini.ValueExists(PhonesSection, PhoneKey(n)))
            TakenFromFile(ServicePhoneCell(row));
    }
    // Recomputes the too-long set from the loaded numbers; for example, a 35-character number in
    // the file marks its row.
    ShowRowMarks(unreadRows_, unwrittenRows_);
}

void TformPhones::StoredValues(std::map<std::string, std::string>& values) const {
    TformIncl::StoredValues(values);
    const TPhoneNumbers numbers = Numbers();
    for (size_t n = 0; n < numbers.size(); ++n)
        values[PhoneKey(n)] = numbers[n];
}

bool TformPhones::HoldsSettings(TCustomIniFile& ini) const {
    // True when either the base finds its settings or the "EnPhones" section holds any key.
    return TformIncl::HoldsSettings(ini) || SectionHoldsKeys(ini, PhonesSection);
}

void TformPhones::SG1KeyPress(TObject*, char16_t& key) {
    TStringGrid* grid = Grid();
    // Setting key to 0 drops the keystroke; the limit counts the current cell's whole text, so at
    // 30 characters only backspace passes.
    if (!PhoneKeyAllowed(grid->Cells(grid->Col(), grid->Row()), key))
        key = 0;
}

void TformPhones::SG1DrawCell(TObject*, int col, int row, TRect rect, TGridDrawState state) {
    // Only fixed cells (the heading row and the row-number column) are drawn here; ordinary cells
    // keep the grid's own drawing.
    if (!state.Contains(gdFixed))
        return;
    TStringGrid* grid = Grid();
    TCanvas* canvas = grid->Canvas();
    // A row whose number was not read from the unit: its number cell red.
    const TColor ground = col == 0 && RowMarked(row) ? clRed : grid->FixedColor();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(ground);
    canvas->FillRect(rect);
    canvas->Font()->Assign(grid->Font());
    // On red the text is white, since red's lightness of 76245 falls below 128000.
    canvas->Font()->SetColor(ContrastingTextColor(ground));
    // A clear brush keeps TextRect from painting a background over the fill; the solid brush is
    // restored afterwards.
    canvas->Brush()->SetStyle(bsClear);
    TRect clip = rect;
    canvas->TextRect(clip, rect.Left + 2, rect.Top + 2, grid->Cells(col, row));
    canvas->Brush()->SetStyle(bsSolid);
}

void RegisterPhonesPage() {
    RegisterStdControls();
    RegisterContainerControls();
    RegisterGridControls();
    RegisterGlyphButtons();
    RegisterClasses<TformPhones>();
    RegisterPageExchange(
        "TformPhones", {[](TController& controller, TformIncl& page) {
                            // The cast to a reference throws std::bad_cast if the registered name
                            // is ever given another page.
                            auto& phones = dynamic_cast<TformPhones&>(page);
                            TControllerPageLink link(controller, page);
                            ReadPhonesPage(link);
                            // A failed read leaves its row not read: marked as such.
                            link.OnUserInterface([&] { phones.MarkUnwrittenRows({}); });
                        },
                        [](TController& controller, TformIncl& page) {
                            auto& phones = dynamic_cast<TformPhones&>(page);
                            TControllerPageLink link(controller, page);
                            TPhonesValues values;
                            // The writer works on the values gathered here, not on the live page.
                            link.OnUserInterface([&] { values = phones.Values(); });
                            TPhoneRows unwritten{};
                            // The row set is captured by reference, so a mark shows whatever
                            // WritePhonesPage has filled in by then.
                            const auto mark = [&] {
                                link.OnUserInterface([&] { phones.MarkUnwrittenRows(unwritten); });
                            };
                            try {
                                WritePhonesPage(link, values, unwritten);
                            } catch (const EValueNotConverted&) {
                                // A number the line cannot carry ends the write: its row is
                                // marked as a refused one is, before the run's end is told.
                                mark();
                                // Rethrown after marking, so the run still ends with the
                                // conversion failure.
                                throw;
                            }
                            mark();
                        }});
}
