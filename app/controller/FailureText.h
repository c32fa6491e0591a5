#pragma once
// How a failure is told to the operator: in Russian, from the error's kind and its typed fields,
// never from the text of its message (the system's and the serial port's texts are English; they
// go to the log only, after the operator's words). One dispatch serves every caller: the end of
// an exchange with the unit, a lost connection, a port that does not open, a file that cannot be
// read or written.

#include <exception>
#include <string>

// What went wrong, in the operator's words and naming the port or file: "порт COM1 занят другой
// программой", "нет прав на запись в папку «/srv/q4»". Lower case, without a full stop.
std::string FailureWords(const std::exception& error);

// The same words as a sentence of their own: "Порт COM1 занят другой программой."
std::string FailureSentence(const std::exception& error);

// The text of the box for an error that reached a window unhandled: the sentence above for a
// failure of a known kind, else the error's own message.
std::string ErrorBoxText(const std::exception& error);

// The operator's words followed by the error's own text, for the log:
// "порт COM1 занят другой программой [Cannot open device COM1]"; an
// error of no known kind gives its own text alone.
std::string FailureLogText(const std::exception& error);

// What went wrong, as the tail of "Запись настроек прервана: ..." or of the lost-connection
// message; a failed port says that the connection is lost.
std::string FailureText(const std::exception& error);
// The same for an error of no known kind.
extern const char* const UnknownFailureText;

// True when the error means the connection to the unit is gone: the serial port failed, the
// modem reported that the call ended (or would not stand), or the unit stopped answering
// (EUnitSilent).
bool ConnectionLostBy(const std::exception& error);
// True when the serial port itself failed: nothing more can be sent on it, not even a hang-up.
bool PortFailedBy(const std::exception& error);

// The message and log line of a connection that was lost; for a unit that stopped answering,
// UnitSilentText.
std::string ConnectionLostText(const std::exception& error);
// "Устройство не отвечает: ..." with what the engineer should do.
extern const char* const UnitSilentText;
