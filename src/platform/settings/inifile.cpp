#include "platform/settings/inifile.h"

#include "platform/crypto/ansicodepage.h"
#include "platform/settings/settingserror.h"
#include "platform/util/privatefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace orvik {

namespace {

QString unquote(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
        v = v.mid(1, v.size() - 2);
    return v;
}

bool parseInteger(const QString& text, int& out)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    if (t.isEmpty())
        return false;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, base);
    const qlonglong signedValue = negative ? -v : v;
    if (!ok || signedValue < INT_MIN || signedValue > INT_MAX)
        return false;
    out = static_cast<int>(signedValue);
    return true;
}

QDate parseDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* form : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "dd/MM/yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(form));
        if (d.isValid())
            return d;
    }
    return {};
}

QDateTime parseDateTime(const QString& text)
{
    const QString t = text.trimmed();
    const int blank = t.indexOf(u' ');
    const QDate date = parseDate(blank < 0 ? t : t.left(blank));
    if (!date.isValid())
        return {};
    if (blank < 0)
        return QDateTime(date, QTime(0, 0));
    const QString timeText = t.mid(blank + 1).trimmed();
    for (const char* form : {"hh:mm:ss", "h:mm:ss", "hh:mm", "h:mm"}) {
        const QTime time = QTime::fromString(timeText, QString::fromLatin1(form));
        if (time.isValid())
            return QDateTime(date, time);
    }
    return {};
}

} // namespace

QString ResolveFileName(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir dir = info.dir();
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return path;
}

TIniFile::TIniFile(const QString& fileName) : m_fileName(fileName)
{
    m_sections.append(Section{QString(), false, {}});
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray raw = f.readAll();
    if (raw.contains("\r\n"))
        m_lineEnd = QStringLiteral("\r\n");
    QString text;
    if (raw.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(raw.mid(3));
    } else {
        auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder.decode(raw);
        if (decoder.hasError()) {
            text = FromAnsi(raw);
            m_ansi = true;
        }
    }
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (i == lines.size() - 1 && line.isEmpty())
            break;
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            m_sections.append(Section{trimmed.mid(1, trimmed.size() - 2).trimmed(), true, {}});
            continue;
        }
        const int eq = line.indexOf(u'=');
        if (eq > 0 && !trimmed.startsWith(u';') && !line.left(eq).trimmed().isEmpty())
            m_sections.last().lines.append(Line{line.left(eq).trimmed(), line.mid(eq + 1)});
        else
            m_sections.last().lines.append(Line{QString(), line});
    }
}

const TIniFile::Section* TIniFile::findSection(const QString& name) const
{
    for (const Section& s : m_sections)
        if (s.header && s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const TIniFile::Line* TIniFile::findLine(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    if (!s)
        return nullptr;
    for (const Line& l : s->lines)
        if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

bool TIniFile::SectionExists(const QString& section) const
{
    return findSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    return findLine(section, key) != nullptr;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    if (const Section* s = findSection(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty())
                keys.append(l.key);
    return keys;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const Line* l = findLine(section, key);
    return l ? unquote(l->value) : def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    int v = def;
    return parseInteger(ReadString(section, key, QString()), v) ? v : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    const QString text = ReadString(section, key, QString());
    if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    int v = 0;
    return parseInteger(text, v) ? v != 0 : def;
}

QDate TIniFile::ReadDate(const QString& section, const QString& key, const QDate& def) const
{
    const QDate d = parseDate(ReadString(section, key, QString()));
    return d.isValid() ? d : def;
}

QDateTime TIniFile::ReadDateTime(const QString& section, const QString& key, const QDateTime& def) const
{
    const QDateTime d = parseDateTime(ReadString(section, key, QString()));
    return d.isValid() ? d : def;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // the first of sections of the same name, the one that is read
    Section* target = nullptr;
    for (Section& s : m_sections) {
        if (s.header && s.name.compare(section, Qt::CaseInsensitive) == 0) {
            target = &s;
            break;
        }
    }
    if (!target) {
        m_sections.append(Section{section, true, {}});
        target = &m_sections.last();
    }
    for (Line& l : target->lines) {
        if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0) {
            if (unquote(l.value) != value) {
                l.value = value;
                m_modified = true;
            }
            return;
        }
    }
    // New keys go after the section's last key, before trailing blank lines.
    qsizetype at = target->lines.size();
    while (at > 0 && target->lines[at - 1].key.isEmpty() && target->lines[at - 1].value.trimmed().isEmpty())
        --at;
    target->lines.insert(at, Line{key, value});
    m_modified = true;
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteDate(const QString& section, const QString& key, const QDate& value)
{
    WriteString(section, key, FormatDate(value));
}

void TIniFile::WriteDateTime(const QString& section, const QString& key, const QDateTime& value)
{
    WriteString(section, key, FormatDateTime(value));
}

void TIniFile::DeleteKey(const QString& section, const QString& key)
{
    for (Section& s : m_sections) {
        if (!s.header || s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (qsizetype i = 0; i < s.lines.size(); ++i) {
            if (!s.lines[i].key.isEmpty() && s.lines[i].key.compare(key, Qt::CaseInsensitive) == 0) {
                s.lines.removeAt(i);
                m_modified = true;
                return;
            }
        }
    }
}

void TIniFile::EraseSection(const QString& section)
{
    for (qsizetype i = m_sections.size() - 1; i >= 0; --i) {
        if (m_sections[i].header && m_sections[i].name.compare(section, Qt::CaseInsensitive) == 0) {
            m_sections.removeAt(i);
            m_modified = true;
        }
    }
}

QString TIniFile::FormatDate(const QDate& date)
{
    return (date.isValid() ? date : ZeroDateTime().date()).toString(QStringLiteral("dd.MM.yyyy"));
}

QString TIniFile::FormatDateTime(const QDateTime& dateTime)
{
    const QDateTime v = dateTime.isValid() ? dateTime : ZeroDateTime();
    if (v.time() == QTime(0, 0))
        return v.toString(QStringLiteral("dd.MM.yyyy"));
    return v.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QDateTime TIniFile::ZeroDateTime()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

void TIniFile::UpdateFile()
{
    if (!m_modified)
        return;
    QString text;
    for (const Section& s : m_sections) {
        if (s.header)
            text += u'[' + s.name + u']' + m_lineEnd;
        for (const Line& l : s.lines)
            text += (l.key.isEmpty() ? l.value : l.key + u'=' + l.value) + m_lineEnd;
    }
    const QString folder = QFileInfo(m_fileName).absolutePath();
    if (!QDir().mkpath(folder))
        throw ESettingsError(QStringLiteral("Das Verzeichnis \"%1\" konnte nicht erstellt werden.").arg(folder));
    // The program's ini files hold passwords: only the owner may read them.
    bool created = false;
    if (!PrivateFile::prepare(m_fileName, &created))
        throw ESettingsError(QStringLiteral("Die Datei \"%1\" kann nicht geschützt werden.").arg(m_fileName));
    QSaveFile f(m_fileName);
    // Text that the ANSI code page cannot hold turns the file into UTF-8.
    const bool ansi = m_ansi && FromAnsi(ToAnsi(text)) == text;
    const QByteArray bytes = ansi ? ToAnsi(text) : text.toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (created)
            QFile::remove(m_fileName);
        throw ESettingsError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                                 .arg(m_fileName, f.errorString()));
    }
    m_modified = false;
}

} // namespace orvik
