/*
 * Runs a piece of work in a forked child and collects its bytes through a pipe. The child sets its
 * own limits, does the work, writes the result and leaves through _exit, so it never returns into
 * the caller's code. The parent reads until the pipe ends, the deadline passes or the output grows
 * too large, then reaps the child. The child's exit status has the last word: only exit code 0
 * after a complete read counts as Done.
 */
#include "exchange/workbook/readinchild.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvik {

namespace {

// The first number in statm is the total program size in pages, hence the multiplication by the
// page size.
long long addressSpaceInUse()
{
    long long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * sysconf(_SC_PAGESIZE);
}

[[noreturn]] void runChild(int out, const std::function<std::string()>& work, long long addressLimit)
{
    // die plainly: no crash handler of the parent runs in the child
    for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGPIPE, SIGXCPU})
        std::signal(sig, SIG_DFL);
    // A forked child inherits the signal mask; a blocked SIGXCPU would not end it at the soft CPU
    // limit.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // After one second of CPU time SIGXCPU arrives, which readInChild reports as TimedOut; after
    // two the kernel kills the process.
    const rlimit cpu{1, 2};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    if (addressLimit > 0) {
        const rlimit as{rlim_t(addressLimit), rlim_t(addressLimit)};
        setrlimit(RLIMIT_AS, &as);
    }
    const std::string data = work();
    size_t done = 0;
    // A pipe may take fewer bytes than offered, so writing goes on from the last accepted byte.
    while (done < data.size()) {
        const ssize_t n = ::write(out, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(3);
        done += size_t(n);
    }
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be flushed twice.
    _exit(0);
}

} // namespace

ChildRead readInChild(const std::function<std::string()>& work, const ChildLimits& limits)
{
    ChildRead result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        result.detail = errno;
        return result;
    }
    // RLIMIT_AS covers the whole address space, including what the child inherits: with 300 MiB in
    // use and 200 MiB extra, the limit is 500 MiB.
    const long long addressLimit = limits.extraMemory > 0 ? addressSpaceInUse() + limits.extraMemory : 0;
    const pid_t pid = fork();
    if (pid < 0) {
        result.detail = errno;
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (pid == 0) {
        close(fds[0]);
        runChild(fds[1], work, addressLimit);
    }
    // The parent has to give up its write end, or read would never report the end of the data.
    close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.milliseconds);
    result.outcome = ChildRead::Outcome::Done;
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            result.outcome = ChildRead::Outcome::TimedOut;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        // Nothing arrived in the time left; the next pass finds the deadline reached and sets
        // TimedOut.
        if (ready == 0)
            continue;
        const ssize_t n = ready < 0 ? -1 : ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // Checked before appending, so data never exceeds maxOutput; exactly maxOutput bytes are
        // still accepted.
        if (result.data.size() + size_t(n) > size_t(limits.maxOutput)) {
            result.outcome = ChildRead::Outcome::TooLarge;
            break;
        }
        result.data.append(buffer, size_t(n));
    }
    close(fds[0]);
    if (result.outcome != ChildRead::Outcome::Done)
        kill(pid, SIGKILL);
    int status = 0;
    // Waiting also removes the ended child from the process table; an interrupted wait is
    // repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe also ends when the child dies, so a finished read alone proves nothing. An abort
    // gives Crashed with the signal in detail, a failed write Crashed with 3.
    if (result.outcome == ChildRead::Outcome::Done && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        const bool cpuSpent = WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU;
        result.outcome = cpuSpent ? ChildRead::Outcome::TimedOut : ChildRead::Outcome::Crashed;
        result.detail = WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status);
    }
    // Partial output is dropped, so callers see data only with Done.
    if (result.outcome != ChildRead::Outcome::Done)
        result.data.clear();
    return result;
}

} // namespace orvik
