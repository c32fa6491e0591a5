// Sheets: names and the name list, record-backed options, cell values and texts, HTML
// fragments, clearing, the used range and default formats.

#include "tests/spreadsheet/workbook/support/WorkbookTestSupport.h"

#include "platform/classes/Properties.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Streams.h"
#include "spreadsheet/areas/CellAreas.h"
#include "spreadsheet/areas/XLSRange.h"
#include "spreadsheet/cells/ApplyFormat.h"
#include "spreadsheet/cells/CellStorage.h"
#include "spreadsheet/cells/XLSColumns.h"
#include "spreadsheet/charts/DrwChart.h"
#include "spreadsheet/drawing/EscherDrawing.h"
#include "spreadsheet/drawingobjects/ControlObjects.h"
#include "spreadsheet/drawingobjects/DrawingObjects.h"
#include "spreadsheet/formats/CellFormats.h"
#include "spreadsheet/formulas/FormulaHandler.h"
#include "spreadsheet/records/BIFFStream.h"
#include "spreadsheet/records/RecordStorage.h"
#include "spreadsheet/sheets/Sheets.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each UTF-16 unit is converted to one char, so the result equals the expected text only while
// every unit is ASCII, which holds for the HTML fragments compared here.
std::string Utf8(const std::u16string& s) {
    return std::string(s.begin(), s.end());
}

struct SheetTest : ::testing::Test {
    TTestWorkbook wb;
    TSheets& sheets() { return *wb.Book().Sheets(); }
};

TEST_F(SheetTest, NewSheetsTakeTheNextFreeDefaultNameAndTheirEntryInTheNameList) {
    EXPECT_EQ(sheets().Items(0)->Name(), u"Sheet1");
    // Add appends the sheet and names it after the lowest free SheetN, and the name list gains the
    // same entry at the same index.
    TSheet* second = sheets().Add();
    EXPECT_EQ(second->Name(), u"Sheet2");
    ASSERT_EQ(sheets().SheetNames().Count(), 2);
    EXPECT_EQ(sheets().SheetNames().Strings(1), u"Sheet2");
    // A sheet renamed to the name the next new sheet would get does not get a twin.
    second->SetName(u"Sheet3");
    // The rename took Sheet3, so the next default is Sheet4; the rename itself changed entry 1 in
    // place rather than adding one.
    TSheet* third = sheets().Add();
    EXPECT_EQ(third->Name(), u"Sheet4");
    EXPECT_EQ(sheets().SheetNames().Strings(1), u"Sheet3");
    EXPECT_EQ(sheets().SheetNames().Strings(2), u"Sheet4");
}

TEST_F(SheetTest, RenamingIgnoresCaseForItsOwnNameAndRefusesAnotherSheetsName) {
    TSheet& first = *sheets().Items(0);
    // A name equal to the current one apart from case is not applied, so the spelling Sheet1
    // stays.
    first.SetName(u"SHEET1");
    EXPECT_EQ(first.Name(), u"Sheet1");
    sheets().Add()->SetName(u"Данные");
    try {
        // The comparison folds case beyond ASCII: lower-case Cyrillic matches the second sheet's
        // capitalised name, so the rename throws and the old name stays.
        first.SetName(u"данные");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Sheet name \"данные\" allready exists");
    }
    EXPECT_EQ(first.Name(), u"Sheet1");
    // FindByName uses the same case-blind comparison and gives nullptr, not an exception, for an
    // unknown name.
    EXPECT_EQ(sheets().FindByName(u"ДАННЫЕ"), sheets().Items(1));
    EXPECT_EQ(sheets().FindByName(u"nothing"), nullptr);
    // The name is published by the basic sheet; set by name, a worksheet still checks it.
    const TPropInfo* name = GetPropInfo(TBasicSheet::StaticClass(), "Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->OwnerClass(), TBasicSheet::StaticClass());
    // Going through the published property still runs the worksheet's duplicate check, here with
    // the all-capitals form of the second sheet's name.
    EXPECT_THROW(SetPropValue(&first, "Name", "ДАННЫЕ"), Exception);
    EXPECT_EQ(first.Name(), u"Sheet1");
    SetPropValue(&first, "Name", "Итоги");
    EXPECT_EQ(first.Name(), u"Итоги");
}

