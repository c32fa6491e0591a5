/*
 * Turns the device layer's save and load results into the texts of the log, the outcome label's
 * hint and the message boxes. Each public function tests the result's flags in a fixed order and
 * returns the first case that matches. An empty text means the transfer went through whole. The
 * helper sentences each begin with a blank, so they can be appended one after another to a
 * finished sentence. Clause-making functions such as GpsFileProblemWords and GpsAlmanacGapWords
 * return no closing full stop, and their callers add one.
 */
#include "app/gps/GpsOutcomeText.h"

#include "device/GpsFrame.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace {

// The first line of the ephemeris, counted from 1.
constexpr int kFirstEphemerisLine = static_cast<int>(TGpsAidingFile::EphemerisFirstLine) + 1;

// PassThroughRefusedWords picks between these two clauses. Neither has a full stop.
const std::string kPassThroughRefused =
    "устройство не открыло доступ к приёмнику GPS (команда GPSACCESS_ON)";
const std::string kPassThroughUnanswered =
    "устройство не ответило на команду открытия доступа к приёмнику GPS (GPSACCESS_ON)";
// These three are whole sentences. UnansweredLoadSentences takes kCloseUnanswered by default and
// kCloseLost when the connection was cut.
const std::string kCloseUnanswered = "Устройство перестало отвечать: на команду закрытия доступа к "
                                     "приёмнику (GPSACCESS_OFF) ответа нет.";
const std::string kCloseUnconfirmed =
    "Устройство не подтвердило закрытие доступа к приёмнику (GPSACCESS_OFF).";
const std::string kCloseLost = "Закрытие доступа к приёмнику (GPSACCESS_OFF) устройство не "
                               "подтвердило: связь с ним потеряна.";
// The connection went while the unit was asked to open the pass-through: it may have opened it.
const std::string kOpenLost = "Ответа на команду открытия доступа к приёмнику (GPSACCESS_ON) "
                              "нет: связь с устройством потеряна, и доступ мог остаться открытым.";

// What the engineer does about a pass-through that may still stand; `again` names the transfer.
std::string PassThroughAdvice(const char* again) {
    // Starts with a blank and ends with a full stop, so it can follow any sentence. It is added
    // wherever the pass-through may still be open.
    return " Приёмник GPS, возможно, остался подключён к линии напрямую (доступ к приёмнику не "
           "закрыт): пока это так, устройство не выполняет команды программы. Выключите и снова "
           "включите питание устройства, подключитесь заново и повторите " +
           std::string(again) + ".";
}

// Passed as `again` so the advice names the transfer to repeat.
const char* const kLoadAgain = "загрузку альманахов и эфемерид";
const char* const kSaveAgain = "чтение альманахов и эфемерид";

std::string PassThroughRefusedWords(bool unanswered) {
    return unanswered ? kPassThroughUnanswered : kPassThroughRefused;
}

std::string Quoted(const std::string& name) {
    return "«" + name + "»";
}

std::string LineWords(const std::string& fileName, int line) {
    return "в файле " + Quoted(fileName) + " повреждена строка " + std::to_string(line);
}

// Gives an empty text when there is no error or no words function. The exception is rethrown only
// to reach it as std::exception; any other kind of exception also gives an empty text.
std::string ErrorOf(const std::exception_ptr& error, const TErrorWords& errorWords) {
    if (!error || !errorWords)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return errorWords(e);
    } catch (...) {
    }
    return {};
}

// "строки 35", "строк 35–40", "строк 23, 30–34": lines counted from 1, runs joined.
std::string LinesWords(const std::vector<int>& lines) {
    // Runs are found only where a line is one more than the one before it. Example: {23, 30, 31,
    // 32, 33, 34} gives "23", then "30–34", so the result is "строк 23, 30–34". The singular form
    // is used only for a list of exactly one line. Every caller here passes a non-empty list.
    std::string runs;
    for (size_t i = 0; i < lines.size();) {
        size_t last = i;
        while (last + 1 < lines.size() && lines[last + 1] == lines[last] + 1)
            ++last;
        runs += (runs.empty() ? "" : ", ") + std::to_string(lines[i]);
        if (last > i)
            runs += "–" + std::to_string(lines[last]);
        i = last + 1;
    }
    return (lines.size() == 1 ? "строки " : "строк ") + runs;
}

