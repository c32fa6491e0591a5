#pragma once
// The editor dialog of a property button (the pen and gradient buttons), run for one click.

#include "platform/forms/Forms.h"

#include <functional>

// Runs the button's dialog: made by make when the button holds none, its destroy handler
// replaced by one that runs the handler it had and then forgets the dialog (so a dialog freed
// elsewhere is never used again), shown modally; after OK, clicked runs (the button's repaint
// and its own click) while the dialog is still there. The dialog is freed afterwards, also when
// the dialog or clicked raises.
template <class D>
void RunButtonDialog(D*& dialog, TNotifyEvent& savedOnDestroy, const std::function<D*()>& make,
                     const std::function<void()>& clicked) {
    if (dialog == nullptr) {
        dialog = make();
        savedOnDestroy = dialog->OnDestroy;
        dialog->OnDestroy = [&dialog, &savedOnDestroy](TObject* sender) {
            if (savedOnDestroy)
                savedOnDestroy(sender);
            dialog = nullptr;
        };
    }
    auto freeDialog = [&dialog] {
        if (dialog != nullptr)
            dialog->Free();
    };
    try {
        if (dialog->ShowModal() == mrOk)
            clicked();
    } catch (...) {
        freeDialog();
        throw;
    }
    freeDialog();
}
