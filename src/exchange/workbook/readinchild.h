#pragma once

#include <functional>
#include <string>

namespace orvik {

// Runs `work` in a forked child under memory and CPU limits and returns the
// bytes it produced. The child only computes and writes to a pipe; a child
// that crashes, runs over time or sends too much is stopped and reported,
// never taken down with the caller.
struct ChildRead {
    enum class Outcome { Done, NoChild, Crashed, TimedOut, TooLarge };
    Outcome outcome = Outcome::NoChild;
    std::string data;
    int detail = 0; // the signal or exit code of a crashed child, errno for NoChild
};

struct ChildLimits {
    int milliseconds = 1800;            // wall time until the child is killed
    long long extraMemory = 200ll << 20; // address space the child may add
    long long maxOutput = 64ll << 20;
};

ChildRead readInChild(const std::function<std::string()>& work, const ChildLimits& limits = {});

} // namespace orvik
