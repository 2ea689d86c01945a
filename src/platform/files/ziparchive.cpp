/*
 * Creates, reads and unpacks zip archives through libzip and reports failures as exceptions with
 * German texts. A new archive is built in a scratch file beside the target, gets its comment
 * patched into the end record and is then renamed over the target. Extraction examines the names,
 * types and declared sizes of all entries first, then looks for password bytes that fit, and only
 * after that creates folders and files. Trouble with a single entry is collected in the result,
 * while a wrong password ends the run. Functions that need an archive open it themselves and hold
 * it in an owning handle, so no open archive is shared between calls.
 */
#include "platform/files/ziparchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace orvik {

namespace {

// For errors where no open archive can be asked. The text is copied into the QString before
// zip_error_fini frees what it may point to.
QString libzipText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// The string belongs to za, so it has to be fetched while the handle is still open.
QString archiveText(zip_t* za)
{
    return QString::fromUtf8(zip_strerror(za));
}

// zip_discard drops pending changes without writing them, so a handle destroyed by an exception
// leaves the file on disk as it was. Changes reach the disk only through closeArchive.
struct ZipCloser {
    void operator()(zip_t* za) const
    {
        if (za)
            zip_discard(za);
    }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

// The result of zip_fclose is lost here. That is acceptable for early exits only; readEntry closes
// by hand at the end of the data to see the code.
struct FileCloser {
    void operator()(zip_file_t* zf) const
    {
        if (zf)
            zip_fclose(zf);
    }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, FileCloser>;

// The flags decide what a missing file means: an error with ZIP_RDONLY, a new archive with
// ZIP_CREATE.
ZipHandle openArchive(const QString& archiveFile, int flags)
{
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(archiveFile).constData(), flags, &code);
    if (!za)
        throw EFileError(QStringLiteral("Das Archiv \"%1\" kann nicht geöffnet werden: %2")
                             .arg(archiveFile, libzipText(code)));
    return ZipHandle(za);
}

// Writes the archive; zip_close replaces the target only when all went well.
void closeArchive(ZipHandle& za, const QString& archiveFile)
{
    if (zip_close(za.get()) != 0)
        throw EFileError(QStringLiteral("Das Archiv \"%1\" kann nicht geschrieben werden: %2")
                             .arg(archiveFile, archiveText(za.get())));
    // zip_close has already freed the archive, and without the release the deleter would free it a
    // second time. After a failure the archive stays open and owned, which is why its error text
    // can still be read above.
    za.release();
}

// Only the part after the last dot counts, in any letter case: with the default list Foto.JPG and
// daten.tar.gz are stored as they are, while a name without a suffix is compressed.
bool storedSuffix(const QString& name, const QStringList& storeSuffixes)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return !suffix.isEmpty() && storeSuffixes.contains(suffix, Qt::CaseInsensitive);
}

// Only queues the file: libzip reads the content when the archive is closed, so the source must
// stay in place until closeArchive, and read errors appear there. archiveFile is used for the
// error texts alone.
void addOne(zip_t* za, const QString& archiveFile, const QString& sourceFile,
            const QString& entryName, const QByteArray& password,
            const QStringList& storeSuffixes)
{
    if (!QFileInfo(sourceFile).isFile())
        throw EFileError(QStringLiteral("Die Datei \"%1\" kann nicht archiviert werden: sie existiert nicht.")
                             .arg(sourceFile));
    zip_source_t* src = zip_source_file(za, QFile::encodeName(sourceFile).constData(), 0, 0);
    if (!src)
        throw EFileError(QStringLiteral("Die Datei \"%1\" kann nicht archiviert werden: %2")
                             .arg(sourceFile, archiveText(za)));
    const QByteArray name = entryName.toUtf8();
    // On success the archive takes over src; only after a refusal does it have to be freed here.
    // ZIP_FL_OVERWRITE replaces an entry of the same name instead of failing.
    const zip_int64_t index = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(src);
        throw EFileError(QStringLiteral("Die Datei \"%1\" kann nicht in das Archiv \"%2\" aufgenommen werden: %3")
                             .arg(sourceFile, archiveFile, archiveText(za)));
    }
    const auto idx = static_cast<zip_uint64_t>(index);
    const zip_int32_t method = storedSuffix(entryName, storeSuffixes) ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    if (zip_set_file_compression(za, idx, method, 0) != 0)
        throw EFileError(QStringLiteral("Das Archiv \"%1\" kann nicht geschrieben werden: %2")
                             .arg(archiveFile, archiveText(za)));
    // Encryption is set for each entry, and an empty password leaves the entry unencrypted.
    if (!password.isEmpty() && zip_file_set_encryption(za, idx, ZIP_EM_AES_256, password.constData()) != 0)
        throw EFileError(QStringLiteral("Das Archiv \"%1\" kann nicht verschlüsselt werden: %2")
                             .arg(archiveFile, archiveText(za)));
}

