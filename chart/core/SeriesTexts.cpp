// The texts a series gives its points: value and percent texts, the mark text by the marks'
// style, the legend text by the legend's text style, and the title the series goes by.

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/draw/ChartMessages.h"
#include "chart/util/DateSteps.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cmath>

namespace {

// The legend's text styles, in the order of the legend's TLegendTextStyle.
enum TLegendColumns {
    // These values are compared with the textStyle integer given to LegendItemText, so their order
    // must match the legend's enum.
    lcPlain,
    lcLeftValue,
    lcRightValue,
    lcLeftPercent,
    lcRightPercent,
    lcXValue,
    lcValue,
    lcPercent,
    lcXAndValue,
    lcXAndPercent
};

// value x 100 / total, or 100 when the total is 0.
double Share(double value, double total) {
    // A zero total gives 100. Example: when every value is 0, each point shows 100 percent.
    return total == 0 ? 100 : value * 100 / total;
}

} // namespace

std::string TChartSeries::ValueText(int index) const {
    // The mandatory value is formatted, so it is x or y depending on the series.
    return FormatFloat(ValueFormat(), MandatoryValueAt(index));
}

std::string TChartSeries::LabelOrValueText(int index) const {
    const std::string& label = labels_.Get(index);
    // An empty label falls back to the value text.
    return label.empty() ? ValueText(index) : label;
}

std::string TChartSeries::XText(int index) const {
    // notMandatory_ is the other value list; a bound horizontal axis formats it with its own label
    // text.
    const double value = notMandatory_->ValueAt(index);
    if (horizAxisBound_ != nullptr)
        return horizAxisBound_->LabelValueText(value);
    return FormatFloat(ValueFormat(), value);
}

std::string TChartSeries::PercentText(int index, bool withTotal) const {
    // The total is a sum of absolute values, and the point's value is also taken as absolute, so
    // shares are never negative. Example: values 3 and -1 give a total of 4, and the second point
    // shows 25.
    const double total = mandatory_->SumAbs();
    std::string text =
        FormatFloat(PercentFormat(), Share(std::fabs(MandatoryValueAt(index)), total));
    if (!withTotal)
        return text;
    const bool multiLine = markPoints_ != nullptr && markPoints_->MultiLine();
    return Format(ChartMsg(multiLine ? msgSeriesOfLines : msgSeriesOf),
                  {text, FormatFloat(ValueFormat(), total)});
}

std::string TChartSeries::MarkText(int index) {
    std::string text;
    // Custom text overrides the style, and one trailing CRLF is cut off.
    if (markPoints_ != nullptr && markPoints_->CustomItemText(index, text)) {
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
            text.resize(text.size() - 2);
    } else {
        const TSeriesMarksStyle style = markPoints_ != nullptr ? markPoints_->Style() : smsLabel;
        const bool multiLine = markPoints_ != nullptr && markPoints_->MultiLine();
        // Parts are joined by the line separator for multi-line marks, otherwise by a space.
        const std::string sep(1, multiLine ? LineSeparator : ' ');
        switch (style) {
        case smsValue:
            text = ValueText(index);
            break;
        case smsPercent:
            text = PercentText(index, false);
            break;
        case smsLabel:
            text = LabelOrValueText(index);
            break;
        case smsLabelPercent:
            text = LabelOrValueText(index) + sep + PercentText(index, false);
            break;
        case smsLabelValue:
            text = LabelOrValueText(index) + sep + ValueText(index);
            break;
        case smsLegend:
            // Without a chart the text stays empty; column separators become spaces unless the
            // marks are multi-line.
            if (ParentChart() != nullptr)
                text = ParentChart()->LegendValueText(this, index);
            if (!multiLine)
                std::replace(text.begin(), text.end(), ColumnSeparator, ' ');
            break;
        case smsPercentTotal:
            text = PercentText(index, true);
            break;
        case smsLabelPercentTotal:
            text = LabelOrValueText(index) + sep + PercentText(index, true);
            break;
        case smsXValue:
            text = XText(index);
            break;
        case smsXY:
            text = XText(index) + sep + ValueText(index);
            break;
        case smsSeriesTitle:
            text = DisplayTitle();
            break;
        case smsPointIndex:
            text = std::to_string(index);
            break;
        case smsPercentRelative: {
            // Shares of the first point's value. Against a first value of 0 the share is not a
            // number the format can show: the runtime writes it as INF, -INF or NAN.
            const double share =
                index == 0 ? 100 : MandatoryValueAt(index) * 100 / MandatoryValueAt(0);
            text = FormatFloat(PercentFormat(), share);
            break;
        }
        }
    }
    // The handler gets the final text, custom text included, and may change it.
    if (OnGetMarkText)
        OnGetMarkText(this, index, text);
    return text;
}

std::string TChartSeries::LegendItemText(int index, int textStyle) const {
    // The legend index is first mapped to a source index, and every value below is read at that
    // index.
    const int i = SourceIndex(index);
    const std::string& label = labels_.Get(i);
    const double v = MandatoryValueAt(i);
    auto value = [&] {
        if (mandatory_->DateTime())
            return FormatDateTime(DefaultDateTimeFormatFor(v), v);
        return FormatFloat(ValueFormat(), v);
    };
    auto percent = [&] { return FormatFloat(PercentFormat(), Share(v, mandatory_->SumAbs())); };
    auto x = [&] {
        const double xv = xValues_->ValueAt(i);
        return horizAxisBound_ != nullptr ? horizAxisBound_->LabelValueText(xv)
                                          : FormatFloat(ValueFormat(), xv);
    };
    const std::string sep(1, ColumnSeparator);
    switch (textStyle) {
    case lcPlain:
        return label;
    case lcLeftValue:
        // "Left" puts the value before the label and "right" after it; an empty label gives the
        // value alone.
        return label.empty() ? value() : value() + sep + label;
    case lcRightValue:
        return label.empty() ? value() : label + sep + value();
    case lcLeftPercent:
        return label.empty() ? percent() : percent() + sep + label;
    case lcRightPercent:
        return label.empty() ? percent() : label + sep + percent();
    case lcXValue:
        return x();
    case lcValue:
        return value();
    case lcPercent:
        return percent();
    case lcXAndValue:
        return x() + sep + value();
    case lcXAndPercent:
        return x() + sep + percent();
    default:
        // An unknown style falls back to the plain label.
        return label;
    }
}

std::string TChartSeries::DisplayTitle() const {
    std::string title = Title();
    // Column separators become spaces, so a title made only of separators is returned as spaces.
    std::replace(title.begin(), title.end(), ColumnSeparator, ' ');
    if (!title.empty())
        return title;
    if (!Name().empty())
        return Name();
    const int place = PlaceInChart();
    // The fallback is the message text followed by the 1-based place. Example: the third series
    // gets the msgSeries text plus "3"; off a chart the result is empty.
    return place > 0 ? ChartMsg(msgSeries) + std::to_string(place) : std::string();
}

std::string TChartSeries::NameOrDefault() const {
    if (!Name().empty())
        return Name();
    const int place = PlaceInChart();
    // Like DisplayTitle, but with the literal prefix "Series", for example "Series2", and without
    // the title step.
    return place > 0 ? "Series" + std::to_string(place) : std::string();
}

int TChartSeries::PlaceInChart() const {
    // The place is 1-based, and 0 when there is no chart or the series is not among the chart's
    // series.
    if (TChartHost* chart = ParentChart())
        for (int i = 0; i < chart->SeriesCount(); ++i)
            if (chart->SeriesAt(i) == this)
                return i + 1;
    return 0;
}