// Gives an empty list when last < first.
std::vector<int> LineRange(int first, int last) {
    std::vector<int> lines;
    for (int line = first; line <= last; ++line)
        lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& parts, const char* between) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : between) + part;
    return text;
}

// The ephemeris lines written from line 35 on.
std::vector<int> EphemerisSentLines(const TGpsLoadResult& result) {
    return LineRange(kFirstEphemerisLine, kFirstEphemerisLine + result.EphemerisSent - 1);
}

// What became of the file's ephemeris, as sentences, each with a blank before it.
std::string EphemerisSentences(const TGpsLoadResult& result) {
    // `skipped` holds ephemeris frames found on lines reserved for almanacs. The "no ephemeris"
    // sentence appears only when the file had ephemeris nowhere, not even on those lines.
    std::string text;
    if (result.EphemerisSent > 0)
        text += " Эфемериды из " + LinesWords(EphemerisSentLines(result)) + " записаны.";
    const std::vector<int>& skipped = result.EphemerisInAlmanacLines;
    if (!skipped.empty())
        text += " Эфемериды из " + LinesWords(skipped) + " не записаны: " +
                (skipped.size() == 1 ? "эта строка отведена" : "эти строки отведены") +
                " альманахам.";
    // A nonzero EphemerisStopSatellite means an almanac frame stood where the ephemeris should
    // have been. Otherwise the line held no sound frame.
    if (result.EphemerisStopLine > 0)
        text += " Эфемериды со строки " + std::to_string(result.EphemerisStopLine) +
                " не записаны: " +
                (result.EphemerisStopSatellite > 0
                     ? "в ней альманах спутника " + std::to_string(result.EphemerisStopSatellite) +
                           ", а не эфемериды."
                     : "строка повреждена, в ней нет исправного кадра эфемерид.");
    if (result.EphemerisLines == 0 && skipped.empty())
        text += " Эфемерид в файле нет.";
    return text;
}

// What became of "GPSACCESS_OFF", with what to do when the pass-through may still stand; nothing
// when the pass-through was never opened.
template <typename TResult>
std::string PassThroughClosedSentence(const TResult& result, const char* again) {
    // Three cases: nothing when the pass-through was never opened, the confirmation when it was
    // closed, and otherwise the unanswered or unconfirmed sentence followed by the advice.
    if (!result.PassThroughOpened)
        return {};
    if (result.PassThroughClosed)
        return " Доступ к приёмнику закрыт (GPSACCESS_OFF).";
    return " " + (result.CloseUnanswered ? kCloseUnanswered : kCloseUnconfirmed) +
           PassThroughAdvice(again);
}

// What a save read: "(альманахов: 26 из 32, эфемерид: 0)".
std::string ReadCounts(const TGpsSaveResult& result) {
    // Example: with SatelliteCount 32 and six satellites in MissingAlmanac, this gives
    // "альманахов: 26 из 32".
    return "(альманахов: " +
           std::to_string(TGpsFrame::SatelliteCount -
                          static_cast<int>(result.MissingAlmanac.size())) +
           " из " + std::to_string(TGpsFrame::SatelliteCount) +
           ", эфемерид: " + std::to_string(result.EphemerisFrames) + ")";
}

// A save that wrote nothing, as a sentence with a blank before it: a file of that name is left
// as it was, or none is written.
std::string NotWrittenSentence(const TGpsSaveResult& result, const std::string& fileName) {
    return " Файл " + Quoted(fileName) +
           (result.KeptOldFile ? " оставлен без изменений." : " не записан.");
}

// An old file left as it was by a save whose end the unit did not answer, as a sentence with a
// blank before it.
std::string KeptUnconfirmed(const TGpsSaveResult& result, const std::string& fileName) {
    return " Файл " + Quoted(fileName) + " оставлен без изменений: пришедшее от приёмника " +
           ReadCounts(result) + " может быть неполным, и прежний файл им не заменён.";
}

