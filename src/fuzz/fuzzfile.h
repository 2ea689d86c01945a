#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A scratch folder for fuzz targets whose parser reads a file.
class FuzzFile {
public:
    // Writes the input into the folder's one file and returns its name.
    QString write(const uint8_t* data, size_t size)
    {
        QFile f(file());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(reinterpret_cast<const char*>(data), qsizetype(size));
        return file();
    }
    QString file() const { return m_dir.filePath(QStringLiteral("eingabe")); }
    // An empty folder beside the file, for what a parser writes.
    QString emptyFolder()
    {
        const QString out = m_dir.filePath(QStringLiteral("ausgabe"));
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        return out;
    }

private:
    QTemporaryDir m_dir;
};
