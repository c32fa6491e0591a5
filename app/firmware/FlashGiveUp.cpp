#include "app/firmware/FlashGiveUp.h"

#include "platform/forms/Dialogs.h"

bool AskToGiveUpFlashing(const std::function<std::optional<std::string>()>& question) {
    for (std::optional<std::string> asked = question(); asked; asked = question()) {
        const std::string text = *asked;
        const TModalResult answer = MessageDlgWhile(text, mtConfirmation, {mbYes, mbNo},
                                                    [&] { return question() == text; });
        if (answer != mrYes && answer != mrNone)
            return false;
        // "Да" counts only for what the question said; a question withdrawn, or answered just
        // as the flashing moved on, is asked again while something is left to give up.
        if (question() == text)
            return answer == mrYes;
    }
    return false;
}