// What a save that went through did not get whole, each without a subject ("нет альманаха
// спутника 7 — приёмник его не дал").
std::vector<std::string> SaveGaps(const TGpsSaveResult& result) {
    std::vector<std::string> gaps;
    // When the almanac reply was lost, that is the only almanac gap given. No satellites are
    // listed, because nothing is known of them.
    if (!result.Almanac && result.AlmanacUnanswered) {
        // The line lost the reply: nothing is known of what the receiver holds.
        gaps.push_back("нет альманахов — ответ на запрос альманахов не пришёл (потерян в линии "
                       "связи)");
    } else if (!result.Almanac) {
        std::vector<std::string> missing;
        std::vector<std::string> damaged;
        // Each missing satellite goes to `damaged` when DamagedAlmanac also lists it, and to
        // `missing` otherwise. Example: Missing {7, 9} with Damaged {9} gives one "no almanac of
        // 7" gap and one "almanac of 9 damaged" gap.
        for (int sv : result.MissingAlmanac) {
            const bool broken =
                std::find(result.DamagedAlmanac.begin(), result.DamagedAlmanac.end(), sv) !=
                result.DamagedAlmanac.end();
            (broken ? damaged : missing).push_back(std::to_string(sv));
        }
        if (!missing.empty()) {
            const bool one = missing.size() == 1;
            gaps.push_back(
                std::string(one ? "нет альманаха спутника " : "нет альманахов спутников ") +
                Joined(missing, ", ") + (one ? " — приёмник его не дал" : " — приёмник их не дал"));
        }
        if (!damaged.empty())
            gaps.push_back(damaged.size() == 1
                               ? "альманах спутника " + damaged.front() + " пришёл повреждённым"
                               : "альманахи спутников " + Joined(damaged, ", ") +
                                     " пришли повреждёнными");
    }
    // The almanac gaps come first and the ephemeris gap last. GpsSaveOutcomeText relies on this
    // when it edits front() and back().
    if (!result.Ephemeris)
        gaps.push_back("эфемериды одного из спутников пришли повреждёнными");
    return gaps;
}

// What a load sent into the receiver and what it did not, in the file's words.
struct TLoadParts {
    std::vector<std::string> Sent;
    std::vector<std::string> NotSent;
};

TLoadParts LoadParts(const TGpsLoadResult& result) {
    TLoadParts parts;
    (result.Almanac ? parts.Sent : parts.NotSent).push_back("альманахи");
    if (result.EphemerisSent > 0)
        parts.Sent.push_back("эфемериды из " + LinesWords(EphemerisSentLines(result)));
    if (result.EphemerisLines > result.EphemerisSent)
        parts.NotSent.push_back(
            "эфемериды из " +
            LinesWords(LineRange(kFirstEphemerisLine + result.EphemerisSent,
                                 kFirstEphemerisLine + result.EphemerisLines - 1)));
    (result.Initialised ? parts.Sent : parts.NotSent).push_back("уход часов и время GPS");
    return parts;
}

// A load after which the unit answered nothing, or the connection went: what went out is not
// known to have arrived. `closing` says what became of "GPSACCESS_OFF".
std::string UnansweredLoadSentences(const TGpsLoadResult& result,
                                    const std::string& closing = kCloseUnanswered) {
    // The advice is always added, because after an unanswered or lost switch-off the pass-through
    // may still stand.
    const TLoadParts parts = LoadParts(result);
    std::string text = " " + closing;
    text += parts.Sent.empty()
                ? " В приёмник ничего не отправлено."
                : " Отправлены в приёмник без подтверждения: " + Joined(parts.Sent, ", ") +
                      "; что из этого принял приёмник, неизвестно.";
    if (!parts.NotSent.empty())
        text += " Не отправлены: " + Joined(parts.NotSent, ", ") + ".";
    return text + PassThroughAdvice(kLoadAgain);
}

