/*
 * Asks through a message dialog that stays only while the page's owner implements TPageCommands
 * and reports a connection.
 */
#include "app/pages/PageCommands.h"

TModalResult AskWhileConnected(const TComponent& page, const std::string& text, TMsgDlgType type,
                               TMsgDlgButtons buttons) {
    return MessageDlgWhile(text, type, buttons, [&page] {
        TPageCommands* commands = PageCommandsOf(page);
        return commands != nullptr && commands->Connected();
    });
}
