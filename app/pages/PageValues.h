#pragma once
// A page's values checked before the writer sends them: a number typed into an edit against the
// setting's range, and a text against what the unit holds. Nothing here raises: a value that
// cannot go is refused on its label with one of the Russian lines below (TPageLink::Refuse).

#include <map>
#include <optional>
#include <string>

// The number in `text` when it is written with decimal digits only and lies in min..max.
std::optional<int> DecimalIn(const std::string& text, int min, int max);

// The texts the unit holds, by the name of the edit that shows them: what the last read gave or
// the last write left there. A page forgets them when it reads again and when the connection ends.
using THeldTexts = std::map<std::string, std::string>;

// What becomes of a text on a write.
enum class TTextSend {
    Send,      // sent as it is; an empty text goes as the form the unit stores as empty
    Unchanged, // empty, as the unit already holds it: nothing is sent
    Refused,   // empty where the unit needs a value
};
// Whether a text can cross the line: no control characters (they would end the command) and
// nothing outside Windows-1251, the line's code page.
bool TextCrossesTheLine(const std::string& text);
// `held` is what the unit holds for the field, when known; `mayBeEmpty`: the setting may be
// cleared.
TTextSend TextSend(const std::string& text, const std::optional<std::string>& held,
                   bool mayBeEmpty);
// What `held` keeps for the edit `name`, when known.
std::optional<std::string> HeldText(const THeldTexts& held, const std::string& name);

// The log lines of a refused value, naming the field as its label reads:
// «Поле "Порт сервера для GPRS соединения": нужно целое число от 0 до 65535, введено "abc";
// значение не передано» (an empty field is told as "поле пустое").
std::string NumberRefusal(const std::string& field, const std::string& text, int min, int max);
// «Поле "Точка доступа GPRS" не может быть пустым: значение не передано».
std::string EmptyRefusal(const std::string& field);
// «Поле "Имя пользователя GPRS": нужен текст из символов кодировки Windows-1251 без
// управляющих символов; значение не передано».
std::string CharactersRefusal(const std::string& field);
// «Поле "<field>": нужно <wanted>, введено "<text>"; значение не передано», for a value whose
// range the caller words («время от 00:00:10 до 07:00:00 (сут:чч:мм)»).
std::string ValueRefusal(const std::string& field, const std::string& wanted,
                         const std::string& text);
