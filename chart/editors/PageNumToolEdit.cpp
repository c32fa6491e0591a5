/*
 * Extends the annotation tool editor with a paging page. After the inherited editor has loaded its
 * pages, FormShow mirrors the page-number tool's button settings into the checkbox, the up-down
 * and the linked pen and gradient buttons. It then starts a timer, and the timer's first tick
 * switches the page control to the paging page and stops the timer. The handlers write the
 * checkbox and the width back only when the edited tool is a page-number tool.
 */
#include "chart/editors/PageNumToolEdit.h"

#include "chart/editors/ButtonPen.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/GradientEditor.h"
#include "chart/tools/PageNumTool.h"
#include "platform/forms/Timer.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/UpDown.h"

TPageNumToolEdit::TPageNumToolEdit(TComponent* owner) : TAnnotationToolEdit(owner) {}

void TPageNumToolEdit::DeclareMethods(TMethodTable& m) {
    using E = TPageNumToolEdit;
    m.Add("FormShow", &E::FormShow);
    m.Add("Timer1Timer", &E::Timer1Timer);
    m.Add("CBButtonsClick", &E::CBButtonsClick);
    m.Add("EWidthChange", &E::EWidthChange);
}

void TPageNumToolEdit::AfterConstruction() {
    TAnnotationToolEdit::AfterConstruction();
    buttons_ = FormPart<TCheckBox>(this, "CBButtons");
    buttonWidth_ = FormPart<TUpDown>(this, "UDButtonWidth");
    enabled_ = FormPart<TButtonGradient>(this, "BEnabled");
    disabled_ = FormPart<TButtonGradient>(this, "BDisabled");
    border_ = FormPart<TButtonPen>(this, "BBorder");
    timer_ = FormPart<TTimer>(this, "Timer1");
    paging_ = FormPart<TTabSheet>(this, "TabPaging");
}

TPageNumTool* TPageNumToolEdit::PageTool() const {
    return dynamic_cast<TPageNumTool*>(Tool());
}

void TPageNumToolEdit::FormShow(TObject* sender) {
    TAnnotationToolEdit::FormShow(sender);
    if (TPageNumTool* tool = PageTool()) {
        TUpdatingScope scope(*this);
        buttons_->SetChecked(tool->ShowButtons());
        buttonWidth_->SetPosition(tool->ButtonWidth());
        border_->LinkPen(tool->ButtonPen());
        enabled_->LinkGradient(tool->EnabledButton());
        disabled_->LinkGradient(tool->DisabledButton());
    }
    // Started even when the tool is not a page-number tool; the page switch waits for the first
    // tick, which comes after the showing has finished.
    timer_->SetEnabled(true);
}

void TPageNumToolEdit::Timer1Timer(TObject*) {
    // Stopped first so the paging page is brought forward once per show and the user can leave it
    // afterwards.
    timer_->SetEnabled(false);
    PageControl1()->SetActivePage(paging_);
}

void TPageNumToolEdit::CBButtonsClick(TObject*) {
    if (!Guarded() && PageTool() != nullptr)
        PageTool()->SetShowButtons(buttons_->Checked());
}

void TPageNumToolEdit::EWidthChange(TObject*) {
    if (!GuardedUnlessShowing() && PageTool() != nullptr)
        PageTool()->SetButtonWidth(buttonWidth_->Position());
}