// libzip takes only UTF-8 archive comments, while ours are in a single-byte
// code page: the comment is written into the end record directly.
void writeRawComment(const QString& archiveFile, const QByteArray& comment)
{
    // The length field in the end record has two bytes, so 65535 is the longest comment it can
    // describe.
    if (comment.size() > 0xFFFF)
        throw EFileError(QStringLiteral("Der Kommentar des Archivs \"%1\" ist zu lang.").arg(archiveFile));
    QFile file(archiveFile);
    if (!file.open(QIODevice::ReadWrite))
        throw EFileError(QStringLiteral("Das Archiv \"%1\" kann nicht geöffnet werden: %2")
                             .arg(archiveFile, file.errorString()));
    const qint64 size = file.size();
    // The record has 22 fixed bytes and at most 65535 bytes of comment, so it must start within
    // the last 65557 bytes. Shorter files are read from the beginning.
    const qint64 start = qMax<qint64>(0, size - 22 - 0xFFFF);
    file.seek(start);
    const QByteArray tail = file.readAll();
    qint64 record = -1;
    // Searches backwards from the last place where a whole record fits. For a file under 22 bytes
    // the index starts negative, the loop does not run and the archive counts as damaged.
    for (qsizetype i = tail.size() - 22; i >= 0; --i) {
        if (tail[i] == 'P' && tail[i + 1] == 'K' && tail[i + 2] == 5 && tail[i + 3] == 6) {
            // The signature may also occur inside a comment, so a hit counts only if its comment
            // ends exactly with the file: in a tail of 100 bytes, a hit at 70 needs the length 8.
            // The casts keep bytes from 0x80 up from turning negative.
            const int length = static_cast<unsigned char>(tail[i + 20]) | (static_cast<unsigned char>(tail[i + 21]) << 8);
            if (i + 22 + length == tail.size()) {
                record = start + i;
                break;
            }
        }
    }
    if (record < 0)
        throw EFileError(QStringLiteral("Das Archiv \"%1\" ist beschädigt.").arg(archiveFile));
    QByteArray end;
    // Low byte first: a comment of 300 bytes, 0x012C, is written as 2C 01.
    end.append(static_cast<char>(comment.size() & 0xFF));
    end.append(static_cast<char>((comment.size() >> 8) & 0xFF));
    end.append(comment);
    // Offset 20 is the length field, directly followed by the comment. The resize cuts off what
    // remains of a longer earlier comment, and the flush brings out write errors while they can
    // still be reported.
    if (!file.seek(record + 20) || file.write(end) != end.size() || !file.resize(record + 22 + comment.size())
        || !file.flush())
        throw EFileError(QStringLiteral("Das Archiv \"%1\" kann nicht geschrieben werden: %2")
                             .arg(archiveFile, file.errorString()));
}

// A name beside the target, so that the final rename stays on one volume.
QString scratchName(const QString& archiveFile)
{
    // The process id keeps two running programs apart. Two calls for the same target within one
    // process get the same name and must not overlap.
    return archiveFile + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
}

void replaceFile(const QString& scratch, const QString& target)
{
    // std::rename replaces an existing target in one step on POSIX systems, whereas QFile::rename
    // refuses when the target exists.
    if (std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(target).constData()) != 0) {
        // errno has to be read before the remove, which may change it.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(scratch);
        throw EFileError(QStringLiteral("Das Archiv \"%1\" kann nicht geschrieben werden: %2").arg(target, reason));
    }
}

