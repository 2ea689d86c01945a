#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace orvik {

// Files that hold a password or personal data are readable by their owner
// only (mode 600). In a shared folder (one with the set-group-id bit, the
// usual mark of a folder a group works in) new files take the folder's
// default instead, so the others who share it can read them.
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

    // True when files written into `folder` keep the folder's default mode.
    static bool sharedFolder(const QString& folder);
    // Creates the new, empty file `path` with the mode above, for a writer
    // that opens it afterwards (opening keeps the mode). Throws
    // orvik::Exception naming the file when it exists or cannot be made.
    static void create(const QString& path);
    // Writes `data` to `path` through a temporary file of the mode above in
    // the same folder; an existing file is replaced only when all was
    // written. Throws orvik::Exception naming the file otherwise.
    static void save(const QString& path, const QByteArray& data);
    // The same for writers that open a path themselves: `produce` writes the
    // whole file to the temporary path it is given (the file exists, empty,
    // with the right mode; one it makes anew gets the mode afterwards) and
    // throws on failure; the temporary file is removed when it throws.
    static void saveVia(const QString& path, const std::function<void(const QString& temporary)>& produce);
};

} // namespace orvik