// What a load whose switch-off the unit confirmed wrote into the receiver and what it did not.
std::string WrittenSentences(const TGpsLoadResult& result) {
    // Adds no switch-off sentence. Each caller appends its own.
    const TLoadParts parts = LoadParts(result);
    std::string text = parts.Sent.empty()
                           ? " В приёмник ничего не записано."
                           : " В приёмник записаны: " + Joined(parts.Sent, ", ") + ".";
    if (!parts.NotSent.empty())
        text += " Не записаны: " + Joined(parts.NotSent, ", ") + ".";
    return text;
}

} // namespace

// Returns a clause with no full stop. TGpsFileFault::None, or any value not listed, gives an empty
// text.
std::string GpsFileProblemWords(const TGpsFileProblem& problem, const std::string& fileName,
                                const TErrorWords& errorWords) {
    switch (problem.Fault) {
    case TGpsFileFault::None:
        return {};
    case TGpsFileFault::Missing:
        return "файл " + Quoted(fileName) + " не найден";
    case TGpsFileFault::Unreadable: {
        const std::string why = ErrorOf(problem.Error, errorWords);
        return "файл " + Quoted(fileName) + " не удалось прочитать" +
               (why.empty() ? std::string() : " (" + why + ")");
    }
    case TGpsFileFault::TooShort:
        return "файл " + Quoted(fileName) + " неполный: в нём строк " +
               std::to_string(problem.Lines) +
               ", а нужно не меньше 3 (время GPS, уход часов приёмника, альманахи и эфемериды)";
    // Integer division truncates the size; for example, 20500 bytes is told as 20 KB.
    case TGpsFileFault::TooLong:
        return "файл " + Quoted(fileName) +
               " слишком велик: " + std::to_string(problem.Bytes / 1024) +
               " КБ, а файл альманахов и эфемерид, считанный из приёмника, занимает около 20 КБ";
    case TGpsFileFault::BadDrift:
        return LineWords(fileName, problem.Line) +
               ": в ней должен быть уход часов приёмника — 4 байта в шестнадцатеричном виде "
               "через пробел, 11 знаков";
    }
    return {};
}

std::string GpsAlmanacGapWords(const TGpsAlmanacGap& gap) {
    const std::string sv = std::to_string(gap.Satellite);
    if (gap.Line == 0)
        return "строк в файле " + std::to_string(gap.Lines) +
               ", а альманахи 32 спутников занимают строки 3–34";
    std::string words =
        "в строке " + std::to_string(gap.Line) + " должен быть альманах спутника " + sv;
    if (gap.Found == 0)
        return words + ", а строка повреждена: в ней нет исправного кадра альманаха";
    const std::string found = std::to_string(gap.Found);
    if (gap.FoundEphemeris)
        return words + ", а в ней эфемериды спутника " + found + ": альманахов в файле " +
               std::to_string(gap.Almanacs) + " из 32";
    words += ", а в ней альманах спутника " + found;
    return words + (gap.Elsewhere ? ": альманахи в файле стоят не по порядку"
                                  : ": альманаха спутника " + sv + " в файле нет");
}

std::string GpsTransferStartText(bool saving, const std::string& fileName) {
    return saving
               ? "Чтение альманахов и эфемерид из приёмника GPS в файл " + Quoted(fileName) + "..."
               : "Загрузка альманахов и эфемерид в приёмник GPS из файла " + Quoted(fileName) +
                     "...";
}

