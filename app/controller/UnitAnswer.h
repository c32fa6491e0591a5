#pragma once
// How the program quotes what a unit answered when the answer is told to the engineer (a failed
// connect's box, its log line): the answer may be noise or cut short, so it is shown safely and
// not at any length.

#include <string>
#include <string_view>

// The answer in «», trimmed: line breaks as one blank each, every other control character as its
// code in brackets ("[01]"), at most AnswerQuoteLength characters followed by "…" when longer;
// "пустой ответ" when nothing but blanks came.
std::string QuotedAnswer(std::string_view answer);

constexpr size_t AnswerQuoteLength = 60;
