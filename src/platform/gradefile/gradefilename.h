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

// The key text of a password: prefix + password, as it stands.
QByteArray GradeFileKey(const QString& password);

// Passwords do not depend on letter case: the one form in which Orvik stores
// a password and Telvar takes the typed one (upper case), so a password typed
// in lower case in either program opens the same file.
QString GradeFilePassword(const QString& password);

} // namespace orvik