TEST_F(SheetTest, ASheetThatGoesTakesItsNameEntryAndCellStoreAlong) {
    // After these two calls there are three sheets; the value 3 goes into A1 of the third one,
    // which the formula below reads.
    sheets().Add();
    sheets().Add();
    wb.Number(0, 0, 3, 2);
    // The sheet goes by destroying it; the checks after show that the sheet list, the name list
    // and the list of cell stores all shrink with it, and the later sheets move down one index.
    delete sheets().Items(0);
    ASSERT_EQ(sheets().Count(), 2);
    ASSERT_EQ(sheets().SheetNames().Count(), 2);
    EXPECT_EQ(sheets().SheetNames().Strings(0), u"Sheet2");
    EXPECT_EQ(sheets().SheetNames().Strings(1), u"Sheet3");
    EXPECT_EQ(sheets().Items(1)->SheetIndex, 1);
    // Formulas reach sheet i through store i: the stores follow the sheets.
    TCellValuesList& stores = wb.Book().FormulaHandler().CellValuesList();
    ASSERT_EQ(stores.Count(), 2);
    EXPECT_EQ(stores.Items(1), &sheets().Items(1)->Cells());
    TFormulaValue v;
    // Worked: Sheet3 is now index 1 and its A1 holds 3, so Sheet3!A1*2 gives 6; if the stores had
    // not followed, index 1 would name another sheet's cells.
    wb.Book().FormulaHandler().CalcFormula(wb.Book().FormulaHandler().EncodeFormula(u"Sheet3!A1*2"),
                                           5, v, 0, 5);
    EXPECT_EQ(v.Kind, fvNumber);
    EXPECT_EQ(v.Number, 6);
}

TEST_F(SheetTest, OptionsLiveInTheSheetRecords) {
    TSheet& s = wb.Sheet();
    TRecordStorageSheet& r = s.Records();
    // A new sheet's options, its default column width 8 and its default row height 255 all come
    // from its freshly made records.
    EXPECT_EQ(s.Options(), (TSheetOptions{soGridlines, soRowColHeadings, soShowZeros}));
    EXPECT_EQ(s.WorkspaceOptions(), (TWorkspaceOptions{woShowAutoBreaks, woRowSumsBelow,
                                                       woColSumsRight, woOutlineSymbols}));
    EXPECT_EQ(s.DefaultColWidth(), 8);
    EXPECT_EQ(s.DefaultRowHeight(), 255);

    s.SetDefaultRowHeight(300);
    // The height goes to the word at offset 2; bit 0 of the first word is set while the height
    // differs from 255 and is cleared once it is 255 again.
    EXPECT_EQ(r.DEFAULTROWHEIGHT().WordAt(2), 300);
    EXPECT_EQ(r.DEFAULTROWHEIGHT().WordAt(0) & 1, 1);
    s.SetDefaultRowHeight(255);
    EXPECT_EQ(r.DEFAULTROWHEIGHT().WordAt(0) & 1, 0);

    s.SetOptions({});
    // With no options set, WINDOW2 still holds 0x04A0, so those bits do not stand for any of the
    // options tried here.
    EXPECT_EQ(r.WINDOW2().WordAt(0), 0x04A0);
    s.SetOptions({soFrozenPanes, soProtected, soR1C1Mode});
    // Worked: 0x04A8 - 0x04A0 = 0x0008 comes from soFrozenPanes; soProtected and soR1C1Mode leave
    // WINDOW2 unchanged, and Options does not read them back.
    EXPECT_EQ(r.WINDOW2().WordAt(0), 0x04A8);
    EXPECT_EQ(s.Options(), TSheetOptions{soFrozenPanes});

    s.SetWorkspaceOptions({woFitToPage});
    // The set replaces the previous one: with woFitToPage alone the WSBOOL word is 0x0100.
    EXPECT_EQ(r.Word(recWSBOOL), 0x0100);
    s.SetZoom(150);
    s.SetZoomPreview(60);
    // Zoom is the word at offset 12 of WINDOW2, and the preview zoom is the word at offset 10.
    EXPECT_EQ(r.WINDOW2().WordAt(12), 150);
    EXPECT_EQ(r.WINDOW2().WordAt(10), 60);
    s.SetDefaultColWidth(12);
    EXPECT_EQ(r.Word(recDEFCOLWIDTH), 12);
}

