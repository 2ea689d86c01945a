#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvik {

// A Windows-style ini file held in memory: section and key names without
// regard to case, other sections, keys and comments kept as they are.
// Unreadable numbers and dates give the caller's default. UpdateFile writes
// only when a value really changed; the file keeps its encoding (ANSI files
// stay ANSI, new files are UTF-8) and its line ends, and is written with
// mode 600. Of sections of the same name the first is read and written.
class TIniFile {
public:
    explicit TIniFile(const QString& fileName);

    QString FileName() const { return m_fileName; }
    bool Modified() const { return m_modified; }

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSection(const QString& section) const;

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    QDate ReadDate(const QString& section, const QString& key, const QDate& def) const;
    QDateTime ReadDateTime(const QString& section, const QString& key, const QDateTime& def) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteDate(const QString& section, const QString& key, const QDate& value);
    void WriteDateTime(const QString& section, const QString& key, const QDateTime& value);
    void DeleteKey(const QString& section, const QString& key);
    // Removes every section of that name with its keys.
    void EraseSection(const QString& section);

    // Writes the file when modified; raises ESettingsError.
    void UpdateFile();

    static QString FormatDate(const QDate& date);
    static QString FormatDateTime(const QDateTime& dateTime);
    // The zero of the date-time type: 30 December 1899, midnight.
    static QDateTime ZeroDateTime();

private:
    struct Line {
        QString key;   // empty for comments and blank lines
        QString value; // or the raw text of a comment line
    };
    struct Section {
        QString name;  // empty for lines before the first section
        bool header = true;
        QList<Line> lines;
    };
    const Section* findSection(const QString& name) const;
    const Line* findLine(const QString& section, const QString& key) const;

    QString m_fileName;
    QList<Section> m_sections;
    bool m_modified = false;
    bool m_ansi = false;
    QString m_lineEnd = QStringLiteral("\n");
};

// The path itself when it exists, else an existing entry of its folder whose
// name matches without regard to case (as Windows finds files), else the
// path unchanged.
QString ResolveFileName(const QString& path);

} // namespace orvik
