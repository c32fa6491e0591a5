#pragma once
// How a failure that ended an exchange with the unit is told to the operator: in Russian, from
// the error's kind and its typed fields, never from the text of its message (the serial port's
// texts are English).

#include <exception>
#include <string>

// What went wrong, as the tail of "Запись настроек прервана: ..." or of the lost-connection
// message.
std::string FailureText(const std::exception& error);
// The same for an error of no known kind.
extern const char* const UnknownFailureText;

// True when the error means the connection to the unit is gone: the serial port failed, or the
// modem reported that the call ended (or would not stand).
bool ConnectionLostBy(const std::exception& error);
// True when the serial port itself failed: nothing more can be sent on it, not even a hang-up.
bool PortFailedBy(const std::exception& error);

// The message and log line of a connection that was lost.
std::string ConnectionLostText(const std::exception& error);
