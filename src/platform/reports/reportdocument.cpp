/*
 * Keeps a template's pages, pictures and variables and moves them between memory, XML and files.
 * Both load methods end in loadFromData(), which parses into a temporary document and copies it
 * over through assign() only when the reader succeeded. Pages are owned here; the find methods and
 * allObjects() hand out plain pointers that clear(), assign() and a successful load make invalid.
 */
#include "reportdocument.h"

#include "platform/reports/reportxml.h"
#include "platform/util/fileerrortext.h"

#include <QFile>
#include <QSaveFile>

namespace orvik {

const QImage& ReportPicture::image() const
{
    // One attempt only: m_decoded is set even if the bytes cannot be decoded, and later calls then
    // return the same null image. With an empty format Qt detects the type from the data.
    if (!m_decoded) {
        m_image.loadFromData(data, format.isEmpty() ? nullptr : format.toLatin1().constData());
        m_decoded = true;
    }
    return m_image;
}

ReportDocument::ReportDocument() = default;

ReportObject* ReportDocument::addPage(std::unique_ptr<ReportObject> page)
{
    m_pages.push_back(std::move(page));
    return m_pages.back().get();
}

ReportObject* ReportDocument::findPage(const QString& n) const
{
    for (const auto& p : m_pages)
        if (p->name.compare(n, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

void ReportDocument::clear()
{
    m_pages.clear();
    pictures.clear();
    variables.clear();
    name.clear();
    title.clear();
}

void ReportDocument::assign(const ReportDocument& other)
{
    // Without this check clear() would empty the source before it is copied.
    if (&other == this)
        return;
    clear();
    name = other.name;
    title = other.title;
    variables = other.variables;
    for (const ReportPicture& p : other.pictures) {
        // Only bytes and format are copied, so the copy decodes its image itself on first use.
        ReportPicture c;
        c.data = p.data;
        c.format = p.format;
        pictures.push_back(std::move(c));
    }
    for (const auto& p : other.m_pages)
        m_pages.push_back(p->cloneDeep());
}

std::vector<ReportObject*> ReportDocument::allObjects() const
{
    std::vector<ReportObject*> out;
    for (const auto& p : m_pages) {
        out.push_back(p.get());
        p->descendants(out);
    }
    return out;
}

ReportObject* ReportDocument::findObject(const QString& n) const
{
    if (n.isEmpty())
        return nullptr;
    for (ReportObject* o : allObjects())
        if (o->name.compare(n, Qt::CaseInsensitive) == 0)
            return o;
    return nullptr;
}

QString ReportDocument::uniqueName(const QString& base) const
{
    QString stem = base;
    // Trailing digits go first: Memo12 becomes Memo and the search starts at Memo1. A base made of
    // digits only falls back to Objekt.
    while (!stem.isEmpty() && stem.back().isDigit())
        stem.chop(1);
    if (stem.isEmpty())
        stem = QStringLiteral("Objekt");
    for (int i = 1;; ++i) {
        const QString n = stem + QString::number(i);
        if (!findObject(n))
            return n;
    }
}

bool ReportDocument::loadFromFile(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Die Datei %1 kann nicht geöffnet werden: %2").arg(path, FileErrorText::german(f));
        return false;
    }
    if (loadFromData(f.readAll(), error))
        return true;
    if (error)
        *error = QStringLiteral("Die Berichtsvorlage %1 kann nicht gelesen werden: %2").arg(path, *error);
    return false;
}

bool ReportDocument::loadFromData(const QByteArray& data, QString* error)
{
    ReportDocument tmp;
    if (!ReportXml::read(data, tmp, error))
        return false;
    assign(tmp);
    return true;
}

QByteArray ReportDocument::saveToData() const { return ReportXml::write(*this); }

bool ReportDocument::saveToFile(const QString& path, QString* error) const
{
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure keeps
    // the old file.
    if (!f.open(QIODevice::WriteOnly) || f.write(saveToData()) < 0 || !f.commit()) {
        if (error)
            *error = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(path, FileErrorText::german(f));
        return false;
    }
    return true;
}

} // namespace orvik
