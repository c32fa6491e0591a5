/*
 * Wraps a window's close query so that a running flashing vetoes it and shows a box held only
 * while the flashing lasts. The earlier handler runs otherwise.
 */
#include "app/firmware/FlashingCloseGuard.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"

void TellCloseRefusedWhileFlashing(const std::function<bool()>& flashing) {
    MessageDlgWhile(FlashingCloseRefusedText, mtInformation, {mbOK}, flashing);
}

void RefuseCloseWhileFlashing(TCustomForm& window, std::function<bool()> flashing) {
    TCloseQueryEvent before = window.OnCloseQuery;
    window.OnCloseQuery = [before = std::move(before),
                           flashing = std::move(flashing)](TObject* sender, bool& canClose) {
        // An empty `flashing` never refuses.
        if (flashing && flashing()) {
            canClose = false;
            TellCloseRefusedWhileFlashing(flashing);
            // Returns without asking the earlier handler.
            return;
        }
        if (before)
            before(sender, canClose);
    };
}