TEST_F(SheetTest, AssignCopiesOptionsButNotCells) {
    TSheet& source = *sheets().Add();
    source.SetZoom(80);
    source.SetDefaultColWidth(20);
    source.Hidden = hsHidden;
    source.RecalcFormulas = false;
    source.MergedCells()->AddArea(1, 1, 2, 2);
    wb.Number(0, 0, 1, 1);
    TSheet& target = wb.Sheet(0);
    // Assign copies the zoom, column width, hidden state, recalculation flag and merged areas, but
    // leaves the target's cells and name alone: the value in the source's A1 does not appear in
    // the target.
    target.Assign(&source);
    EXPECT_EQ(target.Zoom(), 80);
    EXPECT_EQ(target.DefaultColWidth(), 20);
    EXPECT_EQ(target.Hidden, hsHidden);
    EXPECT_FALSE(target.RecalcFormulas);
    EXPECT_EQ(target.MergedCells()->Count(), 1);
    EXPECT_EQ(target.GetCell(0, 0), nullptr);
    EXPECT_EQ(target.Name(), u"Sheet1");
    try {
        // An object of another class, here the print settings, is refused with an exception.
        target.Assign(target.PrintSettings());
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Object is not TSheet");
    }
}

TEST_F(SheetTest, ValuesAndTextsOfEveryKindOfCell) {
    TSheet& s = wb.Sheet();
    wb.Integer(0, 0, -42);
    wb.Number(1, 0, 2.5);
    wb.Text(2, 0, u"текст");
    wb.Boolean(3, 0, true);
    wb.Error(4, 0, 7);
    wb.Formula(5, 0, u"1+2", 3);
    wb.FormulaString(6, 0, u"\"a\"&\"b\"", u"ab");
    wb.Blank(7, 0);
    // The expected text of 2.5 is built with the decimal separator from the formula settings, so
    // the check holds whatever separator those settings carry.
    const std::u16string twoAndAHalf =
        std::u16string(u"2") +
        static_cast<char16_t>(wb.Book().FormulaHandler().Settings().DecimalSeparator) + u"5";
    struct Case {
        int col;
        double asFloat;
        std::u16string asText;
    } cases[] = {{0, -42, u"-42"}, {1, 2.5, twoAndAHalf}, {2, 0, u"текст"},
                 {3, 0, u"TRUE"},  {4, 0, u"#N/A"},       {5, 3, u"3"},
                 {6, 0, u"ab"},    {7, 0, u""},           {8, 0, u""}};
    // Text, boolean, error, blank and missing cells give 0 as a float; error 7 reads as #N/A;
    // blank and missing cells give an empty text; column 8 holds no cell at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(s.GetAsFloat(c.col, 0), c.asFloat);
        EXPECT_EQ(s.GetAsWideString(c.col, 0), c.asText);
        EXPECT_EQ(s.GetAsDisplayText(c.col, 0), c.asText);
    }
    EXPECT_EQ(s.GetCellType(2, 0), ckString);
    // GetCellType gives 0 for a position with no cell.
    EXPECT_EQ(s.GetCellType(8, 0), 0);

    // With formulas shown, formula cells give their formula and plain values stay.
    SetPropValue(&wb.Book(), "ShowFormulas", "True");
    // The formula text comes without a leading equals sign, just as it was given to wb.Formula.
    EXPECT_EQ(s.GetAsWideString(5, 0), u"1+2");
    EXPECT_EQ(s.GetAsDisplayText(6, 0), u"\"a\"&\"b\"");
    EXPECT_EQ(s.GetAsDisplayText(0, 0), u"-42");
    EXPECT_EQ(s.GetAsDisplayText(7, 0), u"");
    // A formula is decoded for its own sheet: a sheet-bound extended token names that sheet.
    TSheet& second = *wb.Book().Sheets()->Add();
    second.SetName(u"Итоги");
    // The last argument puts this formula cell on the second sheet, which is the sheet read below.
    auto* extended = static_cast<TFormulaCell*>(wb.Formula(0, 0, u"1", 0, 1));
    const uint8_t tokens[] = {0x18, 6, 0, 0, 0, 0};
    extended->SetFormulaTokens(tokens, sizeof tokens);
    EXPECT_EQ(second.GetAsWideString(0, 0), u"Итоги");
}

