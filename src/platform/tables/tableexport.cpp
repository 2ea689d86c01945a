/*
 * Exports the rows of a dataset to a text, dBase or Paradox file. Execute() opens the source if
 * necessary, collects the columns of the datasets involved and hands them to the write method for
 * the chosen kind. That method makes the column names unique, sets up its output and walks the
 * source once, writing one record per row. The walk moves only the source; the other datasets are
 * read at the row they stand on at that moment.
 */
#include "platform/tables/tableexport.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/tables/codepage.h"
#include "platform/tables/dbftablewriter.h"
#include "platform/tables/paradoxtablewriter.h"
#include "platform/util/privatefile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <functional>
#include <optional>

namespace orvik {

namespace {

bool vorhanden(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

// Gives each name a form not yet in the result, ignoring case: basis first, then variante with
// rising numbers from erstes. Variants start from the original name, so digits do not pile up.
// With appended numbers from 1, "Ort", "ort", "ORT" become "Ort", "ort1", "ORT2".
QStringList eindeutig(const QStringList& names, const std::function<QString(const QString&)>& basis,
                      const std::function<QString(const QString&, int)>& variante, int erstes)
{
    QStringList out;
    for (const QString& n : names) {
        QString name = basis(n);
        for (int j = erstes; vorhanden(out, name); ++j)
            name = variante(n, j);
        out << name;
    }
    return out;
}

const Codepage& codepageOf(TableLanguages lang)
{
    switch (lang) {
    case tldBase437: case tlParadox437: return Codepage::cp437();
    case tldBase850: case tlParadox850: return Codepage::cp850();
    default: return Codepage::windows1252();
    }
}

// The dBase column of a field; none for kinds a dBase table cannot hold.
std::optional<DbfTableWriter::Column> dbaseColumn(const ExportColumn& c)
{
    // Integer widths leave room for the sign: -32768 takes 6 characters, -2147483648 takes 11 and
    // the smallest 64-bit integer 20. Times become text of 20, enough for the 19 characters of
    // "dd.MM.yyyy hh:mm:ss".
    switch (c.type) {
    case QMetaType::QString:
        return c.isMemo() ? DbfTableWriter::Column{c.name, 'M', 10} : DbfTableWriter::Column{c.name, 'C', c.size};
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return DbfTableWriter::Column{c.name, 'N', 6};
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Long: case QMetaType::ULong:
        return DbfTableWriter::Column{c.name, 'N', 11};
    case QMetaType::LongLong: case QMetaType::ULongLong: return DbfTableWriter::Column{c.name, 'N', 20};
    case QMetaType::Bool: return DbfTableWriter::Column{c.name, 'L', 1};
    case QMetaType::QDate: return DbfTableWriter::Column{c.name, 'D', 8};
    case QMetaType::Double: case QMetaType::Float: return DbfTableWriter::Column{c.name, 'N', 20, 4};
    case QMetaType::QTime: case QMetaType::QDateTime: return DbfTableWriter::Column{c.name, 'C', 20};
    default: return std::nullopt;
    }
}

// Reads Source from its first row to its end and restores its position
// or its closed state afterwards, also on failure.
class Durchlauf {
public:
    explicit Durchlauf(Dataset& d) : m_d(d), m_offen(d.isActive())
    {
        // Opened before the controls are disabled: if open() throws, the destructor does not run,
        // and no disableControls() is left unmatched.
        if (!m_offen)
            m_d.open();
        m_marke = m_d.bookmark();
        m_d.disableControls();
    }
    ~Durchlauf()
    {
        // The bookmark matters only for a dataset that was open before; one opened here is simply
        // closed again.
        if (!m_offen) {
            m_d.close();
        } else if (m_marke && m_d.bookmarkValid(m_marke)) {
            m_d.gotoBookmark(m_marke);
        }
        m_d.enableControls();
    }
    // Starts at the first row whatever the current position is; an exception from f ends the loop,
    // and the destructor still restores the dataset.
    template <typename F>
    void jedeZeile(F&& f)
    {
        for (m_d.first(); !m_d.eof(); m_d.next())
            f();
    }

private:
    Dataset& m_d;
    bool m_offen;
    Bookmark m_marke = 0;
};

// The values of a row; dBase text columns of times take the display text.
QVariantList werte(const std::vector<Field*>& felder, bool zeitAlsText)
{
    QVariantList v;
    for (Field* f : felder) {
        const bool zeit = zeitAlsText && (f->type() == QMetaType::QTime || f->type() == QMetaType::QDateTime);
        // A dataset without rows contributes an invalid QVariant, which keeps the values aligned
        // with the columns.
        v << (f->dataset().isEmpty() ? QVariant() : zeit ? QVariant(TTableExport::DisplayText(*f)) : f->value());
    }
    return v;
}

} // namespace

TTableExport::TTableExport(QObject* owner) : QObject(owner) {}

QString TTableExport::DisplayText(const Field& f)
{
    // A field's own event or format wins even for a null value, as this test precedes the null
    // check.
    if (f.onGetText || !f.displayFormat().isEmpty())
        return f.displayText();
    const QVariant v = f.value();
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale l;
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        // Fifteen significant digits hide binary rounding: the sum of 0.1 and 0.2 appears as 0.3,
        // with the decimal sign of the default locale.
        return l.toString(v.toDouble(), 'g', 15);
    }
    default: return f.displayText();
    }
}

