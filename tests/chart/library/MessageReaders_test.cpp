// The texts the chart library shows are read from its message table where they are used: a
// message given another text at run time is what shows on its next use, and the old text comes
// back with the old message.

#include "chart/ChartLibrary.h"

#include "chart/control/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/draw/ChartMessages.h"
#include "chart/editors/FilterOptions.h"
#include "chart/imaging/FilterMessages.h"
#include "chart/imaging/PlotFilter.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CircledSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Properties.h"
#include "tests/chart/support/ChartAppEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Collects the captions a filter's options are placed with.
class TCaptionRecorder : public IFilterOptionsBuilder {
public:
    std::vector<std::string> captions;

    // Only the caption is recorded and no control is handed back, so a caption list built through
    // this recorder shows which texts the options were placed with and in what order.
    TCheckBox* PlaceCheckBox(const std::string&, const std::string& caption,
                             TNotifyEvent) override {
        captions.push_back(caption);
        return nullptr;
    }
    TButtonColor* PlaceColorButton(const std::string&, const std::string& caption) override {
        captions.push_back(caption);
        return nullptr;
    }
    // Combos and scroll bars are placed without a caption, so they add nothing to the recorded
    // list.
    TComboBox* PlaceCombo(const std::string&) override { return nullptr; }
    TEdit* PlaceIntegerEdit(const std::string&, const std::string& caption, TRange) override {
        captions.push_back(caption);
        return nullptr;
    }
    TScrollBar* PlaceScrollBar(const std::string&, TRange) override { return nullptr; }
};

// The captions of the options of the filter class named.
std::string OptionCaptions(const char* filterClass) {
    // The named class is added to a fresh item list, so its options are built from an item of that
    // class rather than from a shared one.
    TFilterItems items;
    TCaptionRecorder recorder;
    BuildFilterOptions(items.Add(GetClass(filterClass)), recorder);
    std::string all;
    // Captions are joined with "|", so Width then Height gives "Width|Height". A filter placing no
    // captioned option gives an empty string.
    for (const std::string& caption : recorder.captions)
        all += (all.empty() ? "" : "|") + caption;
    return all;
}

// Whether the object's description would hold the property.
std::string Stored(TObject& object, const char* property) {
    // A property the object does not have counts as "not stored", as does one whose IsStored
    // answers false.
    const TPropInfo* info = GetPropInfo(&object, property);
    return info != nullptr && info->IsStored(&object) ? "stored" : "not stored";
}

// A series of two points, 1 and 3, without a chart.
std::unique_ptr<TChartSeries> TwoPoints() {
    // With values 1 and 3 the total is 4, so point 0 is 25 % and point 1 is 75 %. The percent
    // texts expected below rely on this.
    auto series = std::make_unique<TChartSeries>(nullptr);
    series->AddXYValue(0, 1);
    series->AddXYValue(1, 3);
    return series;
}

// One reader of one message. The replacement is put in the table under message, shown rebuilds and
// reads the text on each call, and expected is what shown must give while the replacement is in
// place.
struct TMessageUse {
    const char* what;
    int message;
    const char* replacement;
    std::function<std::string()> shown;
    const char* expected;
};

// Each lambda builds its objects inside itself, so every call reads the message table as it stands
// at that moment rather than reusing a text taken earlier.
std::vector<TMessageUse> MessageUses() {
    return {
        {"a new series' value format", msgValuesFormat, "0.00",
         [] { return TwoPoints()->ValueText(0); }, "1,00"},
        {"the value format is not stored while it is the message's", msgValuesFormat, "0.00",
         [] { return Stored(*TwoPoints(), "ValueFormat"); }, "not stored"},
        {"a new series' percent format", msgPercentFormat, "0.0 pct",
         [] { return TwoPoints()->PercentText(0, false); }, "25,0 pct"},
        {"a new axis' value format", msgValuesFormat, "0.0",
         [] {
             // The chart is built after the replacement, so its axis format comes from the table
             // at creation. The format also counts as not stored because it still equals the
             // message.
             TChart chart(nullptr);
             return chart.LeftAxis()->AxisValuesFormat() + " " +
                    Stored(*chart.LeftAxis(), "AxisValuesFormat");
         },
         "0.0 not stored"},
        {"a percent with its total", msgSeriesOf, "%s из %s",
         [] { return TwoPoints()->PercentText(0, true); }, "25 % из 4"},
        {"a percent with its total on two lines", msgSeriesOfLines, "%s\rиз %s",
         [] {
             // MultiLine marks make PercentText use msgSeriesOfLines rather than msgSeriesOf.
             // Point 1 is 3 of 4, so the text begins "75 %".
             auto series = TwoPoints();
             series->Marks()->SetMultiLine(true);
             return series->PercentText(1, true);
         },
         "75 %\rиз 4"},
        {"the axis minimum check", msgAxisMinMax, "Минимум оси больше максимума",
         [] {
             // The range is 0 to 10, so a minimum of 11 lies above the maximum and the
             // AxisException text is the message. The text "accepted" is returned only if nothing
             // is thrown.
             TChart chart(nullptr);
             chart.LeftAxis()->SetMinMax(0, 10);
             try {
                 chart.LeftAxis()->SetMinimum(11);
             } catch (const AxisException& e) {
                 return std::string(e.what());
             }
             return std::string("accepted");
         },
         "Минимум оси больше максимума"},
        {"the X values' name", msgValueX, "Абсцисса", [] { return TwoPoints()->XValues()->Name(); },
         "Абсцисса"},
        {"the Y values' name", msgValueY, "Ордината", [] { return TwoPoints()->YValues()->Name(); },
         "Ордината"},
        {"a bar series' values", msgValueBar, "Столбец",
         [] {
             // Both orientations are covered: the vertical bar names its Y values and the
             // horizontal one its X values, both from msgValueBar.
             TBarSeries bar(nullptr);
             THorizBarSeries horizontal(nullptr);
             return bar.YValues()->Name() + "," + horizontal.XValues()->Name();
         },
         "Столбец,Столбец"},
        {"a circled series' angles", msgValueAngle, "Угол",
         [] { return TCircledSeries(nullptr).XValues()->Name(); }, "Угол"},
        {"the first sub-style of a series", msgNormal, "Обычный",
         [] {
             // Only the first name ListSubStyles reports is kept; later names are ignored once
             // first is set.
             std::string first;
             TwoPoints()->ListSubStyles([&](const std::string& name) {
                 if (first.empty())
                     first = name;
             });
             return first;
         },
         "Обычный"},
        {"the options of a crop", msgFilterLeft, "Слева",
         [] { return OptionCaptions("TCropFilter"); }, "Width|Height|Слева|Top|Smooth"},
        {"the options of a resize", msgFilterHeight, "Высота",
         [] { return OptionCaptions("TResizeFilter"); }, "Width|Высота"},
        {"the options of an amount", msgFilterPercent, "Проценты",
         [] { return OptionCaptions("TBrightnessFilter"); }, "Проценты"},
        {"the options of a zoom", msgFilterSmooth, "Сглаживать",
         [] { return OptionCaptions("TZoomFilter"); }, "Сглаживать"},
        {"the options of a rotation", msgFilterBack, "Фон",
         [] { return OptionCaptions("TRotateFilter"); }, "Фон|Autosize"},
        {"the options of a rotation", msgFilterAutosize, "Подгонка",
         [] { return OptionCaptions("TRotateFilter"); }, "Back|Подгонка"},
        {"the options of a tiling", msgFilterRows, "Строки",
         [] { return OptionCaptions("TTileFilter"); }, "Columns|Строки"},
    };
}

