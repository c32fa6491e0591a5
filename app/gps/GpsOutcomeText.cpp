#include "app/gps/GpsOutcomeText.h"

#include <exception>

namespace {

std::string Quoted(const std::string& name) {
    return "«" + name + "»";
}

std::string LineWords(const std::string& fileName, int line) {
    return "в файле " + Quoted(fileName) + " повреждена строка " + std::to_string(line);
}

std::string ErrorOf(const std::exception_ptr& error, const TErrorWords& errorWords) {
    if (!error || !errorWords)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return " (" + errorWords(e) + ")";
    } catch (...) {
    }
    return {};
}

} // namespace

std::string GpsFileProblemWords(const TGpsFileProblem& problem, const std::string& fileName,
                                const TErrorWords& errorWords) {
    const std::string sv = std::to_string(problem.Satellite);
    switch (problem.Fault) {
    case TGpsFileFault::None:
        return {};
    case TGpsFileFault::Missing:
        return "файл " + Quoted(fileName) + " не найден";
    case TGpsFileFault::Unreadable:
        return "файл " + Quoted(fileName) + " не удалось прочитать" +
               ErrorOf(problem.Error, errorWords);
    case TGpsFileFault::TooShort:
        return "файл " + Quoted(fileName) + " неполный: в нём строк " +
               std::to_string(problem.Lines) +
               ", а нужно не меньше 34 (время GPS, уход часов приёмника и альманахи 32 "
               "спутников)";
    case TGpsFileFault::BadTimeLine:
        return LineWords(fileName, problem.Line) +
               ": в ней должно быть время GPS — 6 байт в шестнадцатеричном виде через пробел";
    case TGpsFileFault::BadDrift:
        return LineWords(fileName, problem.Line) +
               ": в ней должен быть уход часов приёмника — 4 байта в шестнадцатеричном виде "
               "через пробел";
    case TGpsFileFault::BadAlmanac:
        return LineWords(fileName, problem.Line) + ": в ней должен быть альманах спутника " + sv;
    case TGpsFileFault::WrongSatellite:
        return "в файле " + Quoted(fileName) + " в строке " + std::to_string(problem.Line) +
               " должен быть альманах спутника " + sv + ", а в ней альманах спутника " +
               std::to_string(problem.Found) + " (строки альманахов пропущены или переставлены)";
    case TGpsFileFault::BadEphemeris:
        return LineWords(fileName, problem.Line) + ": в ней должны быть эфемериды спутника";
    }
    return {};
}

std::string GpsLoadOutcomeText(const TGpsLoadResult& result, const std::string& fileName,
                               const TErrorWords& errorWords) {
    if (result.Problem)
        return "Альманахи и эфемериды не загружены: " +
               GpsFileProblemWords(result.Problem, fileName, errorWords) +
               ". В приёмник ничего не передано.";
    if (result.PassThroughRefused)
        return "Альманахи и эфемериды не загружены: устройство не открыло доступ к приёмнику GPS "
               "(команда GPSACCESS_ON). В приёмник ничего не передано.";
    if (result.Almanac && !result.Ephemeris)
        return "В файле " + Quoted(fileName) +
               " нет эфемерид: в приёмник записаны только альманахи.";
    if (!result.Ok())
        return "Альманахи и эфемериды из файла " + Quoted(fileName) + " не записаны в приёмник.";
    return {};
}
