#pragma once

#include <QString>

namespace orvik {

// The IPv4 address of this machine's host name in dotted form (the last one
// the resolver gives), empty when the name does not resolve.
QString GetLocalIPAddress();

// Runs the command line and waits, capturing standard output and error
// together. Raises EFileError when it cannot be started and
// ECommandExecException with the output on a non-zero exit code. With
// responsive set, pending events run while waiting.
void ExecuteCommand(const QString& commandLine, bool responsive);

} // namespace orvik