TEST_F(SheetTest, CellValuesAndReferences) {
    TSheet& s = wb.Sheet();
    wb.Text(0, 0, u"x");
    wb.Number(1, 0, 4);
    TFormulaValue v;
    // A position without a cell gives the error with code 7, the code the table above showed as
    // #N/A.
    s.GetCellValue(0, 0, v);
    EXPECT_EQ(v.Kind, fvString);
    EXPECT_EQ(v.Text, u"x");
    s.GetCellValue(5, 5, v);
    EXPECT_EQ(v.Kind, fvError);
    EXPECT_EQ(v.Small, 7);

    TFormulaValue ref;
    SetRefValue(ref, 1, 0);
    // By reference, the missing cell at (9, 9) gives fvEmpty instead of the error that
    // GetCellValue gives; (1, 0) holds 4.
    s.GetCellValueByRef(ref, v);
    EXPECT_EQ(v.Kind, fvNumber);
    EXPECT_EQ(v.Number, 4);
    SetRefValue(ref, 9, 9);
    s.GetCellValueByRef(ref, v);
    EXPECT_EQ(v.Kind, fvEmpty);
    TFormulaValue number;
    SetNumberValue(number, 1);
    try {
        s.GetCellValueByRef(number, v);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "FV Ref expected");
    }
}

TEST_F(SheetTest, EvaluateCellCalculatesFormulasAndMarksThem) {
    TSheet& s = wb.Sheet();
    wb.Number(0, 0, 20);
    auto* f = static_cast<TFormulaCell*>(wb.Formula(1, 0, u"A1*2+1"));
    EXPECT_EQ(f->Calculated, 0);
    TFormulaValue v;
    TCellRefArray refs;
    // Worked: A1 holds 20, so A1*2+1 gives 41; EvaluateCell also stores the result in the cell,
    // which GetAsFloat then returns, and sets Calculated to 1.
    s.EvaluateCell(1, 0, v, refs);
    EXPECT_EQ(v.Number, 41);
    EXPECT_EQ(s.GetAsFloat(1, 0), 41);
    EXPECT_EQ(static_cast<TFormulaCell*>(s.GetCell(1, 0))->Calculated, 1);
    // A cell with no formula, here the number in A1, evaluates to the error with code 7.
    s.EvaluateCell(0, 0, v, refs);
    EXPECT_EQ(v.Kind, fvError);
    EXPECT_EQ(v.Small, 7);

    // Cells that refer to each other end in an error instead of recursing without end.
    wb.Formula(3, 0, u"E1+1");
    wb.Formula(4, 0, u"D1+1");
    TCellRefArray trail;
    // D1 needs E1 and E1 needs D1; once the evaluation returns, the trail of cells on the way is
    // empty again.
    s.EvaluateCell(3, 0, v, trail);
    EXPECT_EQ(v.Kind, fvError);
    EXPECT_TRUE(trail.Cells.empty());
}

