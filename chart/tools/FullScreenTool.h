#pragma once
// TFullScreenTool: while active, the chart is shown alone in a borderless window over the whole
// desktop; the release key (Escape) or closing that window puts the chart back into its parent,
// with its bounds and alignment as they were.

#include "chart/axispanel/ChartTool.h"

class TCustomAxisPanel;
class TCustomForm;

class TFullScreenTool : public TPlotCustomTool {
    Q4_CLASS(TFullScreenTool, TPlotCustomTool)
public:
    explicit TFullScreenTool(TComponent* owner);
    ~TFullScreenTool() override;
    static void DeclareProperties(TPropertyList& p);
    std::string ToolTitleText() const override;
    std::string ToolSummaryText() const override;
    // True shows the chart full screen, false puts it back (each only when it is not already so;
    // nothing while designing or without a chart). A description read with it set shows the chart
    // full screen as the value is read (the tool is read inside its chart).
    void SetActive(bool value) override;
    void Notification(TComponent* component, TOperation operation) override;
    // While in full screen the chart stands in its own parent, where it was, for as long as the
    // tool's owner is written, so that the description holds the chart and its tools.
    void OwnerWriting(bool starting) override;

    // The key that ends full screen, as a virtual key code.
    unsigned short ReleaseKey() const { return releaseKey_; }
    void SetReleaseKey(unsigned short value) { releaseKey_ = value; }
    // The window the chart is shown in while in full screen; none otherwise.
    TCustomForm* FullScreenForm() const { return form_; }

private:
    void Enter();
    // Puts the chart back. The window is freed, unless one of its own events is running (then
    // it is only hidden, and freed later).
    void Leave();
    void FreeRetiredForm();
    // The chart alone in the window, its alignment cleared, filling the window.
    void PutChartInWindow(TCustomAxisPanel* chart);
    // The chart back in the saved parent (none when that parent is being freed), with its
    // saved bounds and alignment.
    void PutChartBack(TCustomAxisPanel* chart);

    unsigned short releaseKey_;
    TCustomForm* form_ = nullptr;
    // A window left inside its own event, freed at the next entry or with the tool.
    TCustomForm* retired_ = nullptr;
    TWinControl* savedParent_ = nullptr;
    TAlign savedAlign_ = alNone;
    TRect savedBounds_;
    // The chart's place among its parent's controls, and whether it stands there for a write.
    int savedIndex_ = 0;
    bool writingAtHome_ = false;
    // A key or close event of the window is running.
    bool inFormEvent_ = false;
};
