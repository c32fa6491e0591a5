#pragma once
// The message dialogs' own texts in the dialogs' language: the caption of each dialog type and
// the caption of each button (with its accelerator), for MessageDlg and Application's
// MessageBox alike.

#include "platform/forms/Dialogs.h"

#include <string>

// "Подтверждение" for mtConfirmation in Russian; empty for mtCustom.
std::string MessageDlgCaption(TMsgDlgType type, TDialogLanguage language);
// "&Да" for mbYes in Russian.
std::string MessageDlgButtonCaption(TMsgDlgBtn button, TDialogLanguage language);
