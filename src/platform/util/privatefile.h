#pragma once

#include <QString>

namespace orvik {

// Files that hold a password are readable by their owner only (mode 600).
class PrivateFile {
public:
    // Call before a QSaveFile or QSettings writes the file: an existing file
    // loses the rights of group and others, a missing one is created empty
    // with mode 600 (its folder too), so the save's temporary file is made
    // with mode 600 as well. False when that fails; *created tells whether
    // an empty file was made (to remove when the save fails).
    static bool prepare(const QString& path, bool* created = nullptr);
    // True when group or others have any right on the existing file.
    static bool openToOthers(const QString& path);
    // Takes the rights of group and others away; false when that fails.
    static bool tighten(const QString& path);
};

} // namespace orvik
