#pragma once
// Runs a piece of work in a child process, so that a crash or a hang in it ends only the child:
// the parent learns how the child ended and reads what the work returned.

#include <functional>
#include <string>

struct TChildOutcome {
    bool Finished = false; // the work returned and the child exited normally
    int Signal = 0;        // the signal that ended the child, 0 when none did
    bool TimedOut = false; // ended by the time limit
    std::string Failure;   // why the child ended otherwise (an escaping exception, an exit code)
    std::string Output;    // what the work returned

    // "finished", "killed by signal 11 (Segmentation fault)", "timed out after 120 s", ...
    std::string Describe(int timeoutSeconds) const;
};

// Forks, runs work in the child with a time limit of timeoutSeconds and returns how it ended.
// The child never returns into the caller's code: it leaves by _exit, so no destructor of the
// parent's objects runs twice.
TChildOutcome RunInChild(const std::function<std::string()>& work, int timeoutSeconds);
