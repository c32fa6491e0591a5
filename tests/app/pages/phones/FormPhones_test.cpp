// The service phone numbers page as a window: its grid's limits and key filter, its own section of
// the settings file, and the page read and written through a connection's controller against
// quorvan4-unitsim, on the cable and through the modem.

#include "app/pages/phones/FormPhones.h"

#include "controls/buttons/FrCheckBox.h"
#include "platform/graphics/Color.h"
#include "platform/rtl/IniFiles.h"
#include "platform/stdctrls/Grids.h"
#include "platform/stdctrls/Label.h"
#include "tests/app/support/PageConnection.h"
#include "tests/app/support/PageTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using pagetest::Part;

struct TPhonesPage {
    TPhonesPage() { page = TCustomForm::Create<TformPhones>(nullptr); }
    ~TPhonesPage() { page->Free(); }
    TStringGrid* Grid() const { return Part<TStringGrid>(*page, "SG1"); }
    TFrCustomCheckBox* Switch() const { return Part<TFrCustomCheckBox>(*page, "cbPhones"); }
    TformPhones* page = nullptr;
};

TEST(PhonesPage, GridHoldsTenNumbersUnderItsHeadings) {
    TPhonesPage p;
    TStringGrid* grid = p.Grid();
    EXPECT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->RowCount(), 11);
    EXPECT_EQ(grid->ColWidths(0), 60);
    EXPECT_EQ(grid->ColWidths(1), 247);
    EXPECT_EQ(grid->Cells(0, 0), "№");
    EXPECT_EQ(grid->Cells(1, 0), "Телефон");
    EXPECT_EQ(grid->Cells(0, 10), "10");
    EXPECT_EQ(grid->ScrollBars(), ssNone);
    EXPECT_EQ(grid->FixedColor(), clInactiveCaptionText);
}

TEST(PhonesPage, TypingStopsAtThirtyCharactersAndPastingIsCut) {
    TPhonesPage p;
    TStringGrid* grid = p.Grid();
    grid->SetCol(1);
    grid->SetRow(3);
    const std::string full(30, '7');
    grid->SetCells(1, 3, full);
    char16_t key = u'8';
    grid->OnKeyPress(grid, key);
    EXPECT_EQ(key, 0) << "a 31st character is refused";
    key = 8;
    grid->OnKeyPress(grid, key);
    EXPECT_EQ(key, 8) << "backspace still works";
    grid->SetCells(1, 3, std::string(29, '7'));
    key = u'8';
    grid->OnKeyPress(grid, key);
    EXPECT_EQ(key, u'8');
    // A pasted text arrives whole in the cell's editor and stays whole: the write refuses it.
    grid->SetCells(1, 4, std::string(35, '5'));
    if (grid->OnSetEditText)
        grid->OnSetEditText(grid, 1, 4, std::string(35, '5'));
    EXPECT_EQ(grid->Cells(1, 4), std::string(35, '5'));
}

TEST(PhonesPage, SettingsFileKeepsTheNumbersInTheirOwnSection) {
    const std::string file = testing::TempDir() + "phones-page.ini";
    {
        TPhonesPage p;
        p.Grid()->SetCells(1, 1, "+79001112233");
        p.Grid()->SetCells(1, 10, "112");
        p.Switch()->SetChecked(true);
        TIniFile ini(file);
        p.page->SaveToIni(ini);
        ini.UpdateFile();
    }
    {
        TIniFile ini(file);
        EXPECT_EQ(ini.ReadString("EnPhones", "EnPhone1", "<missing>"), "+79001112233");
        EXPECT_EQ(ini.ReadString("EnPhones", "EnPhone5", "<missing>"), "");
        EXPECT_EQ(ini.ReadString("EnPhones", "EnPhone10", "<missing>"), "112");
    }
    TPhonesPage loaded;
    TIniFile ini(file);
    loaded.page->LoadFromIni(ini);
    EXPECT_EQ(loaded.Grid()->Cells(1, 1), "+79001112233");
    EXPECT_EQ(loaded.Grid()->Cells(1, 10), "112");
    EXPECT_EQ(loaded.Grid()->Cells(1, 2), "");
    EXPECT_TRUE(loaded.Switch()->GetChecked());
    std::remove(file.c_str());
}