TEST_F(SheetTest, HtmlEscapesAndKeepsEdgeBlanks) {
    TSheet& s = wb.Sheet();
    // Worked: the two leading blanks and the trailing blank become &nbsp;, the inner single blanks
    // stay spaces, and <, & and > are escaped.
    wb.Text(0, 0, u"  a<b & c>d ");
    EXPECT_EQ(Utf8(s.GetAsHTML(0, 0)),
              "<font face=Arial size=2>&nbsp;&nbsp;a&lt;b &amp; c&gt;d&nbsp;</font>");
    wb.Text(1, 0, u"   ");
    EXPECT_EQ(Utf8(s.GetAsHTML(1, 0)), "<font face=Arial size=2>&nbsp;&nbsp;&nbsp;</font>");
    // A position without a cell gives an empty string, with no font element around it.
    EXPECT_EQ(s.GetAsHTML(2, 0), u"");
    wb.Number(3, 0, 15);
    // A number appears as its text; each fragment carries the cell's font face and, for the
    // default font here, HTML size 2.
    EXPECT_EQ(Utf8(s.GetAsHTML(3, 0)), "<font face=Arial size=2>15</font>");
}

TEST_F(SheetTest, HtmlCarriesStylesColourAndAFaceThatNeedsQuotes) {
    TSheet& s = wb.Sheet();
    TCell* cell = wb.Text(0, 0, u"x");
    // Style 0x03 turns on bold and italic; the tags nest with underline outermost and bold
    // innermost, and font size 14 becomes HTML size 4.
    cell->SetFontStyle(0x03);
    cell->SetFontUnderline(xulSingle);
    cell->SetFontSize(14);
    EXPECT_EQ(Utf8(s.GetAsHTML(0, 0)), "<font face=Arial size=4><u><i><b>x</b></i></u></font>");
    // Worked: the low byte of the stored colour is written first, so 0x0000FF comes out as
    // #FF0000.
    cell->SetFontColorRGB(0x0000FF); // red
    cell->SetFontName(u"Times \"New\" Roman");
    // A face that contains quotes is itself quoted, with each quote written as &quot;; while a
    // colour is written, the size is quoted as well.
    EXPECT_EQ(Utf8(s.GetAsHTML(0, 0)),
              "<font face=\"Times &quot;New&quot; Roman\" color=\"#FF0000\" size=\"4\">"
              "<u><i><b>x</b></i></u></font>");
    cell->SetFontColorRGB(0);
    cell->SetFontStyle(0);
    cell->SetFontUnderline(xulNone);
    // Colour 0 writes no color attribute, and the size goes back to being unquoted while the face
    // stays quoted.
    EXPECT_EQ(Utf8(s.GetAsHTML(0, 0)),
              "<font face=\"Times &quot;New&quot; Roman\" size=4>x</font>");
}

TEST_F(SheetTest, HtmlOfAFormattedTextGoesRunByRun) {
    TXFonts& fonts = wb.Book().Fonts();
    TXFont bold;
    // The bold font is a copy of font 0 with style 0x01; FindOrAddFont gives the list's entry for
    // it, and the run below names that entry's index.
    bold.Assign(*fonts.Fonts(0));
    bold.SetStyle(0x01);
    const int b = fonts.FindOrAddFont(bold)->Index;
    TSheet& s = wb.Sheet();
    // Runs at 0 are skipped; a run past the text's end ends the text there.
    wb.Text(0, 0, u"abcdef", {{0, 0}, {2, static_cast<uint32_t>(b)}, {4, 0}, {50, 1}});
    EXPECT_EQ(Utf8(s.GetAsHTML(0, 0)),
              "<font face=Arial size=2>ab</font><font face=Arial size=2><b>cd</b></font>"
              "<font face=Arial size=2>ef</font>");
    // A run naming a font the list does not hold is refused with the list's index error.
    wb.Text(1, 0, u"abc", {{1, 999}});
    // Font 999 lies past the end of the font list, so no HTML is built and the list's exception
    // names that index.
    EXPECT_EQ(ErrorMessage<EListError>([&] { s.GetAsHTML(1, 0); }),
              "List index out of bounds (999)");
}