// WrongPassword makes findPassword try its next candidate and makes extractAll give up; Failed
// costs extractAll only the one entry.
enum class ReadStatus { Ok, WrongPassword, Failed };

// The flag is needed because the same CRC and inflate codes mean plain damage in an unencrypted
// entry. In an encrypted one, damage and a wrong password cannot be told apart by these codes.
bool isPasswordError(int code, bool encrypted)
{
    if (code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD)
        return true;
    // Traditional encryption checks only one byte of the key: a wrong key
    // then shows up as garbage, i.e. as a CRC or inflate error.
    return encrypted && (code == ZIP_ER_CRC || code == ZIP_ER_ZLIB || code == ZIP_ER_COMPRESSED_DATA);
}

// Reads one entry to its end, handing every chunk to sink (which may be
// empty). The error text goes to errorText when the status is Failed.
ReadStatus readEntry(zip_t* za, zip_uint64_t index, bool encrypted, const QByteArray& password,
                     const std::function<bool(const char*, qint64)>& sink, QString& errorText)
{
    // An empty password is passed as null, so that an encrypted entry is reported as lacking a
    // password, which also counts as WrongPassword.
    ZipFileHandle zf(zip_fopen_index_encrypted(za, index, 0, password.isEmpty() ? nullptr : password.constData()));
    if (!zf) {
        const int code = zip_error_code_zip(zip_get_error(za));
        if (isPasswordError(code, encrypted))
            return ReadStatus::WrongPassword;
        errorText = archiveText(za);
        return ReadStatus::Failed;
    }
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(zf.get(), buffer, sizeof buffer);
        if (n < 0) {
            const int code = zip_error_code_zip(zip_file_get_error(zf.get()));
            if (isPasswordError(code, encrypted))
                return ReadStatus::WrongPassword;
            errorText = QString::fromUtf8(zip_file_strerror(zf.get()));
            return ReadStatus::Failed;
        }
        if (n == 0)
            break;
        // Without a sink the data is still decoded and checked, which is all a password test
        // needs. A sink that returns false ends the reading.
        if (sink && !sink(buffer, n)) {
            errorText = QStringLiteral("Schreibfehler");
            return ReadStatus::Failed;
        }
    }
    // The CRC is checked when the end is reached; a late failure shows here.
    const int code = zip_fclose(zf.release());
    // zip_fclose returns the error code itself, and the file handle is gone by now, so the text
    // must come from the code.
    if (code != 0) {
        if (isPasswordError(code, encrypted))
            return ReadStatus::WrongPassword;
        errorText = libzipText(code);
        return ReadStatus::Failed;
    }
    return ReadStatus::Ok;
}

// The index is valid only for the archive handle it was listed from. A size that the archive does
// not state stays 0.
struct EntryInfo {
    zip_uint64_t index = 0;
    QString name;
    bool encrypted = false;
    bool directory = false;
    qint64 size = 0;        // declared, uncompressed
    qint64 compressed = 0;  // declared, as stored
};

bool isLinkEntry(zip_t* za, zip_uint64_t index)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) != 0)
        return false;
    // Entries made on Unix carry the file mode in the upper 16 bits: 0xA1FF0000 gives octal
    // 120777, whose type bits 0120000 mean a symbolic link. For other systems these bits have
    // another meaning, hence the test of opsys.
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

QList<EntryInfo> listEntries(zip_t* za, const QString& archiveFile)
{
    QList<EntryInfo> entries;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, index, 0, &st) != 0)
            throw EFileError(QStringLiteral("Das Archiv \"%1\" ist beschädigt: %2").arg(archiveFile, archiveText(za)));
        EntryInfo entry;
        entry.index = index;
        entry.name = QString::fromUtf8(st.name);
        // st.valid tells which fields libzip has filled in; the others carry no information.
        entry.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        entry.directory = entry.name.endsWith(QLatin1Char('/'));
        // An unsigned size above the qint64 range would turn negative and look small in later
        // comparisons, so it is capped.
        if (st.valid & ZIP_STAT_SIZE)
            entry.size = qint64(qMin<zip_uint64_t>(st.size, zip_uint64_t(std::numeric_limits<qint64>::max())));
        if (st.valid & ZIP_STAT_COMP_SIZE)
            entry.compressed = qint64(qMin<zip_uint64_t>(st.comp_size, zip_uint64_t(std::numeric_limits<qint64>::max())));
        entries.append(entry);
    }
    return entries;
}

