#pragma once

#include <QString>

#include <array>

namespace orvik {

// Above 0 when version text a is newer than b, 0 when equal, below 0 when
// older: every "."-part is left-padded with zeros to 3 digits and the joined
// digits are compared as numbers of any length (a text with other
// characters counts as 0).
qint64 CompareVersionStrings(const QString& a, const QString& b);

// Major, minor, release and build of a program file. Programs here carry no
// version resource; the running program's words come from the application
// version ("9.1.0.0"), every other file has none.
using TVersionWords = std::array<int, 4>;
bool GetFileVersionNumbers(const QString& file, TVersionWords& words);
QString GetFileVersionAsString(const QString& file, bool full);
QString GetExeVersionAsString(bool full);

// A desktop launcher (the Linux form of a shell link) with target,
// arguments, description and the target's folder as working folder.
bool CreateShellLink(const QString& target, const QString& arguments, const QString& linkFile,
                     const QString& description);

} // namespace orvik