// A file the engineer loads: a row it lacks is empty, its factory value, and is named; a number
// longer than a row holds is taken whole and its row marked (the write refuses it).
TEST(PhonesPage, ALoadedFileEmptiesTheRowsItLacksAndMarksLongNumbers) {
    TMemIniFile file("");
    file.WriteString("EnPhones", "EnPhone1", "+79001112233");
    file.WriteString("EnPhones", "EnPhone2", std::string(33, '5'));
    for (int row = 4; row <= 10; ++row)
        file.WriteString("EnPhones", "EnPhone" + std::to_string(row), "");

    TPhonesPage p;
    p.Grid()->SetCells(1, 3, "+74950000000");
    const TLoadOutcome outcome = p.page->LoadSettings(file, TIniLoad::File);
    EXPECT_EQ(p.Grid()->Cells(1, 1), "+79001112233");
    EXPECT_EQ(p.Grid()->Cells(1, 2), std::string(33, '5'));
    EXPECT_EQ(p.Grid()->Cells(1, 3), "");
    EXPECT_TRUE(outcome.Problems.empty());
    EXPECT_FALSE(p.page->RowMarked(1));
    EXPECT_TRUE(p.page->RowMarked(2));
    EXPECT_NE(p.Grid()->Hint().find("длиннее 30 символов"), std::string::npos) << p.Grid()->Hint();
    // The switch and row 3 are not in the file: the switch is unticked, the row takes its factory
    // value (before, both were told as taking their factory values).
    EXPECT_EQ(outcome.Missing, std::vector<std::string>{"Инженерный номер 3"});
    EXPECT_EQ(outcome.MissingUnticked, std::vector<std::string>{"Включить инженерные номера"});
    EXPECT_EQ(outcome.Changed, (std::vector<std::string>{"EnPhone1", "EnPhone2", "EnPhone3"}));
}

// "current.ini" at start without a row's number: the row is empty, its factory value, and once the
// window marks what the file lacked it is marked while it stays so, until the page is written.
TEST(PhonesPage, ARowCurrentIniLacksAtStartIsMarkedWhileItStaysEmpty) {
    TMemIniFile file("");
    file.WriteString("formPhones", "cbPhones", "1");
    for (int row = 1; row <= 10; ++row)
        if (row != 3 && row != 5)
            file.WriteString("EnPhones", "EnPhone" + std::to_string(row), "");
    TPhonesPage p;
    p.Grid()->SetCells(1, 3, "+74950000000");
    const TLoadOutcome outcome = p.page->LoadSettings(file, TIniLoad::Start);
    EXPECT_EQ(p.Grid()->Cells(1, 3), "");
    EXPECT_EQ(outcome.Missing,
              (std::vector<std::string>{"Инженерный номер 3", "Инженерный номер 5"}));
    EXPECT_FALSE(p.page->RowMarked(3)) << "the window decides whether to mark";
    p.page->MarkMissing(outcome);
    for (int row = 1; row <= 10; ++row)
        EXPECT_EQ(p.page->RowMarked(row), row == 3 || row == 5) << row;
    EXPECT_NE(p.Grid()->Hint().find("не заданы в файле настроек, прочитанном при запуске"),
              std::string::npos)
        << p.Grid()->Hint();
    // A number given to row 3 takes its mark off; the page's write takes row 5's.
    p.Grid()->SetCells(1, 3, "112");
    p.page->FollowHeldValues();
    EXPECT_FALSE(p.page->RowMarked(3));
    EXPECT_TRUE(p.page->RowMarked(5));
    p.page->PrepareWrite();
    EXPECT_FALSE(p.page->RowMarked(5));
    EXPECT_EQ(p.Grid()->Hint(), "");
}

// Rows a read left unread are marked until a file the engineer loads fills them; a row the file
// gives the number it shows already stays marked.
TEST(PhonesPage, ALoadedFileTakesTheMarksOffTheRowsItFills) {
    TPhonesPage p;
    p.page->PrepareUnitRead();
    p.page->MarkUnreadRows();
    ASSERT_TRUE(p.page->RowMarked(2));
    TMemIniFile file("");
    file.WriteString("EnPhones", "EnPhone2", "+79001112233");
    file.WriteString("EnPhones", "EnPhone3", "");
    p.page->LoadSettings(file, TIniLoad::File);
    EXPECT_FALSE(p.page->RowMarked(2));
    EXPECT_TRUE(p.page->RowMarked(3));
    EXPECT_TRUE(p.page->RowMarked(4));
}

// A number "current.ini" could not give is held back until the engineer gives one: a file he loads
// that holds the row gives it, an empty row (the factory value) too; a file without it does not.
TEST(PhonesPage, ARowHeldBackAtStartIsTheEngineersOnceAFileHeLoadsHoldsIt) {
    for (const bool fileHoldsTheRow : {true, false}) {
        SCOPED_TRACE(fileHoldsTheRow ? "the file holds row 2 empty" : "row 2 is not in the file");
        TPhonesPage p;
        ASSERT_NO_FATAL_FAILURE(pagetest::StartHoldingBack(
            *p.page, "EnPhones", "EnPhone2", std::string("+7900\x01") + "1112233", "ing1"));

        TMemIniFile file("");
        file.WriteString("EnPhones", "EnPhone1", "+79001112233");
        if (fileHoldsTheRow)
            file.WriteString("EnPhones", "EnPhone2", "");
        p.page->LoadSettings(file, TIniLoad::File);
        EXPECT_EQ(p.Grid()->Cells(1, 2), "");
        EXPECT_NE(p.page->UnitSends().NotRead("ing1"), fileHoldsTheRow);
        EXPECT_NE(p.page->RowMarked(2), fileHoldsTheRow);
    }
}