std::string GpsLoadOutcomeText(const TGpsLoadResult& result, const std::string& fileName,
                               const TErrorWords& errorWords) {
    // A file problem is checked before everything else. Inside the pass-through, the switch-off
    // sentence is added only when the close was not confirmed; a confirmed close adds nothing.
    if (result.Problem) {
        const std::string head = "Альманахи и эфемериды не загружены: " +
                                 GpsFileProblemWords(result.Problem, fileName, errorWords) + ".";
        if (!result.PassThroughOpened)
            return head + " В приёмник ничего не передано.";
        // A drift line at fault is found inside the pass-through: nothing was written, and what
        // became of the switch-off is told as after any load.
        return head + " В приёмник ничего не записано." +
               (result.PassThroughClosed ? std::string()
                                         : PassThroughClosedSentence(result, kLoadAgain));
    }
    if (result.PassThroughRefused)
        return "Альманахи и эфемериды не загружены: " +
               PassThroughRefusedWords(result.OpenUnanswered) + ". В приёмник ничего не передано.";
    // An empty text makes Transfer log nothing and hide the label's hint.
    if (result.Ok())
        return {};
    // Checked before the per-part details: when the switch-off went unanswered, everything is told
    // as sent without confirmation, however much of it went.
    if (result.CloseUnanswered)
        return "Загрузка альманахов и эфемерид из файла " + Quoted(fileName) + " не подтверждена." +
               UnansweredLoadSentences(result);
    // The unit answered its switch-off: what went to the receiver went (told as written), and a
    // switch-off it did not confirm is told after.
    const std::string closed =
        result.PassThroughClosed ? std::string() : PassThroughClosedSentence(result, kLoadAgain);
    // An almanac written into a file without ephemeris gets this one short text, followed only by
    // the switch-off sentence.
    if (result.Almanac && result.EphemerisLines == 0)
        return "В файле " + Quoted(fileName) +
               " нет эфемерид: в приёмник записаны только альманахи." + closed;
    std::string text =
        result.Almanac ? "Альманахи из файла " + Quoted(fileName) + " записаны в приёмник."
                       : "Альманахи из файла " + Quoted(fileName) +
                             " не записаны в приёмник: " + GpsAlmanacGapWords(result.AlmanacGap) +
                             ". Приёмник принимает альманахи только всех 32 спутников вместе.";
    text += EphemerisSentences(result);
    if (result.Initialised)
        text += " Приёмнику переданы уход часов из файла и текущее время GPS.";
    return text + closed;
}

// The unanswered wording is used only when the pass-through was opened. Otherwise the written
// parts are told, and PassThroughClosedSentence adds nothing when the pass-through never opened.
std::string GpsLoadStoppedText(const TGpsLoadResult& result, const std::string& fileName) {
    std::string text =
        "Загрузка альманахов и эфемерид из файла " + Quoted(fileName) + " остановлена.";
    if (result.PassThroughOpened && result.CloseUnanswered)
        return text + UnansweredLoadSentences(result);
    return text + WrittenSentences(result) + PassThroughClosedSentence(result, kLoadAgain);
}

std::string GpsSaveOutcomeText(const TGpsSaveResult& result, const std::string& fileName,
                               const TErrorWords& errorWords) {
    // Computed before the Ok check because several of the branches below share it.
    const std::string notWritten = NotWrittenSentence(result, fileName);
    if (result.Ok())
        return {};
    if (result.PassThroughRefused)
        return "Альманахи и эфемериды не считаны: " +
               PassThroughRefusedWords(result.OpenUnanswered) + "." + notWritten;
    if (result.CloseUnanswered) {
        // The unit went quiet somewhere before its switch-off: what came may be short.
        std::string text = "Чтение альманахов и эфемерид не подтверждено. " + kCloseUnanswered;
        // A file written before the unit went quiet is told with its counts, since it may be
        // short. An old file left in place is told by KeptUnconfirmed instead.
        if (result.Saved)
            text += " Файл " + Quoted(fileName) +
                    " записан из того, что пришло от приёмника до этого " + ReadCounts(result) +
                    ", и может быть неполным.";
        else if (result.KeptOldFile)
            text += KeptUnconfirmed(result, fileName);
        else
            text += notWritten;
        return text + PassThroughAdvice(kSaveAgain);
    }
    const std::string closed =
        result.PassThroughClosed ? std::string() : PassThroughClosedSentence(result, kSaveAgain);
    // Without a clock reading the save writes nothing, so only the file's state and the switch-off
    // are told.
    if (!result.Clock)
        return "Альманахи и эфемериды не считаны: приёмник GPS не ответил на запрос состояния "
               "часов." +
               notWritten + closed;
    // Tested before the general KeptOldFile case so that a lost almanac reply gets its own
    // explanation instead of a list of gaps.
    if (result.KeptOldFile && result.AlmanacUnanswered)
        return "Файл " + Quoted(fileName) +
               " оставлен без изменений: на запрос альманахов ответ не пришёл, хотя на следующие "
               "запросы устройство ответило, — ответ потерян в линии связи. Пришедшее без "
               "альманахов не записывается поверх файла; повторите чтение или, чтобы сохранить "
               "его, выберите файл с другим именем." +
               closed;
    if (result.KeptOldFile)
        // A frame damaged on the line: what came is not written over the file.
        return "Файл " + Quoted(fileName) + " оставлен без изменений: в прочитанном из приёмника " +
               Joined(SaveGaps(result), "; ") +
               ". Данные, повреждённые в линии связи, не записываются поверх файла; повторите "
               "чтение или, чтобы сохранить их, выберите файл с другим именем." +
               closed;
    // The write's error, in the engineer's words, goes after a colon when there is one.
    if (!result.Saved) {
        const std::string why = ErrorOf(result.SaveError, errorWords);
        return "Альманахи и эфемериды не сохранены: файл " + Quoted(fileName) + " не записан" +
               (why.empty() ? std::string() : ": " + why) + "." + closed;
    }
    // Reached only when the result is not Ok(), so the closing sentence carries the rest of the
    // text.
    if (result.Almanac && result.Ephemeris)
        return "Файл " + Quoted(fileName) + " записан." + closed;
    std::vector<std::string> gaps = SaveGaps(result);
    // With no almanac, gaps.front() is the almanac gap, which SaveGaps pushes first. With no
    // ephemeris, gaps.back() is the ephemeris gap, which SaveGaps pushes last.
    if (!result.Almanac)
        gaps.front() =
            "в нём " + gaps.front() + ", и альманахи из такого файла в приёмник не загрузятся";
    if (!result.Ephemeris)
        gaps.back() += " и в файл не вошли";
    return "Файл " + Quoted(fileName) + " записан, но " + Joined(gaps, "; ") + "." + closed;
}