TEST_F(SheetTest, ClearAreaDeletesOnlyCellsAndAreasInsideAndReleasesTheirTexts) {
    TSheet& s = wb.Sheet();
    TSST2& sst = wb.Book().SST();
    wb.Text(1, 1, u"inside");
    wb.Text(5, 5, u"outside");
    wb.Number(2, 2, 1);
    s.MergedCells()->AddArea(1, 1, 2, 2);
    s.MergedCells()->AddArea(4, 4, 6, 6);
    const int32_t before = sst.StringCount;
    // Bounds 3, 3, 0, 0 clear columns and rows 0 to 3: the cells at (1, 1) and (2, 2) and the
    // merged area 1..2 go, while the cell at (5, 5) and the merged area 4..6 stay.
    s.ClearArea(3, 3, 0, 0); // reversed bounds are ordered
    EXPECT_EQ(s.GetCell(1, 1), nullptr);
    EXPECT_EQ(s.GetCell(2, 2), nullptr);
    EXPECT_NE(s.GetCell(5, 5), nullptr);
    ASSERT_EQ(s.MergedCells()->Count(), 1);
    EXPECT_EQ(s.MergedCells()->Items(0)->Col1, 4u);
    // The deleted text leaves the shared string table, one string fewer, while the text still in
    // use keeps its entry: adding it again gives that same entry.
    EXPECT_EQ(sst.StringCount, before - 1);
    EXPECT_EQ(sst.AddString(u"outside"), static_cast<TStringCell*>(s.GetCell(5, 5))->Entry());
}

TEST_F(SheetTest, ClearingAWholeSheetOfTheNewerFormatVisitsOnlyItsCells) {
    // The newer format allows positions such as column 16000, row 1000000.
    wb.Book().SetVersion(xvExcel2007);
    TSheet& s = wb.Sheet();
    wb.Number(16000, 1000000, 1);
    wb.Number(3, 3, 1);
    s.ClearArea(0, 0, MaxCol, MaxRow);
    EXPECT_EQ(s.GetCell(16000, 1000000), nullptr);
    EXPECT_EQ(s.GetCell(3, 3), nullptr);
}

TEST_F(SheetTest, DeleteCellReportsItsPosition) {
    TSheet& s = wb.Sheet();
    // A cell of a shared formula whose first cell holds no formula cannot go.
    auto* f = static_cast<TFormulaCell*>(wb.Formula(1, 2, u"1"));
    f->SharedIndex = 0;
    s.Cells().SharedFormulas.Add("0");
    try {
        s.DeleteCell(1, 2);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // The message names the column first, then the row.
        EXPECT_STREQ(e.what(), "Error on deleting cell 1:2");
    }
    // Clearing visits the block column by column: the first cell that cannot go is the one of
    // the lowest column, and the cells of the columns before it went while those behind stay.
    auto* g = static_cast<TFormulaCell*>(wb.Formula(2, 1, u"1"));
    g->SharedIndex = 0;
    wb.Number(0, 3, 1);
    wb.Number(3, 0, 1);
    // Worked: going row by row, g at column 2, row 1 would come first, yet f at column 1, row 2 is
    // named; the cell of column 0 went, while those of columns 2 and 3 stay.
    EXPECT_EQ(ErrorMessage([&] { s.ClearArea(0, 0, 3, 3); }), "Error on deleting cell 1:2");
    EXPECT_EQ(s.GetCell(0, 3), nullptr);
    EXPECT_NE(s.GetCell(3, 0), nullptr);
    EXPECT_NE(s.GetCell(2, 1), nullptr);
}