class PhonesPageLink : public ::testing::TestWithParam<TLinkKind> {
protected:
    PhonesPageLink() : connection(GetParam(), {p.page}) {}
    TPhonesPage p;
    pagetest::TPageConnection connection;
};

TEST_P(PhonesPageLink, AnEmptyGridIsWrittenWithTheNumbersSwitchedOff) {
    p.Switch()->SetChecked(true);
    connection.Write(*p.page);
    std::vector<std::string> expected = {"+enaingFF"};
    for (int n = 0; n < 10; ++n)
        expected.push_back("+ing" + std::to_string(n) + " ");
    EXPECT_EQ(connection.Lines(), expected);
    EXPECT_FALSE(p.Switch()->GetChecked());
    EXPECT_EQ(Part<TLabel>(*p.page, "lbPhones")->Font()->Color(), clBlue);
}

TEST_P(PhonesPageLink, ReadFillsTheRowsAndAFailedNumberStaysEmpty) {
    for (int n = 0; n < 10; ++n)
        p.Grid()->SetCells(1, n + 1, n == 3 ? "" : "+7900000000" + std::to_string(n));
    p.Switch()->SetChecked(true);
    connection.Write(*p.page);
    connection.Refuse("ing3");
    TPhonesPage fresh;
    fresh.Grid()->SetCells(1, 4, "old number");
    connection.Read(*fresh.page);
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(fresh.Grid()->Cells(1, n + 1), n == 3 ? "" : "+7900000000" + std::to_string(n))
            << n;
    EXPECT_TRUE(fresh.Switch()->GetChecked());
    EXPECT_EQ(Part<TLabel>(*fresh.page, "lbPhones")->Font()->Color(), clBlue);
    if (GetParam() == lkCable)
        pagetest::SnapshotPage(*fresh.page, "page-phones-read", 640, 480);
}

// A row the unit did not take at a write (refused, or a file's number longer than a row, which
// the write refuses) is marked while it shows the number that did not go: once the row shows
// another (typed, or from a file the engineer loads) its mark goes, and a row still showing its
// number keeps it.
TEST_P(PhonesPageLink, AnUnwrittenRowIsMarkedWhileItShowsTheNumberThatDidNotGo) {
    struct Case {
        const char* how;
        std::function<void(int row, const std::string& number)> give;
    };
    const Case cases[] = {
        {"typed",
         [this](int row, const std::string& number) {
             p.Grid()->SetCells(1, row, number);
             p.Grid()->OnSetEditText(p.Grid(), 1, row, number);
         }},
        {"loaded",
         [this](int row, const std::string& number) {
             TMemIniFile file("");
             for (int r = 1; r <= 10; ++r)
                 file.WriteString("EnPhones", "EnPhone" + std::to_string(r),
                                  r == row ? number : p.Grid()->Cells(1, r));
             p.page->LoadSettings(file, TIniLoad::File);
         }},
    };
    const auto writeRefusingRow4 = [this] {
        connection.Refuse("ing3");
        connection.Write(*p.page);
        connection.Sim().SetFaults({});
        ASSERT_TRUE(p.page->RowMarked(4));
        ASSERT_TRUE(p.page->RowMarked(7));
        ASSERT_FALSE(p.page->RowMarked(2));
        ASSERT_NE(p.Grid()->Hint().find("не записаны в устройство"), std::string::npos);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        p.Grid()->SetCells(1, 2, "+79000000002");
        p.Grid()->SetCells(1, 4, "+79000000004");
        p.Grid()->SetCells(1, 7, std::string(33, '7'));
        writeRefusingRow4();

        c.give(7, "+79000000007");
        EXPECT_FALSE(p.page->RowMarked(7));
        EXPECT_TRUE(p.page->RowMarked(4)) << "row 4 still shows the number the unit refused";
        EXPECT_NE(p.Grid()->Hint().find("не записаны в устройство"), std::string::npos);
        c.give(4, "+79000000044");
        EXPECT_FALSE(p.page->RowMarked(4));
        EXPECT_EQ(p.Grid()->Hint(), "");
    }

    // As the labels' outcomes, the marks go when the connection ends and when the next write is
    // prepared (a write all stopped before this page leaves none behind).
    const std::pair<const char*, void (TformIncl::*)()> ends[] = {
        {"the connection's end", &TformIncl::ClearMarks},
        {"a write's prepare", &TformIncl::PrepareWrite}};
    for (const auto& [what, end] : ends) {
        SCOPED_TRACE(what);
        p.Grid()->SetCells(1, 7, std::string(33, '7'));
        writeRefusingRow4();
        (p.page->*end)();
        EXPECT_FALSE(p.page->RowMarked(4));
        EXPECT_TRUE(p.page->RowMarked(7)) << "a number longer than a row stays marked";
        EXPECT_EQ(p.Grid()->Hint().find("не записаны в устройство"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, PhonesPageLink, ::testing::Values(lkCable, lkModem));

} // namespace
