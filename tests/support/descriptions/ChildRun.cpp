/*
 * Forks a child that runs the work under an alarm and sends back through a pipe one status byte,
 * '0' when the work returned or '1' when it threw, followed by the returned text or the
 * exception's message. The parent reads the pipe until it closes, checking the child's resident
 * memory whenever a 200 ms poll finds nothing. It then reaps the child and sorts its end into the
 * outcome: a signal first, then a clean exit with '0', then an escaped exception, else the exit
 * code.
 */
#include "tests/support/descriptions/ChildRun.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Retries a write interrupted by a signal; any other error or a zero-length write stops it
// silently, so the parent then reads a short or empty message.
void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

// The child's resident memory, from /proc; 0 when it cannot be read.
long long ResidentBytes(pid_t pid) {
    std::FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/statm").c_str(), "r");
    if (file == nullptr)
        return 0;
    long long size = 0;
    long long resident = 0;
    const int read = std::fscanf(file, "%lld %lld", &size, &resident);
    std::fclose(file);
    // The second field of statm counts resident pages: 1000 pages of 4096 bytes give 4096000
    // bytes.
    return read == 2 ? resident * sysconf(_SC_PAGESIZE) : 0;
}

[[noreturn]] void RunChild(int fd, const std::function<std::string()>& work, int timeoutSeconds) {
    // The child inherits the parent's handling of SIGALRM; the default makes the alarm end the
    // child, which the parent reads as a timeout.
    signal(SIGALRM, SIG_DFL);
    alarm(static_cast<unsigned>(timeoutSeconds));
    int code = 0;
    std::string output;
    try {
        output = "0" + work();
    } catch (const std::exception& error) {
        output = std::string("1") + error.what();
        code = 1;
    } catch (...) {
        output = "1an exception of an unknown type";
        code = 1;
    }
    WriteAll(fd, output);
    close(fd);
    // _exit skips atexit handlers and stdio flushing, so nothing of the parent's state is torn
    // down or written from the child.
    _exit(code);
}

} // namespace

std::string TChildOutcome::Describe(int timeoutSeconds) const {
    if (Finished)
        return "finished";
    if (TimedOut)
        return "timed out after " + std::to_string(timeoutSeconds) + " s";
    // Checked before Signal, because a child ended for its memory also carries SIGKILL as its
    // signal. The limit is shown in whole GB: 4 << 30 shifted right by 30 gives 4.
    if (OutOfMemory)
        return "was ended for holding more than " + std::to_string(kChildMemoryLimit >> 30) +
               " GB of memory";
    if (Signal != 0)
        return "killed by signal " + std::to_string(Signal) + " (" + strsignal(Signal) + ")";
    return Failure;
}

TChildOutcome RunInChild(const std::function<std::string()>& work, int timeoutSeconds) {
    TChildOutcome outcome;
    int fds[2];
    if (pipe(fds) != 0) {
        outcome.Failure = std::string("no pipe: ") + std::strerror(errno);
        return outcome;
    }
    // Output still buffered at the fork would otherwise be copied into the child and could be
    // written twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        outcome.Failure = std::string("no child: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return outcome;
    }
    if (pid == 0) {
        close(fds[0]);
        RunChild(fds[1], work, timeoutSeconds);
    }
    // With its own write end closed, the parent's read sees end-of-file once the child closes its
    // end or dies.
    close(fds[1]);
    std::string received;
    char buffer[65536];
    pollfd watch{fds[0], POLLIN, 0};
    for (;;) {
        const int ready = poll(&watch, 1, 200);
        if (ready < 0 && errno != EINTR)
            break;
        // A poll timeout, or one interrupted by a signal, is when memory is checked; after a kill
        // the loop goes on until the dead child's pipe closes.
        if (ready <= 0) {
            if (ResidentBytes(pid) > kChildMemoryLimit) {
                outcome.OutOfMemory = true;
                kill(pid, SIGKILL);
            }
            continue;
        }
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        received.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        outcome.Signal = WTERMSIG(status);
        outcome.TimedOut = outcome.Signal == SIGALRM;
        return outcome;
    }
    // A child counts as finished only with exit code 0 and a leading '0'; one that called exit(3)
    // inside the work gets "exited with code 3".
    const bool returned = !received.empty() && received[0] == '0';
    const std::string rest = received.empty() ? std::string() : received.substr(1);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && returned) {
        outcome.Finished = true;
        outcome.Output = rest;
    } else if (!received.empty() && received[0] == '1') {
        outcome.Failure = "an exception escaped: " + rest;
    } else {
        outcome.Failure = "exited with code " + std::to_string(WEXITSTATUS(status)) +
                          " without finishing its work";
    }
    return outcome;
}