// The password bytes to try: UTF-8 first, then Latin-1 for older archives
// whose passwords were typed in a single-byte code page.
QList<QByteArray> passwordCandidates(const QString& password)
{
    QList<QByteArray> candidates{password.toUtf8()};
    const QByteArray latin = password.toLatin1();
    // The second candidate must differ and must convert back without loss: "abcd" gives one
    // candidate, "Grün" gives two, and a password with a euro sign gives one, because Latin-1
    // lacks that character.
    if (latin != candidates.first() && QString::fromLatin1(latin) == password)
        candidates.append(latin);
    return candidates;
}

// Finds the password bytes that open the first encrypted entry; nullopt
// when none does.
std::optional<QByteArray> findPassword(zip_t* za, const QList<EntryInfo>& entries, const QString& password)
{
    for (const EntryInfo& entry : entries) {
        if (!entry.encrypted || entry.directory)
            continue;
        for (const QByteArray& candidate : passwordCandidates(password)) {
            QString ignored;
            // Failed also accepts the candidate, since such an error says nothing against the
            // password and will be met again when the entry is extracted. The entry is read to its
            // end because a wrong key may show only in the CRC.
            if (readEntry(za, entry.index, true, candidate, {}, ignored) != ReadStatus::WrongPassword)
                return candidate;
        }
        // The first encrypted file alone decides here. Entries with a different password are
        // noticed later, in extractAll or testPassword.
        return std::nullopt;
    }
    // With no encrypted file any password is accepted, so the result is never nullopt in that
    // case.
    return password.toUtf8();
}

QString bytesText(qint64 bytes)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(bytes) + QStringLiteral(" Bytes");
}

// Refuses, before anything is read, an archive that would not fit or that
// holds a decompression bomb.
void checkDeclaredSizes(const QList<EntryInfo>& entries, const QString& archiveFile, const QString& destDir,
                        qint64 spaceLimit)
{
    qint64 total = 0;
    for (const EntryInfo& entry : entries) {
        // The division drops the remainder: if the limit were 100, a stored size of 100 bytes
        // could declare 10099 but not 10100. A stored size of 0 counts as 1 to avoid dividing by
        // zero.
        if (entry.size > ZipArchive::RatioCheckedSize
            && entry.size / qMax<qint64>(1, entry.compressed) > ZipArchive::MaxCompressionRatio)
            throw EFileError(QStringLiteral("Das Archiv \"%1\" wird nicht entpackt: die Datei \"%2\" würde beim "
                                            "Entpacken auf mehr als das %3-fache wachsen.")
                                 .arg(archiveFile, entry.name)
                                 .arg(ZipArchive::MaxCompressionRatio));
        // Adds without overflow: a sum beyond the range stays at the largest value and so still
        // exceeds the limit.
        total = entry.size > std::numeric_limits<qint64>::max() - total ? std::numeric_limits<qint64>::max()
                                                                        : total + entry.size;
    }
    // A negative limit asks for the space really free. destDir may not exist yet, so the loop
    // climbs to the nearest existing parent; the root is its own parent and ends it.
    if (spaceLimit < 0) {
        QString existing = QFileInfo(destDir).absoluteFilePath();
        while (!QFileInfo::exists(existing) && QFileInfo(existing).path() != existing)
            existing = QFileInfo(existing).path();
        spaceLimit = QStorageInfo(existing).bytesAvailable();
    }
    // bytesAvailable gives -1 for a volume it cannot query, and the space check is then left out.
    if (spaceLimit >= 0 && total > spaceLimit)
        throw EFileError(QStringLiteral("Das Archiv \"%1\" wird nicht entpackt: es braucht %2, frei sind nur %3.")
                             .arg(archiveFile, bytesText(total), bytesText(spaceLimit)));
}

