#pragma once

#include <QString>

#include <functional>

namespace orvik {

// The IPv4 address of this machine's host name in dotted form (the last one
// the resolver gives), empty when the name does not resolve.
QString GetLocalIPAddress();

// Runs the command line and waits, capturing standard output and error
// together. Raises EFileError when it cannot be started and
// ECommandExecException with the output on a non-zero exit code. With
// responsive set, pending events run while waiting and the busy hook is told
// true from the start until the output is read, then false (also on failure).
void ExecuteCommand(const QString& commandLine, bool responsive);

// The window layer shows the busy cursor through it; returns the previous one.
using CommandBusyHook = std::function<void(bool busy)>;
CommandBusyHook SetCommandBusyHook(CommandBusyHook hook);

} // namespace orvik
