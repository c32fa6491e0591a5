#pragma once
// The GPRS page's exchange with the unit, on the worker thread: the data call's number, access
// point, user and secret word, the server's address, port and identification word, the modem
// restart time, and from 503.48 GPRS on/off with the online time and the alert phone with its
// channel. One request per setting; its label turns blue or red; a value is shown only when its
// request succeeded.
//
// Mended: a restart time or alert channel with no item chosen sends nothing (an index of -1 would
// send a time the list does not hold) and is refused on its label with the reason.
//
// The writer checks every value first. A port or online time that is no number, or a text with a
// character outside Windows-1251 (the line's code page), ends the write when it comes to its
// setting (EValueNotConverted, ETextNotEncoded). A port outside 0..65535, an online time outside
// its limits, an empty text (no form of a GPRS keyword empties the unit's text: the bare keyword
// is a read, and a blank is stored as a blank), a text longer than its field holds (a settings
// file's) and a text holding a control character are refused on their labels with a log line,
// and the rest of the page is written. An empty text the unit holds empty already, untouched,
// needs nothing sent: it stays as the field shows it.
//
// What the page holds from the unit (HeldValues.h) decides first: a setting not read is not sent
// (refused on its label as not read), an untouched one goes back as the unit gave it (an empty
// one needs nothing sent; a port beyond 65535 as it is, for the unit to take or refuse), whatever
// the page's ranges.
// The alert channel has no label of its own: a failure marks the alert phone's label and is
// named "Канал оповещения" in a run's account.

#include "app/pages/PageValues.h"

#include <string>
#include <vector>

class TPageLink;

// The page's values as the writer takes them (on the user-interface thread).
struct TGprsValues {
    std::string DialNumber = "*99#";
    std::string AccessPoint;
    std::string UserName;
    std::string UserPassword;
    std::string ServerAddress;
    std::string ServerPort;
    std::string ServerPassword;
    int RestartItem = 0;   // of the restart time list, -1 for none
    int RestartFirst = 10; // minutes of the list's first item
    bool GprsOn = false;
    std::string OnlineTime = "00120";
    std::string AlertPhone;
    int AlertItem = 0; // the alert channel, -1 for none
    TValueSends Unit;  // what the page holds from the unit
};

// The page's settings (HeldValues.h).
std::vector<TPageSetting> GprsSettings();
// `restartFirst`: minutes of the restart time list's first item (taken on the user-interface
// thread). Each value read is held by the page from the unit (TPageLink::Hold).
void ReadGprsPage(TPageLink& link, int restartFirst);
// Each value the unit took is held by the page from then on.
void WriteGprsPage(TPageLink& link, const TGprsValues& values);

// The port's and the online time's captions and limits as the refusals name them, and the alert
// channel's name.
extern const char* const ServerPortField;
extern const char* const OnlineTimeField;
extern const char* const AlertChannelField;
constexpr int MaxServerPort = 65535;
