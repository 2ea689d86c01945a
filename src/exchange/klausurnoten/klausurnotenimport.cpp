/*
 * Reads exam grades from workbooks and writes their averages to the pupils' course records. Run
 * first collects the results of all files in FSchuelerList, where a pupil's subjects from several
 * workbooks meet under one name, and only then calls TransferPupils. Errors are contained at
 * different levels: a refused row costs that row, an unreadable workbook costs its remaining rows,
 * and a failed write costs one subject. The transfer as a whole runs in one transaction.
 */
#include "exchange/klausurnoten/klausurnotenimport.h"

#include "data/dm.h"
#include "exchange/klausurnoten/importexception.h"
#include "exchange/workbook/workbook.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"

namespace orvik {

namespace {

// The index 2 is why ReadWorkbook demands at least three sheets.
const int kSheet = 2;
// Columns count from 1, so B is 2.
const int kColB = 2, kColC = 3, kColD = 4;

QString cellText(const WorkbookCell& c)
{
    return c.text;
}

} // namespace

KlausurNotenImport::KlausurNotenImport(TDM* dm, LogSink log) : m_dm(dm), m_log(std::move(log)) {}

// The list is cleared first, so a second run does not meet the results of the previous one as
// duplicates. Without a data module the files are still read and logged, but nothing is
// transferred.
void KlausurNotenImport::Run(const QStringList& files)
{
    FSchuelerList.Clear();
    for (const QString& file : files) {
        try {
            ReadWorkbook(file);
        } catch (const Exception& e) {
            LogRed(e.message());
        } catch (const std::exception& e) {
            LogRed(QString::fromUtf8(e.what()));
        }
    }
    if (m_dm)
        TransferPupils();
    LogBold(QStringLiteral("Das Importieren der Klausurnoten ist abgeschlossen."));
}

// Column B must number the rows 1, 2, 3 and so on; the first cell that breaks the sequence ends
// the data. Numbers 1, 2, 3, 5 give three rows, and a table not starting with 1 gives 0.
int KlausurNotenImport::CountDataRows(const Workbook& book)
{
    int n = 0;
    for (;;) {
        const WorkbookCell c = book.cell(kSheet, firstDataRow + n, kColB);
        if (!c.isNumber() || c.number != double(n + 1))
            return n;
        ++n;
    }
}

std::optional<int> KlausurNotenImport::FindMarkedColumn(const Workbook& book, int dataRows)
{
    for (int i = 0; i < gradeColumns; ++i) {
        // The marks stand one row below the row that follows the data: with 20 data rows the
        // offset from firstDataRow is 21. The first "x" from the left wins, and the result counts
        // from the first grade column, not from column A.
        const WorkbookCell c = book.cell(kSheet, firstDataRow + 1 + dataRows, firstGradeColumn + i);
        if (c.isText() && c.text.trimmed().compare(QLatin1String("x"), Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

int KlausurNotenImport::ParseExamKind(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() != 2 || (t[0] != QLatin1Char('P') && t[0] != QLatin1Char('p')) || t[1] < QLatin1Char('1')
        || t[1] > QLatin1Char('5'))
        throw ImportException(QStringLiteral("Unbekannte Kursart \"%1\".").arg(text));
    // "P1" gives 6 and "P5" gives 10. ReadRows subtracts 6 for its index 0 to 4, and TransferPupil
    // adds 6 again to find the course by Kennung, so the three places must change together.
    return 5 + (t[1].unicode() - '0');
}

// Quotes are dropped but protect the commas between them: "A, B", C with the first part quoted
// yields the surname A, B and the first name C. Exactly two non-blank parts are accepted.
std::pair<QString, QString> KlausurNotenImport::SplitName(const QString& text)
{
    QStringList parts{QString()};
    bool quoted = false;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('"'))
            quoted = !quoted;
        else if (ch == QLatin1Char(',') && !quoted)
            parts << QString();
        else
            parts.last() += ch;
    }
    if (parts.size() != 2 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty())
        throw ImportException(QStringLiteral("Der Text %1 entspricht nicht dem Schema \"Name, Vorname\"").arg(text));
    return {parts[0].trimmed(), parts[1].trimmed()};
}

void KlausurNotenImport::ReadWorkbook(const QString& file)
{
    const auto book = Workbook::open(file);
    LogBold(QStringLiteral("Arbeitsmappe \"%1\" geöffnet.").arg(file));
    // Called on the normal way and before rethrowing, so each logged opening is followed by a
    // closing line.
    const auto closed = [&] { LogBold(QStringLiteral("Arbeitsmappe \"%1\" geschlossen.").arg(file)); };
    try {
        if (book->sheetCount() < 3) {
            LogRed(QStringLiteral("Die Arbeitsmappe enthält nicht genügend Tabellen."));
        } else if (const int rows = CountDataRows(*book); rows == 0) {
            LogRed(QStringLiteral("Die Anzahl der Datenzeilen konnte nicht bestimmt werden. "
                                  "Die Tabelle entspricht nicht dem erwarteten Format."));
        } else {
            const std::optional<int> marked = FindMarkedColumn(*book, rows);
            // The subject stands once in row 8, column D, and applies to all rows of the workbook.
            ReadRows(*book, rows, marked, cellText(book->cell(kSheet, 8, kColD)));
        }
    } catch (...) {
        closed();
        throw;
    }
    closed();
}

// Each row has its own handler, so an ImportException is logged with the row number and reading
// goes on with the next row.
void KlausurNotenImport::ReadRows(const Workbook& book, int dataRows, std::optional<int> marked, const QString& fach)
{
    for (int r = firstDataRow; r < firstDataRow + dataRows; ++r) {
        const QString kind = cellText(book.cell(kSheet, r, kColC));
        const QString name = cellText(book.cell(kSheet, r, kColD));
        // A numbered row without exam kind or name counts as unused and is passed over without a
        // message.
        if (kind.isEmpty() || name.isEmpty())
            continue;
        try {
            const int index = ParseExamKind(kind) - 6;
            const auto [nachname, vorname] = SplitName(name);
            // the column that holds the Abitur condition; -1: none
            const int markColumn = index == 4 ? -1 : marked.value_or(-1);
            double sum = 0;
            int count = 0;
            std::optional<double> abiBed;
            for (int i = 0; i < gradeColumns; ++i) {
                const WorkbookCell c = book.cell(kSheet, r, firstGradeColumn + i);
                // Cells without a number do not enter the average: 10, an empty cell and 12 give
                // 22 / 2 = 11. If the marked cell has no number, abiBed stays empty.
                if (!c.isNumber())
                    continue;
                sum += c.number;
                ++count;
                if (markColumn == i)
                    abiBed = c.number;
            }
            // Checked before the pupil is looked up, so a row without grades adds no pupil and the
            // division below never meets a zero count.
            if (count == 0)
                throw ImportException(
                    QStringLiteral("Für den Schüler %1, %2 wurde das Prüfungsfach %3 ohne Leistungen angegeben.")
                        .arg(nachname, vorname, kindName(index)));
            TSchuelerData* s = FSchuelerList.Find(nachname, vorname);
            if (!s)
                s = FSchuelerList.Add(std::make_unique<TSchuelerData>(nachname, vorname));
            // The slot may already be filled by an earlier row or another workbook; the first
            // entry stays.
            if (s->Leistungen[size_t(index)])
                throw ImportException(QStringLiteral("Für den Schüler %1, %2 wurden die Daten für das Prüfungsfach %3 "
                                                     "mehrfach angegeben. Nur die erste Angabe wird verwendet.")
                                          .arg(nachname, vorname, kindName(index)));
            s->Leistungen[size_t(index)].emplace(fach, sum / count, abiBed);
            LogPlain(QStringLiteral("Schüler %1, %2: %3 %4 ausgelesen.")
                         .arg(nachname, vorname, kindName(index), s->Leistungen[size_t(index)]->AsString()));
        } catch (const ImportException& e) {
            LogRed(QStringLiteral("Bei der Verarbeitung von Zeile %1 ist ein Fehler aufgetreten:\r\n %2")
                       .arg(r)
                       .arg(e.message()));
        }
    }
}

void KlausurNotenImport::TransferPupils()
{
    SqlDataset* schueler = m_dm->SchuelerTable();
    // The loop below and TransferPupil move the current record; the number kept here lets the end
    // of the method return to the pupil selected before.
    const QString before = schueler->value(QStringLiteral("SchuelerNr")).toString();
    // Pupils of the year group by surname and first name, case ignored.
    QHash<QString, QStringList> byName;
    // The line break keeps the two parts apart; without it, "ab" with "c" and "a" with "bc" would
    // share a key.
    const auto nameKey = [](const QString& n, const QString& v) { return n.toLower() + QLatin1Char('\n') + v.toLower(); };
    for (schueler->first(); !schueler->eof(); schueler->next())
        byName[nameKey(schueler->value(QStringLiteral("Nachname")).toString(),
                       schueler->value(QStringLiteral("Vorname")).toString())]
            << schueler->value(QStringLiteral("SchuelerNr")).toString();
    try {
        Transaction tx(m_dm->context().connectionJahrgangDB());
        for (const auto& s : FSchuelerList) {
            const QStringList found = byName.value(nameKey(s->Name, s->Vorname));
            // Only a name found exactly once is transferred. None or several matches are logged,
            // and the other pupils still go through.
            if (found.isEmpty())
                LogRed(QStringLiteral("Der Schüler %1, %2 konnte in den Schülerdaten nicht gefunden werden.")
                           .arg(s->Name, s->Vorname));
            else if (found.size() > 1)
                LogRed(QStringLiteral("Der Name %1, %2 passt auf %3 Schüler des Jahrgangs (%4); "
                                      "es wurden keine Daten übertragen.")
                           .arg(s->Name, s->Vorname)
                           .arg(found.size())
                           .arg(found.join(QStringLiteral(", "))));
            else
                TransferPupil(*s, found.first());
        }
        tx.commit();
    } catch (const Exception& e) {
        // An exception that gets here has skipped the commit, so the tables are reloaded after the
        // abandoned transfer.
        LogRed(QStringLiteral("Die Klausurnoten wurden nicht übertragen: %1").arg(e.message()));
        m_dm->RefreshAllTables();
    }
    if (!before.isEmpty())
        m_dm->GotoSchueler(before);
}

void KlausurNotenImport::TransferPupil(const TSchuelerData& s, const QString& schuelerNr)
{
    const QSqlDatabase db = m_dm->context().connectionJahrgangDB();
    // The pupil must be selected first, because the courses below are located by Kennung alone.
    // Failing here ends the transfer for all pupils, as the exception passes through the loop of
    // TransferPupils.
    if (!m_dm->GotoSchueler(schuelerNr))
        throw Exception(QStringLiteral("Der Schüler %1 konnte nicht angewählt werden.").arg(schuelerNr));
    SqlDataset* pk = m_dm->PKurseTable();
    QStringList summary;
    for (int i = 0; i < 5; ++i) {
        const std::optional<TLeistung>& l = s.Leistungen[size_t(i)];
        if (!l)
            continue;
        if (!pk->locate(QStringLiteral("Kennung"), 6 + i)) {
            LogRed(QStringLiteral("Für den Schüler %1, %2 konnte das Prüfungsfach %3 nicht gefunden werden.")
                       .arg(s.Name, s.Vorname, kindName(i)));
            continue;
        }
        // The savepoint confines a failure to this subject; what was written before it in the
        // transaction remains.
        execBound(db, QStringLiteral("SAVEPOINT klausurnote"));
        try {
            pk->edit();
            pk->setValue(QStringLiteral("KlausurDurchschnitt"), l->Klausur);
            // Without a value the field is set to null, which also removes one left by an earlier
            // import.
            pk->setValue(QStringLiteral("KlausurAbiBed"), l->AbiBed ? QVariant(*l->AbiBed) : QVariant());
            pk->post();
            execBound(db, QStringLiteral("RELEASE SAVEPOINT klausurnote"));
            // Added only after the release, so the closing log line names only subjects that were
            // written.
            summary << kindName(i) + QLatin1Char(' ') + l->AsString();
        } catch (const Exception& e) {
            // A failed post can leave the record in edit mode. It is cancelled before the
            // rollback, and the refresh then loads the stored values again.
            if (pk->state() == dsEdit || pk->state() == dsInsert)
                pk->cancel();
            execBound(db, QStringLiteral("ROLLBACK TO SAVEPOINT klausurnote"));
            pk->refresh();
            LogRed(e.message());
        }
    }
    LogPlain(QStringLiteral("Für %1, %2 (%3) wurden folgende Daten übertragen: %4.")
                 .arg(s.Name, s.Vorname, schuelerNr, summary.join(QStringLiteral(", "))));
}

} // namespace orvik
