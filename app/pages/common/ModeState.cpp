/*
 * Pure helpers behind the common page's mode controls, with no state of their own. ModeLook
 * derives the shortest fix period and which controls are enabled from the mode buttons and the
 * anti-theft switch. DecideModeChange decides whether a mode click is kept, sent or undone, asking
 * the operator through the callbacks in TModeQuestions. ModeName and FileModeQuestion build the
 * texts the operator reads.
 */
#include "app/pages/common/ModeState.h"

#include "app/pages/common/CommonFields.h"
#include "platform/forms/Forms.h"

const char* const SleepQuestion = "Вы уверены, что хотите перевести устройство в спящий режим?";
const char* const SleepLastQuestion = "Точно?";

std::string SleepWarning(const std::string& reportingPeriod) {
    return "ВНИМАНИЕ! Устройство не будет доступно в течение " + reportingPeriod + " !";
}

TModeLook ModeLook(const TModeButtons& mode, bool antiTheft) {
    TModeLook look;
    // Only the plain sleep, with neither Duty nor SleepWithFix down, gets the asleep minimum.
    look.MinFixMinutes = mode.Duty || mode.SleepWithFix ? MinFixMinutesAwake : MinFixMinutesAsleep;
    look.ReportingEnabled = !mode.Duty;
    look.WakeEnabled = !mode.Duty;
    look.ZoneEnabled = mode.SleepWithFix && !antiTheft;
    return look;
}

TModeChange DecideModeChange(const TModeButtons& previous, const TModeButtons& chosen,
                             bool connected, const std::string& reportingPeriod,
                             const TModeQuestions& ask) {
    if (!connected)
        return TModeChange::Keep;
    // Any choice other than deep sleep, or deep sleep chosen again while the previous buttons
    // already had it, is sent without questions.
    if (!chosen.Sleep || previous.Sleep)
        return TModeChange::Send;
    // The && chain stops at the first answer that is not Yes or OK, so a refusal skips the
    // remaining dialogs and gives Restore.
    if (ask.Confirm(SleepQuestion) == mrYes && ask.Warn(SleepWarning(reportingPeriod)) == mrOk &&
        ask.Confirm(SleepLastQuestion) == mrYes)
        return TModeChange::Send;
    return TModeChange::Restore;
}

std::string ModeName(const TModeButtons& mode) {
    if (mode.Duty)
        return "Дежурный режим";
    return mode.SleepWithFix ? "Спящий режим с постоянной фиксацией"
                             : "Спящий режим без постоянной фиксации";
}

std::string FileModeQuestion(const std::string& unitMode, const std::string& fileMode,
                             bool antiTheftDiffers, bool fileAntiTheft) {
    std::string text;
    // When only the anti-theft switch differs, the mode line is left out; the closing question is
    // appended in every case.
    if (unitMode != fileMode)
        text += "В файле настроек режим «" + fileMode + "», а устройство работает в режиме «" +
                unitMode + "».\n";
    if (antiTheftDiffers)
        text += std::string("В файле настроек противоугонный режим ") +
                (fileAntiTheft ? "включён, а на устройстве выключен"
                               : "выключен, а на устройстве включён") +
                ".\n";
    return text + "Перевести устройство в режим из файла? Иначе на странице останется режим "
                  "устройства.";
}
