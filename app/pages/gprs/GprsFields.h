#pragma once
// The GPRS page's field rules: the modem restart time list and its offset, and the online time's
// limits.

#include <string>
#include <vector>

// The restart times list from `first` minutes (10, or 5 when the settings file's [Minutes] Five
// is "1") to 20 minutes: "10 минут" ... "20 минут". Its item i means first + i minutes.
std::vector<std::string> RestartTimeItems(int first);
constexpr int RestartTimeDefaultFirst = 10;
constexpr int RestartTimeShortFirst = 5;
constexpr int RestartTimeLast = 20;

// The item of `minutes` in the list starting at `first`; -1 (nothing chosen) when the list does not
// hold it.
int RestartTimeItem(int minutes, int first);

// The restart times the list from `first` offers, in words: "от 10 до 20 минут".
std::string RestartTimeListText(int first);
// An alert channel code the unit holds (`raw`, its value text) that the channel list has no item
// for, in words: "канал оповещения с кодом C4".
std::string AlertChannelHeldWords(const std::string& raw);

// The online time once left, written with five digits: its number is the digits typed (blanks
// skipped), a text that is no number counts as 0, and the value is held to 120..65534 seconds.
std::string ClampOnlineTime(const std::string& text);
constexpr int MinOnlineSeconds = 120;
constexpr int MaxOnlineSeconds = 65534;
// The online time's range as its label's hint names it: "от 120 до 65534 (сек.)".
std::string OnlineTimeRangeText();