QString TTableExport::TargetFile(const QString& name, TableKinds kind)
{
    // An unknown suffix counts too: "preise.alt" stays as it is, while "preise" becomes
    // "preise.db" for Paradox.
    if (!QFileInfo(name).suffix().isEmpty())
        return name;
    switch (kind) {
    case tkText: return name + QStringLiteral(".txt");
    case tkParadox: return name + QStringLiteral(".db");
    default: return name + QStringLiteral(".dbf");
    }
}

QStringList TTableExport::TextNames(const QStringList& names)
{
    return eindeutig(names, [](const QString& n) { return n; },
                     [](const QString& n, int j) { return n + QString::number(j); }, 1);
}

QStringList TTableExport::DbaseNames(const QStringList& names)
{
    // The digits replace the tail instead of extending the name past 10 characters: "Bezeichnung"
    // twice gives "Bezeichnun" and "Bezeichnu1".
    return eindeutig(names, [](const QString& n) { return n.left(10); },
                     [](const QString& n, int j) {
                         const QString digits = QString::number(j);
                         return n.left(10 - int(digits.size())) + digits;
                     },
                     1);
}

QStringList TTableExport::ParadoxNames(const QStringList& names)
{
    // Numbering starts at 0 here, so a second "Ort" becomes "Ort0".
    return eindeutig(names, [](const QString& n) { return n; },
                     [](const QString& n, int j) { return n + QString::number(j); }, 0);
}

std::vector<TTableExport::Spalte> TTableExport::spalten(const QList<Dataset*>& weitere) const
{
    std::vector<Spalte> s;
    auto add = [&s](Dataset* d) {
        for (int i = 0; i < d->fieldCount(); ++i) {
            Field& f = d->field(i);
            s.push_back({&f, {f.name(), f.type(), f.size()}});
        }
    };
    add(Source.data());
    // Null entries, closed datasets and a repeated source are skipped; the source's own columns
    // come first.
    for (Dataset* d : weitere)
        if (d && d != Source.data() && d->isActive())
            add(d);
    return s;
}

void TTableExport::Execute(const QList<Dataset*>& weitere)
{
    if (!Source)
        throw Exception(QStringLiteral("Es wurde keine Quelltabelle angegeben"));
    // Opens a closed source before its fields are collected and keeps it open for the whole
    // export. The walk inside the write method then finds it open and leaves it open.
    Durchlauf lauf(*Source);
    std::vector<Spalte> s = spalten(weitere);
    const QString file = TargetFile(DestTableName, ExportType);
    switch (ExportType) {
    case tkText: writeText(file, s); break;
    case tkParadox: writeParadox(file, s); break;
    default: writeDbase(file, s); break;
    }
}

