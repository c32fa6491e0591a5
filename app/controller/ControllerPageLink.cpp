/*
 * Links one settings page to its controller. Controls are found on the page by name, and their
 * text, grid cells and label marks go out through the controller's queue. Device access, firmware
 * gates and mode reads pass straight to the controller. Reasons for refused or failed values
 * gather in `refusals_`, which the destructor logs before it queues the page's end-of-exchange
 * step.
 */
#include "app/controller/ControllerPageLink.h"

#include "app/controller/Controller.h"
#include "app/pages/FormIncl.h"
#include "app/pages/PageValues.h"
#include "app/queue/Appliers.h"
#include "app/queue/OutArray.h"
#include "platform/stdctrls/Grids.h"

#include <exception>

TDevQuorvan& TControllerPageLink::Device() {
    return controller_.Device();
}

bool TControllerPageLink::NewerThan(int build) const {
    return controller_.NewerThan(build);
}

// Null both for a name the page lacks and for a component that is not a TControl, so Show and
// ShowCell then queue nothing.
TControl* TControllerPageLink::Part(const std::string& name) const {
    return dynamic_cast<TControl*>(page_.FindComponent(name));
}

void TControllerPageLink::Show(const std::string& name, const std::string& text) {
    if (TControl* control = Part(name))
        controller_.Queue().PutControlText(control, text);
}

TControllerPageLink::~TControllerPageLink() {
    // A destructor must not throw, so a failure while logging or queuing is swallowed here.
    try {
        for (const std::string& line : refusals_)
            controller_.Log(line);
        // An exchange cut short leaves the marks to the connection's end.
        if (std::uncaught_exceptions() == 0) {
            // The step keeps the page pointer, not `this`, because the link is destroyed before
            // the queue applies the step.
            TformIncl* page = &page_;
            controller_.Queue().PutStep([page] { page->ExchangeEnded(); });
        }
    } catch (...) {
        // the log is gone with the window: nothing left to tell
    }
}

void TControllerPageLink::MarkValue(const std::string& name, bool ok, const std::string& field) {
    // An empty name gives a null label, yet MarkLabel still records the mark against `field`.
    TControl* label = name.empty() ? nullptr : Part(name);
    if (!ok)
        TellFailedRequest(label, field);
    controller_.MarkLabel(&page_, label, ok, field);
}

void TControllerPageLink::RefuseValue(const std::string& name, const std::string& reason,
                                      const std::string& field) {
    // The reason is kept for the log even when no label of that name is found.
    refusals_.push_back(reason);
    TControl* label = name.empty() ? nullptr : Part(name);
    if (label != nullptr)
        controller_.ShowLabelHint(label, reason);
    controller_.MarkLabel(&page_, label, false, field);
}

void TControllerPageLink::ShowHeld(const std::string& name) {
    if (TControl* label = name.empty() ? nullptr : Part(name))
        controller_.ShowHeldLabel(&page_, label);
}

void TControllerPageLink::TellFailedRequest(TControl* label, const std::string& field) {
    using TRunKind = TController::TRunKind;
    // Only page and all-pages reads and writes take this path; any other run kind returns early.
    const TRunKind run = controller_.Running();
    const bool write = run == TRunKind::WritePage || run == TRunKind::WriteAll;
    if (!write && run != TRunKind::ReadPage && run != TRunKind::ReadAll)
        return; // an idle poll or a mode change tells its own way
    const TController::TRequestReply reply = controller_.ReplySinceMark();
    if (reply == TController::TRequestReply::NothingSent)
        return; // the page's own reason, if any, is on the label already
    std::string name = field;
    if (name.empty() && label != nullptr) // the captions are the user-interface thread's
        controller_.OnUserInterface([&] {
            if (!controller_.Retired())
                name = page_.FieldName(*label);
        });
    if (name.empty())
        return;
    // The line goes both to the log list and, when a label exists, to its hint.
    const std::string line = FailedRequestText(name, write, controller_.FailedReplyOf(reply));
    refusals_.push_back(line);
    if (label != nullptr)
        controller_.ShowLabelHint(label, line);
}

void TControllerPageLink::Hold(const std::string& keyword, const std::optional<std::string>& raw) {
    TformIncl* page = &page_;
    // The keyword and the raw value are copied into the step, since the caller's strings may be
    // gone when it runs.
    controller_.Queue().PutStep([page, keyword, raw] { page->TakeUnitValue(keyword, raw); });
}

void TControllerPageLink::Keep(const std::string& keyword) {
    TformIncl* page = &page_;
    controller_.Queue().PutStep([page, keyword] { page->KeepUnasked(keyword); });
}

void TControllerPageLink::ShowCell(const std::string& name, int col, int row,
                                   const std::string& text) {
    if (auto* grid = dynamic_cast<TStringGrid*>(Part(name)))
        controller_.Queue().PutGridCell(grid, text, row, col);
}

void TControllerPageLink::OnUserInterface(const std::function<void()>& step) {
    // What was queued before is applied first, so that the step sees the page as the unit left it.
    controller_.OnUserInterface([&] {
        DrainOutArray(controller_.Queue());
        step();
    });
}

bool TControllerPageLink::ReadSleepMode() {
    return controller_.ReadSleepMode();
}

bool TControllerPageLink::ReadAntiTheft() {
    return controller_.ReadAntiTheft();
}

TformIncl* FindViewPage(const TController& controller, const char* pageClass) {
    // Pages are checked in the view's order, so the first page of that class wins.
    for (TformIncl* page : controller.View().Pages)
        if (page->ClassType()->ClassNameIs(pageClass))
            return page;
    return nullptr;
}
