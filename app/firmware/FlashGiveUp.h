#pragma once
// The question before a flashing that runs is given up ("Прервать перепрошивку?"), one for the
// update dialog and the service flashing: it is about the flashing as it is while the engineer
// reads it, so it never outlives what it says.

#include <functional>
#include <optional>
#include <string>

// Asks whether to give up a flashing. `question` tells what to ask now (FlashGiveUpQuestion for
// the step the flashing is at), or nothing once nothing is left to give up (the flashing has
// ended, or the unit restarts into its new firmware). The question goes by itself once nothing
// is left to give up, and is asked anew once what it says is no longer so (the erase began under
// it); Esc answers it "Нет". True on "Да" to a question that still stands.
bool AskToGiveUpFlashing(const std::function<std::optional<std::string>()>& question);
