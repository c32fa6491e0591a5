/*
 * Moves the tool's chart into a borderless window spanning every monitor, and back into its old
 * parent. Enter records the chart's parent, its index among that parent's controls and its
 * alignment, PutChartInWindow records its bounds, and Enter then builds a window whose key-up and
 * close-query handlers both lead to Leave. Leave restores those values through PutChartBack and
 * frees the window, or only hides it and keeps it in retired_ when one of that window's own
 * handlers is running. Free notifications clear the saved pointers when the parent or a window
 * goes away first, and OwnerWriting puts the chart home for the length of a write.
 */
#include "chart/tools/FullScreenTool.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/tools/ToolTexts.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Messages.h"

#include <algorithm>

namespace {

// Every monitor together; the primary screen's size when there is no monitor list.
TRect DesktopRect() {
    // With no Screen object the result is a fixed 1024 by 768 rectangle at the origin.
    if (Screen == nullptr)
        return Bounds(0, 0, 1024, 768);
    const int count = Screen->MonitorCount();
    if (count <= 0)
        return Bounds(0, 0, Screen->Width(), Screen->Height());
    TRect r = Screen->Monitors(0).BoundsRect;
    // The union of the monitor rectangles: (0,0,1920,1080) and (1920,0,3200,1024) give
    // (0,0,3200,1080).
    for (int i = 1; i < count; ++i) {
        const TRect m = Screen->Monitors(i).BoundsRect;
        r = {std::min(r.Left, m.Left), std::min(r.Top, m.Top), std::max(r.Right, m.Right),
             std::max(r.Bottom, m.Bottom)};
    }
    return r;
}

// Sets a flag for its lifetime.
class TFlagScope {
public:
    // The earlier value is restored, not false, so a scope opened while the flag is already set
    // leaves it set.
    explicit TFlagScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = was_; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace

TFullScreenTool::TFullScreenTool(TComponent* owner)
    : TPlotCustomTool(owner), releaseKey_(VK_ESCAPE) {
    SetActiveField(false);
}

TFullScreenTool::~TFullScreenTool() {
    // A window freed elsewhere clears form_ in Notification but leaves savedParent_ registered;
    // Leave then returns early, so that registration is dropped here.
    Leave();
    FreeRetiredForm();
    if (savedParent_ != nullptr)
        savedParent_->RemoveFreeNotification(this);
}

void TFullScreenTool::DeclareProperties(TPropertyList& p) {
    using T = TFullScreenTool;
    p.Add("Active", &T::Active, &T::SetActive).Default(false);
    p.Hide("Brush");
    p.Add("ReleaseKey", &T::ReleaseKey, &T::SetReleaseKey).Default(VK_ESCAPE);
}

std::string TFullScreenTool::ToolTitleText() const {
    return ToolText(ttFullScreenTitle);
}

std::string TFullScreenTool::ToolSummaryText() const {
    return ToolText(ttFullScreenSummary);
}

void TFullScreenTool::SetActive(bool value) {
    SetActiveField(value);
    // The value is stored first, so it holds even while designing or when there is no chart yet.
    if (ComponentState().Contains(csDesigning) || Panel() == nullptr)
        return;
    if (value)
        Enter();
    else
        Leave();
}

void TFullScreenTool::Notification(TComponent* component, TOperation operation) {
    TPlotCustomTool::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == savedParent_)
        savedParent_ = nullptr;
    if (component == form_)
        form_ = nullptr;
    if (component == retired_)
        retired_ = nullptr;
}

void TFullScreenTool::FreeRetiredForm() {
    // The pointer is cleared and the notification removed before Free, so freeing raises no
    // notification back into this tool.
    if (TCustomForm* form = retired_) {
        retired_ = nullptr;
        form->RemoveFreeNotification(this);
        form->Free();
    }
}

void TFullScreenTool::Enter() {
    // Already in full screen: entering again would take the full-screen window for the chart's
    // own parent, and lose the chart with that window at the end.
    if (form_ != nullptr)
        return;
    // A window hidden inside one of its own events is freed here, now that the event has ended.
    FreeRetiredForm();
    TCustomAxisPanel* chart = Panel();
    savedParent_ = chart->Parent();
    savedIndex_ = 0;
    if (savedParent_ != nullptr) {
        savedParent_->FreeNotification(this);
        // The chart's index among its parent's controls; a chart that is third stores 2, and a
        // chart not found stores ControlCount.
        while (savedIndex_ < savedParent_->ControlCount() &&
               savedParent_->Controls(savedIndex_) != chart)
            ++savedIndex_;
    }
    // The window has no owner: only this tool frees it, in Leave or FreeRetiredForm.
    TCustomForm* form = TCustomForm::Create<TForm>(nullptr);
    form->FreeNotification(this);
    form->SetBorderStyle(bsNone);
    form->SetKeyPreview(true);
    form->SetBoundsRect(DesktopRect());
    // The window names the tool it was made for.
    form->SetTag(reinterpret_cast<intptr_t>(this));
    form_ = form;
    // Saved before PutChartInWindow clears the alignment.
    savedAlign_ = chart->Align();
    PutChartInWindow(chart);
    form->OnKeyUp = [this](TObject*, TKeyCode& key, TShiftState) {
        if (Active() && key == releaseKey_) {
            // Leave then only hides the window, since it is this window's own handler that is
            // running.
            const TFlagScope inEvent(inFormEvent_);
            SetActive(false);
            key = 0;
        }
    };
    form->OnCloseQuery = [this](TObject*, bool& canClose) {
        const TFlagScope inEvent(inFormEvent_);
        Leave();
        // Closing is always allowed; Leave has already put the chart back.
        canClose = true;
    };
    form->Show();
}

void TFullScreenTool::PutChartInWindow(TCustomAxisPanel* chart) {
    // The alignment is cleared first so that the bounds set below are not overridden by it.
    chart->SetAlign(alNone);
    chart->SetParent(form_);
    // Remembered once, on entering: a chart that only stood back for a write keeps the first.
    if (!writingAtHome_)
        savedBounds_ = chart->BoundsRect();
    // The window covers the desktop: the chart fills its client area.
    const TRect desktop = DesktopRect();
    chart->SetBounds(0, 0, desktop.Width(), desktop.Height());
}

void TFullScreenTool::PutChartBack(TCustomAxisPanel* chart) {
    TWinControl* parent = savedParent_;
    // A parent that is being destroyed gets no chart; the chart is left without a parent instead.
    if (parent != nullptr && parent->ComponentState().Contains(csDestroying))
        parent = nullptr;
    chart->SetParent(parent);
    chart->SetBoundsRect(savedBounds_);
    // The alignment comes back last, so it works on the restored parent and bounds.
    chart->SetAlign(savedAlign_);
}

void TFullScreenTool::OwnerWriting(bool starting) {
    TPlotCustomTool::OwnerWriting(starting);
    TCustomAxisPanel* chart = Panel();
    if (chart == nullptr || form_ == nullptr)
        return;
    if (starting) {
        // Nothing to do when the chart is not in the window or there is no saved parent to write
        // it in.
        if (savedParent_ == nullptr || chart->Parent() != form_)
            return;
        PutChartBack(chart);
        // Restores the chart's old place among its siblings, so the written description keeps its
        // order.
        savedParent_->SetChildOrder(chart, savedIndex_);
        writingAtHome_ = true;
    } else if (writingAtHome_) {
        // PutChartInWindow runs while writingAtHome_ is still true, so it keeps the bounds saved
        // on entering.
        PutChartInWindow(chart);
        writingAtHome_ = false;
    }
}

void TFullScreenTool::Leave() {
    TCustomForm* form = form_;
    if (form == nullptr)
        return;
    // Cleared first, so a Leave reached again from the window's handlers returns at once.
    form_ = nullptr;
    // The window's tag must still name this tool before the chart is taken out of it.
    const bool ours = form->Tag() == reinterpret_cast<intptr_t>(this);
    form->SetTag(0);
    if (TCustomAxisPanel* chart = Panel(); chart != nullptr && chart->Parent() == form && ours)
        PutChartBack(chart);
    if (savedParent_ != nullptr)
        savedParent_->RemoveFreeNotification(this);
    savedParent_ = nullptr;
    // The window's handlers stay: with the chart back they find nothing to leave.
    if (inFormEvent_) {
        form->Hide();
        retired_ = form;
        return;
    }
    form->RemoveFreeNotification(this);
    form->Free();
}