void TTableExport::writeText(const QString& file, std::vector<Spalte>& s)
{
    QStringList names;
    for (const Spalte& sp : s)
        names << sp.column.name;
    const Codepage& ansi = Codepage::windows1252();
    const bool ascii = ExportLang == tlTextAscii;
    try {
    PrivateFile::saveVia(file, [&](const QString& temporaer) {
        QFile out(temporaer);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw TableWriteError(QStringLiteral("Die Datei %1 kann nicht erstellt werden. %2").arg(file, out.errorString()));
        auto zeile = [&](const QString& text) {
            const QByteArray bytes = ansi.encode(ascii ? AnsiToOemUmlauts(text) : text) + "\r\n";
            if (out.write(bytes) != bytes.size())
                throw TableWriteError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden. %2").arg(file, out.errorString()));
        };
        zeile(TextNames(names).join(u';'));
        Durchlauf(*Source).jedeZeile([&] {
            QStringList v;
            for (const Spalte& sp : s) {
                const Field& f = *sp.field;
                QString t = f.dataset().isEmpty() ? QString() : DisplayText(f);
                if (sp.column.type == QMetaType::QString) {
                    // A line break inside a memo would split the record; CR LF becomes two spaces.
                    if (sp.column.isMemo())
                        t.replace(u'\r', u' ').replace(u'\n', u' ');
                    // An empty text field still appears as a pair of quotes, whereas a null number
                    // leaves nothing between the semicolons.
                    t = u'"' + t + u'"';   // quotes inside as they are
                }
                v << t;
            }
            zeile(v.join(u';'));
        });
        // Buffered data may fail only when it is really written out, so the flush is checked as
        // well.
        if (!out.flush())
            throw TableWriteError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden. %2").arg(file, out.errorString()));
    });
    } catch (const TableWriteError&) {
        throw;
    } catch (const Exception& e) {
        // Other exceptions, whether from saving or from reading the source, become a
        // TableWriteError with the same message.
        throw TableWriteError(e.message());
    }
}

void TTableExport::writeDbase(const QString& file, std::vector<Spalte>& s)
{
    std::vector<DbfTableWriter::Column> columns;
    std::vector<Field*> felder;
    QStringList names;
    // A kind without a dBase column, such as a byte array, drops out of all three lists together,
    // so that an index means the same field in each.
    for (const Spalte& sp : s)
        if (auto c = dbaseColumn(sp.column)) {
            columns.push_back(*c);
            felder.push_back(sp.field);
            names << sp.column.name;
        }
    const QStringList unique = DbaseNames(names);
    for (int i = 0; i < int(columns.size()); ++i)
        columns[size_t(i)].name = unique[i];
    // Relies on the order of TableLanguages: values after tldBase850 fall back to tlWEuropeAnsi,
    // for which 0 is passed to languageDriver().
    const TableLanguages lang = ExportLang <= tldBase850 ? ExportLang : tlWEuropeAnsi;
    DbfTableWriter w(file, columns, codepageOf(lang), DbfTableWriter::languageDriver(int(lang) - int(tlWEuropeAnsi)));
    Durchlauf(*Source).jedeZeile([&] { w.append(werte(felder, true)); });
    w.finish();
}

void TTableExport::writeParadox(const QString& file, std::vector<Spalte>& s)
{
    std::vector<ExportColumn> columns;
    std::vector<Field*> felder;
    QStringList names;
    for (const Spalte& sp : s) {
        columns.push_back(sp.column);
        felder.push_back(sp.field);
        names << sp.column.name;
    }
    const QStringList unique = ParadoxNames(names);
    for (int i = 0; i < int(columns.size()); ++i)
        columns[size_t(i)].name = unique[i];
    const int number = ExportLang == tlParadox437 ? 437 : ExportLang == tlParadox850 ? 850 : 1252;
    ParadoxTableWriter w(file, columns, codepageOf(ExportLang), number);
    // Times stay values here, unlike in the dBase export, because Paradox has column types for
    // them. If a row fails, finish() is not reached and the table is not put in place.
    Durchlauf(*Source).jedeZeile([&] { w.append(werte(felder, false)); });
    w.finish();
}

} // namespace orvik