bool insideFolder(const QString& canonicalRoot, const QString& path)
{
    // Resolves links on the way and is empty for a path that does not exist, so the folder must
    // have been created before this is called.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The added slash matters: /a/out2 begins with /a/out but does not lie inside it.
    return !canonical.isEmpty()
        && (canonical == canonicalRoot || canonical.startsWith(canonicalRoot + QLatin1Char('/')));
}

} // namespace

const QStringList& ZipArchive::defaultStoreSuffixes()
{
    // Formats that are mostly compressed already, where deflating again costs time and gains
    // little.
    static const QStringList suffixes{
        QStringLiteral("gif"), QStringLiteral("png"), QStringLiteral("z"), QStringLiteral("zip"),
        QStringLiteral("zoo"), QStringLiteral("arc"), QStringLiteral("lzh"), QStringLiteral("arj"),
        QStringLiteral("taz"), QStringLiteral("tgz"), QStringLiteral("lha"), QStringLiteral("rar"),
        QStringLiteral("ace"), QStringLiteral("cab"), QStringLiteral("gz"), QStringLiteral("gzip"),
        QStringLiteral("jar"), QStringLiteral("exe"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("7z"), QStringLiteral("mp3"), QStringLiteral("wmv"), QStringLiteral("wma"),
        QStringLiteral("dvr"), QStringLiteral("avi")};
    return suffixes;
}

// fileErrors selects the behaviour for unreadable files: with null the first one throws before
// anything is written, otherwise each is appended there and the rest are archived. The return
// value counts the stored files only. Folders are not entries of their own, so an empty one leaves
// no trace.
int ZipArchive::createFromFolder(const QString& archiveFile, const QString& sourceDir,
                                 const QByteArray& comment, const QString& password,
                                 const QStringList& storeSuffixes, QStringList* fileErrors)
{
    const QDir root(sourceDir);
    if (!root.exists())
        throw EFileError(QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(sourceDir));
    QStringList names;
    QStringList unreadable;
    // System: a link whose target is gone is listed too, and reported
    QDirIterator it(root.absolutePath(), QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isSymLink() && !fi.exists()) {
            unreadable.append(root.relativeFilePath(it.filePath()));
            continue;
        }
        if (!fi.isFile())
            continue; // sockets, pipes, devices
        // Opening each file now singles out the unreadable ones; otherwise libzip would meet them
        // only on closing, and the whole archive would fail.
        QFile probe(fi.filePath());
        if (!probe.open(QIODevice::ReadOnly)) {
            unreadable.append(root.relativeFilePath(it.filePath()));
            continue;
        }
        names.append(root.relativeFilePath(it.filePath()));
    }
    // The iterator promises no order; sorting makes entries and messages come out the same on each
    // run.
    names.sort();
    unreadable.sort();
    for (const QString& name : unreadable) {
        const QString text =
            QStringLiteral("Die Datei \"%1\" kann nicht archiviert werden: sie kann nicht gelesen werden.")
                .arg(root.filePath(name));
        if (!fileErrors)
            throw EFileError(text);
        fileErrors->append(text);
    }

    // Written beside the target and moved over it only when complete.
    const QString scratch = scratchName(archiveFile);
    QFile::remove(scratch);
    try {
        ZipHandle za = openArchive(scratch, ZIP_CREATE | ZIP_TRUNCATE);
        const QByteArray pw = password.toUtf8();
        for (const QString& name : names)
            addOne(za.get(), archiveFile, root.filePath(name), name, pw, storeSuffixes);
        if (names.isEmpty()) {
            // libzip writes no file for an empty archive.
            QFile empty(scratch);
            // Four signature bytes and 18 zeros make the 22-byte end record of an archive without
            // entries. The QFile goes out of scope before writeRawComment opens the path again, so
            // the bytes are on disk by then.
            if (!empty.open(QIODevice::WriteOnly) || empty.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')) != 22)
                throw EFileError(QStringLiteral("Das Archiv \"%1\" kann nicht geschrieben werden: %2")
                                     .arg(archiveFile, empty.errorString()));
        } else {
            closeArchive(za, archiveFile);
        }
        // Must follow the closing, because the end record exists only in a finished archive.
        writeRawComment(scratch, comment);
    } catch (...) {
        QFile::remove(scratch);
        throw;
    }
    // Stands outside the try block because replaceFile removes the scratch file itself when the
    // rename fails.
    replaceFile(scratch, archiveFile);
    return static_cast<int>(names.size());
}

void ZipArchive::addFile(const QString& archiveFile, const QString& sourceFile,
                         const QString& entryName, const QString& password,
                         const QStringList& storeSuffixes)
{
    // A trailing slash marks a folder and passes isSafeEntryName, so it has to be refused
    // separately for a file.
    if (!isSafeEntryName(entryName) || entryName.endsWith(QLatin1Char('/')))
        throw EFileError(QStringLiteral("Der Name \"%1\" ist im Archiv nicht zulässig.").arg(entryName));
    // Changes the archive in place, without a scratch file of its own, and creates it when it is
    // missing.
    ZipHandle za = openArchive(archiveFile, ZIP_CREATE);
    addOne(za.get(), archiveFile, sourceFile, entryName, password.toUtf8(), storeSuffixes);
    closeArchive(za, archiveFile);
}

void ZipArchive::setComment(const QString& archiveFile, const QByteArray& comment)
{
    // The patching is done on a copy, so a failure halfway leaves the old archive with its old
    // comment.
    const QString scratch = scratchName(archiveFile);
    QFile::remove(scratch);
    if (!QFile::copy(archiveFile, scratch))
        throw EFileError(QStringLiteral("Das Archiv \"%1\" kann nicht geöffnet werden.").arg(archiveFile));
    try {
        // Called only for its exception: writeRawComment looks for nothing more than an end
        // record.
        ZipArchive::comment(scratch); // must be an archive
        writeRawComment(scratch, comment);
    } catch (...) {
        QFile::remove(scratch);
        throw;
    }
    replaceFile(scratch, archiveFile);
}

QByteArray ZipArchive::comment(const QString& archiveFile)
{
    ZipHandle za = openArchive(archiveFile, ZIP_RDONLY);
    int length = 0;
    // ZIP_FL_ENC_RAW hands out the bytes unconverted, leaving the code page to the caller. They
    // belong to za and are copied before it closes.
    const char* text = zip_get_archive_comment(za.get(), &length, ZIP_FL_ENC_RAW);
    return text && length > 0 ? QByteArray(text, length) : QByteArray();
}

int ZipArchive::entryCount(const QString& archiveFile)
{
    ZipHandle za = openArchive(archiveFile, ZIP_RDONLY);
    return static_cast<int>(zip_get_num_entries(za.get(), 0));
}

QStringList ZipArchive::entryNames(const QString& archiveFile)
{
    ZipHandle za = openArchive(archiveFile, ZIP_RDONLY);
    QStringList names;
    for (const EntryInfo& entry : listEntries(za.get(), archiveFile))
        names.append(entry.name);
    return names;
}

bool ZipArchive::isEncrypted(const QString& archiveFile)
{
    ZipHandle za = openArchive(archiveFile, ZIP_RDONLY);
    for (const EntryInfo& entry : listEntries(za.get(), archiveFile))
        if (entry.encrypted)
            return true;
    return false;
}

bool ZipArchive::isSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c == QLatin1Char(':'))
            return false; // drives, alternate streams, control characters
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // One trailing slash is allowed for folders such as sub/. For sub// an empty part remains and
    // the name is refused, as are a/../b and, through the replaced backslash, a\..\b; a..b is
    // accepted.
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

