#pragma once
// Keeps a window (the main window) from closing while a flashing runs: its close query is
// refused while `flashing` answers true, and the engineer is told why (FlashingCloseRefusedText,
// which goes by itself when the flashing ends); otherwise it asks the handler it had before.

#include <functional>

class TCustomForm;

void RefuseCloseWhileFlashing(TCustomForm& window, std::function<bool()> flashing);

// What a close refused under a flashing says, in a message box.
inline constexpr const char* FlashingCloseRefusedText =
    "Идёт перепрошивка панели: программу можно будет закрыть, когда перепрошивка закончится.\n"
    "Прерванная перепрошивка оставит устройство без рабочей прошивки.";
// Shows FlashingCloseRefusedText until it is read or the flashing has ended (`flashing` answers
// false).
void TellCloseRefusedWhileFlashing(const std::function<bool()>& flashing);