TEST_F(SheetTest, UsedRangeIsWrittenToTheDimensionsRecord) {
    TSheet& s = wb.Sheet();
    TRawRecord& dim = s.Records().DIMENSIONS();
    wb.Number(2, 1, 1);
    wb.Number(3, 2, 1);
    // Worked: cells at columns 2–3 and rows 1–2 give first row 1, row end 3, first column 2 and
    // column end 4; the record's ends lie one past the last used row and column, while LastCol
    // gives 3 itself.
    s.CalcDimensions();
    EXPECT_EQ(s.FirstCol(), 2);
    EXPECT_EQ(s.LastCol(), 3);
    EXPECT_EQ(dim.LongAt(0), 1u);
    EXPECT_EQ(dim.LongAt(4), 3u);
    EXPECT_EQ(dim.WordAt(8), 2);
    EXPECT_EQ(dim.WordAt(10), 4);

    wb.Book().SetVersion(xvExcel2007);
    wb.Number(300, 70000, 1);
    s.DeleteCell(2, 1);
    s.DeleteCell(3, 2);
    s.CalcDimensions();
    // With a cell at column 300, row 70000, the record holds 255 in both column words and 65535 in
    // both row longs, below that cell's own column and row.
    EXPECT_EQ(dim.WordAt(8), 255);
    EXPECT_EQ(dim.WordAt(10), 255);
    EXPECT_EQ(dim.LongAt(0), 65535u);
    EXPECT_EQ(dim.LongAt(4), 65535u);

    // Emptied again: the range of an empty sheet, not an inverted one.
    s.DeleteCell(300, 70000);
    s.CalcDimensions();
    EXPECT_EQ(s.FirstCol(), 0);
    EXPECT_EQ(s.LastCol(), 0);
    EXPECT_EQ(s.FirstRow(), 0);
    EXPECT_EQ(s.LastRow(), 0);
}

TEST_F(SheetTest, DefaultFormatComesFromTheColumnThenTheRow) {
    TSheet& s = wb.Sheet();
    TCellFormats& formats = wb.Book().MasterFormats();
    // With no column or row format, the master list's default format answers.
    EXPECT_EQ(s.GetDefaultFormat(1, 1), formats.DefaultFormat());
    s.Rows().EnsureRow(1).SetFillPatternForeColor(10);
    TCellFormat* rowFormat = s.Rows().RowItem(1)->Format();
    EXPECT_EQ(s.GetDefaultFormat(1, 1), rowFormat);
    s.Columns().EnsureColumn(1).SetFillPatternForeColor(12);
    TCellFormat* colFormat = s.Columns().Column(1)->Format();
    // Worked: at (1, 1) both column 1 and row 1 have formats and the column's wins; at (2, 1) only
    // row 1 has one; at (2, 2) neither does, so the default answers.
    EXPECT_EQ(s.GetDefaultFormat(1, 1), colFormat);
    EXPECT_EQ(s.GetDefaultFormat(2, 1), rowFormat);
    EXPECT_EQ(s.GetDefaultFormat(2, 2), formats.DefaultFormat());
    // The sheet's format applier and range object ask the sheet the same question.
    TApplyFormat& apply = s.ApplyFormat();
    EXPECT_EQ(&apply.Cells, &s.Cells());
    EXPECT_EQ(&apply.Formats, &formats);
    // The applier answers with format indices rather than format objects, and the range object
    // gives the default index where neither the column nor the row has a format.
    EXPECT_EQ(apply.GetDefaultFormat(1, 1), colFormat->Index);
    EXPECT_EQ(apply.GetDefaultFormat(2, 1), rowFormat->Index);
    EXPECT_EQ(s.Range().GetDefaultFormat(2, 2), TCellFormats::kDefaultFormatIndex);
}

TEST_F(SheetTest, ColumnAndRowFormatsReachTheirCells) {
    TSheet& s = wb.Sheet();
    TCell* inColumn = wb.Number(1, 5, 1);
    TCell* other = wb.Number(2, 5, 1);
    s.Columns().EnsureColumn(1).SetFillPatternForeColor(10);
    // The column's fill reaches the cell already in column 1 but not the one in column 2.
    EXPECT_EQ(inColumn->GetFillPatternForeColor(), 10);
    EXPECT_NE(other->GetFillPatternForeColor(), 10);
    s.Rows().EnsureRow(5).SetFillPatternForeColor(13);
    // The later row format reaches both cells of row 5, overriding the column's fill in column 1.
    EXPECT_EQ(inColumn->GetFillPatternForeColor(), 13);
    EXPECT_EQ(other->GetFillPatternForeColor(), 13);
}

