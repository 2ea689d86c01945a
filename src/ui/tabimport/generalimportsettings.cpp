// The settings file and the translation grids of the import frame.
#include "ui/tabimport/generalimportdlg.h"

#include "platform/dataset/memorytable.h"
#include "platform/tables/settingsstreamreader.h"
#include "platform/tables/settingsstreamwriter.h"
#include "platform/ui/errorbox.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSaveFile>
#include <QTableWidget>

namespace orvik {

namespace {

// QTableWidget returns null for a cell that was never filled; such a cell counts as empty text.
QString cell(QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

// The values go out without names, so the order of these calls is the file format.
// EinstellungenLesenClick must read the same values in the same order; the dialog's own settings
// come last.
void TGeneralImportDlg::writeSettings()
{
    SettingsStreamWriter w;
    w.writeText(sourceFile);
    w.writeInteger(STableKind);
    w.writeChar(STableString);
    w.writeChar(STableDelim);
    w.writeInteger(textBeginn);
    w.writeInteger(FilterFeldCombo->currentIndex());
    w.writeText(FilterInhaltEdit->text());
    w.writeListBegin();
    for (const QString& s : transferlist)
        w.writeText(s);
    w.writeListEnd();
    w.writeInteger(Sprachtreiber->currentIndex());
    WriteDlgSettings(w);
    // QSaveFile replaces the old file only at commit, so a failed open or a short write leaves the
    // earlier settings in place and ends in the exception.
    QSaveFile f(settingsFile());
    if (!f.open(QIODevice::WriteOnly) || f.write(w.data()) != w.data().size() || !f.commit())
        throw Exception(QStringLiteral("Datei %1 kann nicht erstellt werden. %2").arg(settingsFile(), f.errorString()));
}

void TGeneralImportDlg::EinstellungenLesenClick()
{
    QFile f(settingsFile());
    if (!f.open(QIODevice::ReadOnly)) {
        ShowErrorBox(this, QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(settingsFile(), f.errorString()));
        return;
    }
    SettingsStreamReader r(f.readAll());
    f.close();
    try {
        const QString file = r.readText();
        // Only the file name has been read so far; any answer but mrYes leaves the form's state as
        // it was.
        if (m_frage(this, QStringLiteral("Ist die Datei ") + file + QStringLiteral(" zum Lesen bereit?")) != mrYes)
            return;
        const qint32 kind = r.readInteger();
        if (kind < tkdBase || kind > tkText)
            throw SettingsStreamError(QStringLiteral("Ungültiger Eigenschaftswert"));
        STableKind = TableKinds(kind);
        sourceFile = file;
        STableString = r.readChar();
        STableDelim = r.readChar();
        textBeginn = r.readInteger();
        // openSource takes no arguments, so file, kind and text format have to be in the members
        // before this call.
        if (!openSource())
            return;
        const qint32 filterPos = r.readInteger();
        // A position outside the list is read but not applied, and the values after it still line
        // up.
        if (filterPos >= 0 && filterPos < FilterFeldCombo->count())
            FilterFeldCombo->setCurrentIndex(filterPos);
        FilterInhaltEdit->setText(r.readText());
        transferlist.clear();
        r.readListBegin();
        while (!r.endOfList())
            transferlist << r.readText();
        r.readListEnd();
        // Read at its place in the stream but applied last: if ReadDlgSettings throws,
        // SprachtreiberChange is not called.
        const qint32 language = r.readInteger();
        ReadDlgSettings(r);
        if (language >= 0 && language < Sprachtreiber->count())
            SprachtreiberChange(language);
    } catch (const SettingsStreamError& e) {
        ShowErrorBox(this, e.message());
    }
}

// The real headers are hidden and row 0 serves as the heading, which leaves rows 1 to 49 for
// entries. That is why the loops over a grid start at 1.
QTableWidget* TGeneralImportDlg::createGrid(const QString& targetHeading, QWidget* parent)
{
    auto* grid = new QTableWidget(GridRows, 2, parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < 2; ++c) {
        auto* head = new QTableWidgetItem(c == 0 ? QStringLiteral("Eintrag") : targetHeading);
        head->setFlags(Qt::ItemIsEnabled);
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        head->setBackground(grid->palette().button());
        grid->setItem(0, c, head);
    }
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// Writes all 49 pairs, empty ones included, so each entry returns to its own row.
void TGeneralImportDlg::WriteGrid(SettingsStreamWriter& w, QTableWidget* grid)
{
    w.writeListBegin();
    for (int row = 1; row < GridRows; ++row) {
        w.writeText(cell(grid, row, 0));
        w.writeText(cell(grid, row, 1));
    }
    w.writeListEnd();
}

void TGeneralImportDlg::ReadGrid(SettingsStreamReader& r, QTableWidget* grid)
{
    for (int row = 1; row < GridRows; ++row)
        for (int c = 0; c < 2; ++c)
            setCell(grid, row, c, QString());
    r.readListBegin();
    // Three texts in the list fill row 1 completely and give row 2 an entry with an empty target.
    // Pairs past row 49 are still read, so that the stream arrives at the end of the list.
    for (int row = 1; !r.endOfList(); ++row) {
        const QString entry = r.readText();
        const QString target = r.endOfList() ? QString() : r.readText();
        if (row < GridRows) {
            setCell(grid, row, 0, entry);
            setCell(grid, row, 1, target);
        }
    }
    r.readListEnd();
}

// The first row whose left cell equals the value exactly, case included, wins. With "L" translated
// to "LK", "L" gives "LK" while "l" comes back unchanged.
QString TGeneralImportDlg::TranslateValue(const QString& value, QTableWidget* grid)
{
    for (int row = 1; row < GridRows; ++row)
        if (cell(grid, row, 0) == value)
            return cell(grid, row, 1);
    return value;
}

QString TGeneralImportDlg::SourceText(const Field& f)
{
    if (f.isNull())
        return {};
    if (f.type() == QMetaType::QDate)
        return f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    return f.asString();
}

QVariant TGeneralImportDlg::JaNeinWert(const QString& text, const QString& spalte)
{
    const QString t = text.trimmed();
    // Must come before the comparisons: every text starts with the empty one, so an empty value
    // would otherwise become false. "f" and "Fal" give false, "w" gives true, "Falsches" fails.
    if (t.isEmpty())
        return {};
    if (QStringLiteral("Falsch").startsWith(t, Qt::CaseInsensitive))
        return false;
    if (QStringLiteral("Wahr").startsWith(t, Qt::CaseInsensitive))
        return true;
    throw Exception(QStringLiteral("'%1' ist kein gültiger Wert für das Feld '%2'").arg(text, spalte));
}

// The field belongs to the working copy, so its value is that of the row the copy stands on.
const Field* TGeneralImportDlg::SourceField(int i) const
{
    const QString f = mapping(i);
    return f.isEmpty() ? nullptr : m_working->findField(f);
}

} // namespace orvik
