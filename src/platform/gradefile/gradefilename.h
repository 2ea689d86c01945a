#pragma once

#include <QString>

namespace orvik {

// States of a grade file, each with its own name.
enum class GradeFileState { New = 0, Edited = 1, ReadBack = 2 };

// "MarkeloDB_" + abbreviation + "_neu" / "_bearbeitet" / "_eingelesen" + ".adb", without folder.
QString GradeFileName(const QString& abbreviation, GradeFileState state);

// The file of that name in the folder, found without regard to case (as the
// abbreviation may be stored in another case than typed); empty when none.
QString FindGradeFile(const QString& folder, const QString& name);

// An abbreviation that can name a file: no path separators, not "." or "..".
bool IsGradeFileAbbreviation(const QString& abbreviation);

// The fixed key prefix shared by Orvik and Telvar (a registry-form GUID of
// 38 characters); the file key is this prefix followed by the password.
extern const char* const kGradeFileKeyPrefix;

// The key text of a password: prefix + password.
QByteArray GradeFileKey(const QString& password);

// Both programs key with the password in upper case, so a stored password
// with lower-case letters still opens in Telvar, whose field upper-cases.
QString GradeFilePassword(const QString& password);

} // namespace orvik