// A column's new format reaches its cells also when the list puts the new entry where the old
// one stood: whether it does must not hang on an unrelated cell's format being added meanwhile.
TEST_F(SheetTest, AColumnsNewFormatReachesItsCellsWhereverTheEntryLands) {
    for (bool unrelatedFormat : {false, true}) {
        SCOPED_TRACE(unrelatedFormat ? "an entry added after the column's" : "the column's last");
        TTestWorkbook book;
        TSheet& s = book.Sheet();
        TCell* cell = book.Number(1, 0, 1);
        TXLSColumn& column = s.Columns().EnsureColumn(1);
        column.SetIndent(2);
        ASSERT_EQ(cell->GetIndent(), 2);
        cell->SetIndent(0); // the column alone uses its entry now
        if (unrelatedFormat)
            book.Number(5, 9, 1)->SetIndent(7);
        // Worked: without the other cell's format, the column's changed entry keeps its index;
        // with it, the index changes, and in both cases the cell shows indent 5.
        const int position = column.FormatIndex();
        column.SetIndent(5);
        EXPECT_EQ(column.FormatIndex() == position, !unrelatedFormat);
        EXPECT_EQ(cell->GetIndent(), 5);
    }
}

// Shapes read into a sheet's drawing join the lists of their kind: pictures, controls by their
// object part, charts, notes and text boxes; radio buttons and plain shapes join none.
TEST_F(SheetTest, ShapesReadIntoASheetJoinTheListsOfTheirKind) {
    TTestWorkbook source;
    TSheet& from = source.Sheet();
    // Ten shapes in all: four drawing objects, five controls and one chart.
    TDrawingObjects& objects = *from.DrawingObjects();
    TControlObjects& controls = *from.ControlsObjects();
    objects.Texts().Add();
    objects.Notes().Add();
    objects.Pictures().Add();
    objects.Basics().Add();
    controls.ListBoxes().Add();
    controls.ComboBoxes().Add();
    controls.Buttons().Add();
    controls.CheckBoxes().Add();
    controls.RadioButtons().Add();
    from.Charts().Add();
    // The drawing is written to memory and read back from the start; the header read first gives
    // the length that LoadFromStream takes.
    TMemoryStream memory;
    TBIFFStream out(&memory);
    from.Drawing().SaveToStream(out);
    memory.SetPosition(0);
    TBIFFStream in(&memory);
    TBIFFHeader header;
    in.ReadHeader(header);
    TSheet& to = wb.Sheet();
    to.Drawing().LoadFromStream(in, header.Length);
    // All ten shapes come back, yet the plain shape and the radio button join no list, so those
    // two lists stay empty.
    ASSERT_EQ(to.Drawing().ShapeCount(), 10);
    TDrawingObjects& read = *to.DrawingObjects();
    TControlObjects& readControls = *to.ControlsObjects();
    EXPECT_EQ(read.Texts().Count(), 1);
    EXPECT_EQ(read.Notes().Count(), 1);
    EXPECT_EQ(read.Pictures().Count(), 1);
    EXPECT_EQ(read.Basics().Count(), 0);
    EXPECT_EQ(readControls.ListBoxes().Count(), 1);
    EXPECT_EQ(readControls.ComboBoxes().Count(), 1);
    EXPECT_EQ(readControls.Buttons().Count(), 1);
    EXPECT_EQ(readControls.CheckBoxes().Count(), 1);
    EXPECT_EQ(readControls.RadioButtons().Count(), 0);
    EXPECT_EQ(to.Charts().Count(), 1);
}

} // namespace
