/*
 * Merges the theory grade in sport into the practice grade of the same pupil, subject and
 * semester. Eingliedern prepares the data module by switching off the direct check and, if needed,
 * the pupil filter, and restores both whether or not the run succeeds. In between, zeilenSchreiben
 * walks the pairs found by the query and writes the joint grade through the module's tables in one
 * transaction. Missing grades are reported and skipped, while an error on a row undoes the whole
 * run.
 */
#include "data/sporttheorieeingliederung.h"

#include "data/abiquery.h"
#include "data/dm.h"
#include "domain/abitypes.h"
#include "domain/mapfieldsource.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"

namespace orvik {

namespace {

// T is the theory row and P the practice row, both covering semester :Sem; a null Elfer counts as
// 0. The grades of all four semesters are selected, so one statement serves every value of sem.
const char* const kPaare =
    "SELECT T.Leistung1 AS TLeistung1, T.Leistung2 AS TLeistung2, T.Leistung3 AS TLeistung3, "
    "T.Leistung4 AS TLeistung4, P.Leistung1 AS PLeistung1, P.Leistung2 AS PLeistung2, P.Leistung3 AS PLeistung3, "
    "P.Leistung4 AS PLeistung4, P.SchuelerNr, P.ID, S.VOGO, S.Nachname, S.Vorname "
    "FROM sld T JOIN sld P ON P.SchuelerNr = T.SchuelerNr AND P.Fach = T.Fach "
    "JOIN schueler S ON S.SchuelerNr = P.SchuelerNr "
    "WHERE IFNULL(T.Elfer, 0) = 0 AND IFNULL(P.Elfer, 0) = 0 AND T.Von <= :Sem AND T.Bis >= :Sem "
    "AND P.Von <= :Sem AND P.Bis >= :Sem AND T.Funktion = :wfSportTheorie AND P.Funktion = :wfNormal "
    "AND P.Art = :kaNormal ORDER BY P.SchuelerNr, P.ID";

const QString kTitel = QStringLiteral("Eingliedern der Sporttheorie-Noten");

QString fehlerText(const std::exception& e)
{
    // An Exception carries its message as QString; the what() text of others is decoded as UTF-8.
    if (const auto* x = dynamic_cast<const Exception*>(&e))
        return x->message();
    return QString::fromUtf8(e.what());
}

} // namespace

TSportTheorieEingliederung::TSportTheorieEingliederung(TDM& dm)
    : m_dm(dm)
    , m_abfrage(new TAbiQuery(dm.context().connectionJahrgangDB(), QString::fromLatin1(kPaare)))
{
    m_abfrage->setObjectName(QStringLiteral("Abfrage"));
}

TSportTheorieEingliederung::~TSportTheorieEingliederung() { delete m_abfrage; }

// The halves differ only for an odd sum: 10 and 13 give 11 under VOGO2002, rounded down, and 12
// otherwise, rounded up.
int TSportTheorieEingliederung::GemeinsameNote(int theorie, int praxis, bool vogo2002)
{
    const int summe = theorie + praxis;
    return vogo2002 ? summe / 2 : (summe + 1) / 2;
}

int TSportTheorieEingliederung::Eingliedern(int sem, bool nurImFilter, TFehlerSammler& bericht)
{
    // The column names are built from sem and exist for 1 to 4 only; other values return before a
    // report is begun.
    if (sem < 1 || sem > 4)
        return 0;
    bericht.NewBericht(kTitel, {QStringLiteral("Schüler-Nr."), QStringLiteral("Name"), QStringLiteral("Problem")});
    const bool direkt = m_dm.AllowDirectCheck();
    m_dm.setAllowDirectCheck(false);
    // pupils outside the filter can only be reached with the filter off
    const bool filterAus = !nurImFilter && m_dm.IsSchuelerFilterActive();
    Dataset* schueler = m_dm.SchuelerTable();
    // The run moves from pupil to pupil, so the current one is noted before the filter changes; it
    // stays empty if the table is closed or has no rows.
    const QString vorher = schueler->isActive() && !schueler->isEmpty()
                               ? schueler->value(QStringLiteral("SchuelerNr")).toString()
                               : QString();
    if (filterAus)
        m_dm.DeactivateSchuelerFilter();
    int geschrieben = 0;
    try {
        geschrieben = zeilenSchreiben(sem, nurImFilter, bericht);
    } catch (...) {
        // The settings are put back before the error travels on, as the caller would otherwise be
        // left with the check and filter off.
        m_dm.setAllowDirectCheck(direkt);
        if (filterAus)
            m_dm.ReactivateSchuelerFilter();
        throw;
    }
    m_dm.setAllowDirectCheck(direkt);
    if (filterAus)
        m_dm.ReactivateSchuelerFilter();
    // With the filter back on, the earlier pupil may be hidden, so the return is tried only if the
    // filter lets the pupil through.
    if (!vorher.isEmpty() && (!m_dm.IsSchuelerFilterActive() || m_dm.context().IsSchuelerInFilter(vorher)))
        m_dm.GotoSchueler(vorher);
    bericht.AktiviereBeiFehler();
    return geschrieben;
}

int TSportTheorieEingliederung::zeilenSchreiben(int sem, bool nurImFilter, TFehlerSammler& bericht)
{
    // For sem 2 the grades come from TLeistung2 and PLeistung2 and the result goes to Leistung2.
    const QString t = QStringLiteral("TLeistung%1").arg(sem);
    const QString p = QStringLiteral("PLeistung%1").arg(sem);
    const QString ziel = QStringLiteral("Leistung%1").arg(sem);
    m_abfrage->close();
    m_abfrage->setParam(QStringLiteral("Sem"), sem);
    m_abfrage->open();
    Dataset* sld = m_dm.SLDTable();
    int geschrieben = 0;
    Transaction tx(m_dm.context().connectionJahrgangDB());
    for (m_abfrage->first(); !m_abfrage->eof(); m_abfrage->next()) {
        const QString nr = m_abfrage->value(QStringLiteral("SchuelerNr")).toString();
        // If no filter is set, nurImFilter excludes nobody.
        if (nurImFilter && m_dm.context().SchuelerFilterGesetzt() && !m_dm.context().IsSchuelerInFilter(nr))
            continue;
        const QVariant theorie = m_abfrage->value(t);
        const QVariant praxis = m_abfrage->value(p);
        // toInt would turn a null into grade 0, so the pair is reported instead; if both grades
        // are missing, only the theory grade is named.
        if (theorie.isNull() || praxis.isNull()) {
            bericht.AddFehler({nr,
                               m_abfrage->value(QStringLiteral("Vorname")).toString() + u' '
                                   + m_abfrage->value(QStringLiteral("Nachname")).toString(),
                               theorie.isNull() ? QStringLiteral("Die Sporttheorie-Note fehlt.")
                                                : QStringLiteral("Die Sportpraxis-Note fehlt.")});
            continue;
        }
        try {
            const TMapFieldSource quelle({{QStringLiteral("SchuelerNr"), nr},
                                          {QStringLiteral("VOGO"), m_abfrage->value(QStringLiteral("VOGO"))}});
            const bool v2002 = GeltendeVOGOVonSchueler(quelle) == VOGO2002;
            if (!m_dm.GotoSchueler(nr))
                throw Exception(QStringLiteral("Der Schüler ist nicht in der Schüler-Tabelle."));
            // The ID is that of the practice row, which takes the joint grade in place of its own;
            // the theory row stays as it is.
            if (!sld->locate(QStringLiteral("ID"), m_abfrage->value(QStringLiteral("ID"))))
                throw Exception(QStringLiteral("Die Kurswahl ist nicht in der Kurswahl-Tabelle."));
            sld->edit();
            sld->setValue(ziel, GemeinsameNote(theorie.toInt(), praxis.toInt(), v2002));
            sld->post();
            ++geschrieben;
        } catch (const std::exception& e) {
            // The order matters: the open edit is dropped, then the transaction is undone, and
            // only then are the tables reloaded, so that they show the restored grades and not
            // those already posted.
            if (sld->isEditing())
                sld->cancel();
            tx.rollback();
            m_dm.RefreshAllTables();
            throw Exception(QStringLiteral("Fehler beim Eingliedern der Note für Sporttheorie von Schüler %1. %2")
                                .arg(nr, fehlerText(e)));
        }
    }
    tx.commit();
    return geschrieben;
}

} // namespace orvik
