// The grade-file read-back on any file content: the input is taken as the
// plain content of a grade file, encrypted as the export does, and read back
// as the import does. Only a refusal (EGradeFileError) may come out.
#include "fuzzfile.h"
#include "platform/gradefile/gradefile.h"
#include "platform/gradefile/gradefileerror.h"
#include "platform/gradefile/gradefilename.h"
#include "platform/gradefile/gradefilereader.h"

#include <QFile>

#include <sqlcipher/sqlite3.h>

#include <cstdint>

namespace {

const QString kPassword = QStringLiteral("FUZZ");

// Writes the plain database at plain into an encrypted copy; false when the
// input is no database at all.
bool encrypt(const QString& plain, const QString& encrypted)
{
    QFile::remove(encrypted);
    sqlite3* db = nullptr;
    // CREATE lets the attached copy be made; the input file is there already
    if (sqlite3_open_v2(QFile::encodeName(plain).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    const QByteArray sql = QStringLiteral("ATTACH DATABASE '%1' AS enc KEY '%2';"
                                          "SELECT sqlcipher_export('enc');"
                                          "DETACH DATABASE enc;")
                               .arg(encrypted, QString::fromUtf8(orvik::GradeFileKey(kPassword)))
                               .toUtf8();
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile scratch;
    const QString plain = scratch.write(data, size);
    const QString encrypted = scratch.emptyFolder() + QStringLiteral("/f.adb");
    if (!encrypt(plain, encrypted))
        return 0;
    try {
        orvik::GradeFile file;
        orvik::GradeFileReader::open(file, encrypted, kPassword);
        orvik::GradeFileReader reader(file);
        reader.exportNumber();
        reader.read(QStringLiteral("sld"), 4);
        reader.read(QStringLiteral("leistg11"), 2);
        reader.read(QStringLiteral("leistvorkurse"), 2);
    } catch (const orvik::EGradeFileError&) {
        // a refused file is the expected outcome of most inputs
    }
    return 0;
}
