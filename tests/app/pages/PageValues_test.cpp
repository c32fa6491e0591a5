// A page's values checked before they are sent: decimal numbers against a range, empty texts
// against what the unit holds, texts the line can carry, and the log lines of a refusal.

#include "app/pages/PageValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <tuple>

namespace {

TEST(PageValues, ADecimalNumberOnlyInsideItsRange) {
    const struct {
        const char* text;
        std::optional<int> want;
    } cases[] = {
        {"0", 0},
        {"3055", 3055},
        {"65535", 65535},
        {"00050", 50},
        {"", std::nullopt},
        {"65536", std::nullopt},
        {"99999999", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"3a", std::nullopt},
        {"$10", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalIn(c.text, 0, 65535), c.want) << c.text;
    EXPECT_EQ(DecimalIn("119", 120, 65534), std::nullopt);
    EXPECT_EQ(DecimalIn("120", 120, 65534), 120);
}

// A number out of its range converts (and is refused on its label); a text that is no number
// does not (and ends the write).
TEST(PageValues, WhatConvertsToANumberAtAll) {
    for (const char* text : {"0", "65536", "-1", "+1", " 1", "2147483647"})
        EXPECT_TRUE(ConvertsToNumber(text)) << text;
    for (const char* text : {"", "3a", "1 ", "abc", "2147483648", "1,5"})
        EXPECT_FALSE(ConvertsToNumber(text)) << text;
}

// The first value noted ends the write at its own setting, not before, and only once noted; a
// number and a text the code page cannot carry are raised each as its own kind.
TEST(PageValues, TheFirstValueThatIsNoNumberEndsTheWriteAtItsSetting) {
    TConvertStop stop;
    EXPECT_NO_THROW(stop.Reached("object"));
    stop.Note("IPport", "lbetPort", "Порт сервера для GPRS соединения",
              NumberWanted("abc", 0, 65535));
    stop.Note("object", "lbetObjNum", "Номер объекта", "second");
    stop.NoteText("gprsname", "lbetLoginGPRS", "Имя пользователя GPRS");
    EXPECT_NO_THROW(stop.Reached("object"));
    EXPECT_NO_THROW(stop.Reached("gprsname"));
    try {
        stop.Reached("IPport");
        ADD_FAILURE() << "not raised";
    } catch (const ETextNotEncoded&) {
        ADD_FAILURE() << "raised as a text";
    } catch (const EValueNotConverted& e) {
        // The log line, and its parts for the label and the box.
        EXPECT_EQ(e.Message(), "Поле \"Порт сервера для GPRS соединения\": нужно целое число от 0 "
                               "до 65535, введено \"abc\"; значение не передано");
        EXPECT_EQ(e.Keyword(), "IPport");
        EXPECT_EQ(e.Label(), "lbetPort");
        EXPECT_EQ(e.Field(), "Порт сервера для GPRS соединения");
        EXPECT_EQ(e.Detail(), "нужно целое число от 0 до 65535, введено \"abc\"");
    }

    TConvertStop text;
    text.NoteText("gprsname", "lbetLoginGPRS", "Имя пользователя GPRS");
    text.Note("IPport", "lbetPort", "Порт сервера для GPRS соединения", "later");
    EXPECT_NO_THROW(text.Reached("IPport"));
    try {
        text.Reached("gprsname");
        ADD_FAILURE() << "not raised";
    } catch (const ETextNotEncoded& e) {
        EXPECT_EQ(e.Message(), "Поле \"Имя пользователя GPRS\": нужен текст из символов кодировки "
                               "Windows-1251; значение не передано");
        EXPECT_EQ(e.Keyword(), "gprsname");
        EXPECT_EQ(e.Label(), "lbetLoginGPRS");
        EXPECT_STREQ(e.ClassName(), "ETextNotEncoded");
    }
}

TEST(PageValues, AnEmptyTextIsRefusedOnlyWhereTheUnitNeedsAValue) {
    EXPECT_EQ(TextSend("internet", false), TTextSend::Send);
    EXPECT_EQ(TextSend("", true), TTextSend::Send);
    EXPECT_EQ(TextSend("", false), TTextSend::Refused);
}

// Control characters are in the code page (they are refused apart); "€" is too, "✓" is not.
TEST(PageValues, OnlyATextOfTheLinesCodePageEncodesForIt) {
    for (const char* text :
         {"internet", "пользователь", "№ 5 «тест» €", "*99#", "", "a\rb", "\x7f"})
        EXPECT_TRUE(EncodesForTheLine(text)) << text;
    for (const char* text : {"★", "имя✓", "中文", "ü", "\xff"})
        EXPECT_FALSE(EncodesForTheLine(text)) << text;
}

TEST(PageValues, RefusalsNameTheFieldAndWhatItMustHold) {
    EXPECT_EQ(NumberRefusal("Порт сервера для GPRS соединения", "", 0, 65535),
              "Поле \"Порт сервера для GPRS соединения\": нужно целое число от 0 до 65535, поле "
              "пустое; значение не передано");
    EXPECT_EQ(NumberRefusal("Номер объекта", "12a", std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max()),
              "Поле \"Номер объекта\": нужно целое число от -2147483648 до 2147483647, введено "
              "\"12a\"; значение не передано");
    EXPECT_EQ(EmptyRefusal("Точка доступа GPRS"),
              "Поле \"Точка доступа GPRS\" не может быть пустым: значение не передано");
    EXPECT_EQ(CodePageRefusal("Имя пользователя GPRS"),
              "Поле \"Имя пользователя GPRS\": нужен текст из символов кодировки Windows-1251; "
              "значение не передано");
    EXPECT_EQ(ControlCharactersRefusal("Имя пользователя GPRS"),
              "Поле \"Имя пользователя GPRS\": нужен текст без управляющих символов; значение не "
              "передано");
    // The counts agree with their noun.
    const std::tuple<int, size_t, const char*> lengths[] = {
        {35, 40, "не длиннее 35 символов, введено 40 символов"},
        {30, 32, "не длиннее 30 символов, введено 32 символа"},
        {21, 22, "не длиннее 21 символа, введено 22 символа"},
        {8, 21, "не длиннее 8 символов, введено 21 символ"},
        {1, 11, "не длиннее 1 символа, введено 11 символов"},
    };
    for (const auto& [limit, length, words] : lengths)
        EXPECT_EQ(LengthRefusal("Пароль", limit, length),
                  std::string("Поле \"Пароль\": нужен текст ") + words + "; значение не передано");
}

} // namespace
