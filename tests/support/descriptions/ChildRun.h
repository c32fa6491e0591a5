#pragma once
// Runs a piece of work in a child process, so that a crash or a hang in it ends only the child:
// the parent learns how the child ended and reads what the work returned.

#include <functional>
#include <string>

struct TChildOutcome {
    bool Finished = false;    // the work returned and the child exited normally
    int Signal = 0;           // the signal that ended the child, 0 when none did
    bool TimedOut = false;    // ended by the time limit
    bool OutOfMemory = false; // ended for holding more memory than the limit
    std::string Failure;      // why the child ended otherwise (an escaping exception, an exit code)
    std::string Output;       // what the work returned

    // "finished", "killed by signal 11 (Segmentation fault)", "timed out after 120 s", ...
    std::string Describe(int timeoutSeconds) const;
};

// The memory a child may hold (resident) before it is ended: a runaway must not take the
// machine's memory from everyone else on it.
inline constexpr long long kChildMemoryLimit = 4LL << 30;

// Forks, runs work in the child with a time limit of timeoutSeconds and returns how it ended.
// The child never returns into the caller's code: it leaves by _exit, so no destructor of the
// parent's objects runs twice. The parent ends a child that holds more than kChildMemoryLimit.
TChildOutcome RunInChild(const std::function<std::string()>& work, int timeoutSeconds);