std::string GpsSaveStoppedText(const TGpsSaveResult& result, const std::string& fileName) {
    const std::string text =
        result.Saved ? "Чтение альманахов и эфемерид остановлено после записи файла " +
                           Quoted(fileName) + "."
                     : "Чтение альманахов и эфемерид остановлено: файл " + Quoted(fileName) +
                           (result.KeptOldFile ? " оставлен без изменений." : " не записан.");
    return text + PassThroughClosedSentence(result, kSaveAgain);
}

// A pass-through that was never opened means the open command's answer was lost, so the
// pass-through may be open. A confirmed close is told as written parts. Otherwise the parts are
// told as unconfirmed, with kCloseLost.
std::string GpsLoadCutText(const TGpsLoadResult& result, const std::string& fileName,
                           const std::string& lost) {
    const std::string text =
        "Загрузка альманахов и эфемерид из файла " + Quoted(fileName) + " прервана: " + lost + ".";
    if (!result.PassThroughOpened)
        return text + " В приёмник ничего не передано. " + kOpenLost +
               PassThroughAdvice(kLoadAgain);
    if (result.PassThroughClosed)
        return text + WrittenSentences(result) + PassThroughClosedSentence(result, kLoadAgain);
    return text + UnansweredLoadSentences(result, kCloseLost);
}

// The file's state is told first and the pass-through after. A pass-through not opened or not
// closed always ends with the advice.
std::string GpsSaveCutText(const TGpsSaveResult& result, const std::string& fileName,
                           const std::string& lost) {
    std::string text =
        "Чтение альманахов и эфемерид в файл " + Quoted(fileName) + " прервано: " + lost + ".";
    if (result.Saved)
        text += " Файл " + Quoted(fileName) +
                " записан из того, что пришло от приёмника до этого " + ReadCounts(result) +
                ", и может быть неполным.";
    else if (result.KeptOldFile)
        text += " Файл " + Quoted(fileName) + " оставлен без изменений.";
    else
        text += " Файл " + Quoted(fileName) + " не записан.";
    if (!result.PassThroughOpened)
        return text + " " + kOpenLost + PassThroughAdvice(kSaveAgain);
    if (result.PassThroughClosed)
        return text + PassThroughClosedSentence(result, kSaveAgain);
    return text + " " + kCloseLost + PassThroughAdvice(kSaveAgain);
}