// Every filter class and the message that names it.
struct TFilterName {
    // Each class is looked up by name with GetClass, so each one listed here must be registered by
    // the time the test runs.
    const char* filterClass;
    int message;
};

constexpr TFilterName kFilterNames[] = {
    {"TInvertFilter", msgFilterInvert},       {"TGrayScaleFilter", msgFilterGrayScale},
    {"TMosaicFilter", msgFilterMosaic},       {"TFlipFilter", msgFilterFlip},
    {"TReverseFilter", msgFilterReverse},     {"TBrightnessFilter", msgFilterBrightness},
    {"TContrastFilter", msgFilterContrast},   {"TColorFilter", msgFilterColor},
    {"THueLumSatFilter", msgFilterHueLumSat}, {"TBlurFilter", msgFilterBlur},
    {"TSharpenFilter", msgFilterSharpen},     {"TGammaCorrectionFilter", msgFilterGammaCorrection},
    {"TEmbossFilter", msgFilterEmboss},       {"TSoftenFilter", msgFilterAntialias},
    {"TCropFilter", msgFilterCrop},           {"TResizeFilter", msgFilterResize},
    {"TRotateFilter", msgFilterRotate},       {"TMirrorFilter", msgFilterMirror},
    {"TTileFilter", msgFilterTile},           {"TBevelFilter", msgFilterBevel},
    {"TZoomFilter", msgFilterZoom},
};

// The library started for each test and stopped after it.
class MessageReaders : public ::testing::Test {
protected:
    // Every test initialises the library before it runs and finalises it afterwards, so the
    // registry and messages it reads are set up for that test alone.
    void SetUp() override { InitializeChartLibrary(); }
    void TearDown() override { FinalizeChartLibrary(); }
};

} // namespace

TEST_F(MessageReaders, AReplacedMessageIsWhatShowsAndTheOldOneComesBack) {
    // The original message must be restored before the next use. Several uses share a message,
    // such as msgValuesFormat, and they must each start from the old text.
    for (const TMessageUse& use : MessageUses()) {
        SCOPED_TRACE(use.what);
        const std::string original = use.shown();
        // The old text is copied out before the assignment, so the restore puts back the earlier
        // text and not the replacement.
        const std::string message = ChartMsg(use.message);
        ChartMsg(use.message) = use.replacement;
        // A failure here does not skip the restore below, because EXPECT_EQ lets the loop go on.
        EXPECT_EQ(use.shown(), use.expected);
        ChartMsg(use.message) = message;
        EXPECT_EQ(use.shown(), original);
    }
}

TEST_F(MessageReaders, FilterNamesAreTheirMessages) {
    for (const TFilterName& f : kFilterNames) {
        SCOPED_TRACE(f.filterClass);
        // ASSERT_NE ends the test at the first class that is not registered, before FilterCaption
        // is given a null class.
        TClass cls = GetClass(f.filterClass);
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(FilterCaption(cls), ChartMsg(f.message));
        const std::string message = ChartMsg(f.message);
        // The message number goes into the new text, so each filter gets a different caption. The
        // check after it shows the caption is read from the table on each call.
        ChartMsg(f.message) = "Фильтр " + std::to_string(f.message);
        EXPECT_EQ(FilterCaption(cls), ChartMsg(f.message));
        ChartMsg(f.message) = message;
    }
}