ZipExtractResult ZipArchive::extractAll(const QString& archiveFile, const QString& destDir,
                                        const QString& password, qint64 spaceLimit)
{
    ZipHandle za = openArchive(archiveFile, ZIP_RDONLY);
    const QList<EntryInfo> entries = listEntries(za.get(), archiveFile);
    // All entries are examined before the first write, so one refused name or link leaves the
    // destination untouched.
    for (const EntryInfo& entry : entries) {
        if (!isSafeEntryName(entry.name))
            throw EFileError(QStringLiteral("Das Archiv \"%1\" enthält den unzulässigen Namen \"%2\".")
                                 .arg(archiveFile, entry.name));
        if (isLinkEntry(za.get(), entry.index))
            throw EFileError(QStringLiteral("Das Archiv \"%1\" enthält die Verknüpfung \"%2\".")
                                 .arg(archiveFile, entry.name));
    }
    checkDeclaredSizes(entries, archiveFile, destDir, spaceLimit);
    const std::optional<QByteArray> pw = findPassword(za.get(), entries, password);
    if (!pw)
        throw EZipWrongPassword(QStringLiteral("Das Passwort für das Archiv \"%1\" ist falsch.").arg(archiveFile));

    if (!QDir().mkpath(destDir))
        throw EFileError(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(destDir));
    // Taken after mkpath, because the canonical path of a missing folder is empty.
    const QString root = QFileInfo(destDir).canonicalFilePath();
    const QDir dest(root);

    ZipExtractResult result;
    // Folders count here and in extracted alike, so the two numbers are equal when nothing went
    // wrong.
    result.entries = static_cast<int>(entries.size());
    for (const EntryInfo& entry : entries) {
        QString relative = entry.name;
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString target = dest.filePath(relative);
        const QString folder = entry.directory ? target : QFileInfo(target).path();
        // A link already in the destination must not lead the write outside.
        if (!dest.mkpath(folder) || !insideFolder(root, folder)) {
            result.messages.append(QStringLiteral("%1: Ordner kann nicht angelegt werden").arg(entry.name));
            continue;
        }
        if (entry.directory) {
            ++result.extracted;
            continue;
        }
        const QFileInfo targetInfo(target);
        // Removing a link makes the open below create a new file instead of writing through to the
        // link's target. A real folder is not removed by this and ends as an open error.
        if (targetInfo.isSymLink() || targetInfo.isDir())
            QFile::remove(target);
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            result.messages.append(QStringLiteral("%1: %2").arg(entry.name, out.errorString()));
            continue;
        }
        QString errorText;
        qint64 written = 0;
        bool grew = false;
        // an entry may not grow past the size it declares
        const auto sink = [&](const char* data, qint64 n) {
            // Counted before writing: with a declared size of 10 and two chunks of 8, the second
            // brings the total to 16 and is refused unwritten.
            written += n;
            grew = written > entry.size;
            return !grew && out.write(data, n) == n;
        };
        const ReadStatus status = readEntry(za.get(), entry.index, entry.encrypted, *pw, sink, errorText);
        out.close();
        // Must come before the status checks: the refused chunk makes readEntry return Failed with
        // a text about a write error, which would name the wrong cause.
        if (grew) {
            out.remove();
            result.messages.append(QStringLiteral("%1: die Datei ist größer als angegeben (%2 Bytes); sie wurde nicht "
                                                  "entpackt")
                                       .arg(entry.name)
                                       .arg(entry.size));
            continue;
        }
        // Reached when a later entry does not fit the password found with the first. Files
        // extracted before it stay in place.
        if (status == ReadStatus::WrongPassword) {
            out.remove();
            throw EZipWrongPassword(QStringLiteral("Das Passwort für das Archiv \"%1\" ist falsch.").arg(archiveFile));
        }
        if (status == ReadStatus::Failed) {
            out.remove();
            result.messages.append(QStringLiteral("%1: %2").arg(entry.name, errorText));
            continue;
        }
        ++result.extracted;
    }
    return result;
}

bool ZipArchive::testPassword(const QString& archiveFile, const QString& password)
{
    ZipHandle za = openArchive(archiveFile, ZIP_RDONLY);
    const QList<EntryInfo> entries = listEntries(za.get(), archiveFile);
    const std::optional<QByteArray> pw = findPassword(za.get(), entries, password);
    if (!pw)
        return false;
    // findPassword tried only the first encrypted file, so all of them are read here. Other read
    // errors do not count against the password, and an archive without encrypted files accepts
    // any.
    for (const EntryInfo& entry : entries) {
        if (!entry.encrypted || entry.directory)
            continue;
        QString ignored;
        if (readEntry(za.get(), entry.index, true, *pw, {}, ignored) == ReadStatus::WrongPassword)
            return false;
    }
    return true;
}

} // namespace orvik
