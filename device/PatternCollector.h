#pragma once
// Collects the modem's dialogue and the unit's start-up chatter: the reply is complete once its
// pattern has arrived anywhere in it, ignoring letter case (on the Windows-1251 bytes), and refused
// by a line that is just "ERROR". Nothing is set aside.

#include <string>
#include <string_view>

class TPatternCollector {
public:
    // `pattern` in Windows-1251.
    explicit TPatternCollector(std::string_view pattern);

    void Add(char byte);
    bool Found() const { return found_; }
    bool Refused() const { return refused_; }
    std::string Bytes() const { return kept_; }
    std::string TakeStale() { return std::string(); }

private:
    std::string wanted_; // upper case
    std::string kept_;
    size_t lineStart_ = 0; // where the line still arriving starts in kept_
    bool found_ = false;
    bool refused_ = false;
};
