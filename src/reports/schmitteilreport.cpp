/*
 * Prints notices to pupils with the exam results so far and the state of their Abitur examination.
 * BuildTable() turns the rows of SchuelerAbfrage, one per exam subject, into one TB row per pupil,
 * with fachEintragen() filling the subject columns. Points and the result text come from a second
 * dataset, SchuelerTable, whose computed fields schuelerCalcFields() fills. While the report runs,
 * a row handler set by DruckeListe() moves SchuelerTable to the pupil of the current TB row, using
 * the row numbers in m_zeile. The tables must therefore be built before the report is shown.
 */
#include "reports/schmitteilreport.h"

#include "data/abiquery.h"
#include "data/tmptable.h"
#include "domain/abitypes.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"
#include "reports/reportenvironment.h"

namespace orvik {

namespace {

// %1 the single-pupil condition, %2 the order
const char* const kSchmitteilSql =
    "SELECT S.SchuelerNr, S.Vorname, S.Nachname, S.Geburtsdatum, S.SportPraktisch, S.SportAttest, S.Geschlecht, "
    "S.Block1, S.Block2, S.Block3, S.GesamtPunkte, S.Durchschnitt, P.Kennung, P.Klausur, P.mdl, P.MdlPruefungsArt, "
    "F.Name AS FachName, F.Kategorie, L.Nachname AS TutorNachname, L.Vorname AS TutorVorname, "
    "L.Anrede AS TutorAnrede, L.Geschlecht AS TutorGeschlecht, S.Ueberprueft, S.DatenKomplett, S.VOGO "
    "FROM schueler S JOIN pkurse P ON S.SchuelerNr = P.SchuelerNr JOIN lehrer L ON L.Kuerzel = S.Tutor "
    "JOIN faecher F ON F.Kuerzel = P.Fach "
    "WHERE ((P.Kennung BETWEEN :PLK1 AND :PP4) OR (P.Kennung BETWEEN :pkP1 AND :pkP5)) AND (%1) "
    "AND (S.Ueberprueft IS NOT NULL) AND ((S.Ueberprueft = TRUE) OR (S.Fehlercode = :fcAbiBedNichtErfuellbar)) "
    "ORDER BY %2, S.SchuelerNr, P.Kennung";

// Prefixes of the TB columns. fachEintragen() takes its prefix from PKText(), so a subject whose
// text isn't in this list is left out of TB.
const char* const kFachSpalten[] = {"LK1", "LK2", "P1", "P2", "P3", "P4", "P5"};

bool ersteZwei(int k) { return k == PLK1 || k == PLK2 || k == pkP1 || k == pkP2; }
bool muendlichesFach(int k) { return k == PP4 || k == pkP5; }

// Turns 210 into "(210)" when brackets are wanted; an empty value stays empty instead of becoming
// "()".
QString klammer(const QVariant& v, bool klammern)
{
    const QString t = v.toString();
    return klammern && !t.isEmpty() ? u'(' + t + u')' : t;
}

} // namespace

TSchMitTeilReport::TSchMitTeilReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner)
    : TPruefungsListe(db, std::move(inFilter), owner), m_tb(std::make_unique<TTmpTable>())
{
    SchuelerAbfrage = new TAbiQuery(this);
    SchuelerAbfrage->setDatabase(m_db);
    SchuelerAbfrage->setObjectName(QStringLiteral("SchuelerAbfrage"));
    SchuelerTable = new SqlDataset(m_db, QStringLiteral("SELECT * FROM schueler ORDER BY SchuelerNr"), this);
    SchuelerTable->setObjectName(QStringLiteral("SchuelerTable"));
    for (const char* f : {"DBlock1", "DBlock2", "DBlock3", "DGesamtPunkte", "DDurchschnitt", "BestandenText"})
        SchuelerTable->addCalcField(QLatin1String(f));
    SchuelerTable->addCalcField(QStringLiteral("DNoteIsVisible"), QMetaType::Bool);
    SchuelerTable->onCalcFields = [this](Dataset& d) { schuelerCalcFields(d); };
    m_tb->setObjectName(QStringLiteral("TB"));
    tabelleAnlegen();
    new TfrxDBDataset(this, SchuelerAbfrage, QStringLiteral("SchuelerAbfrage"));
    new TfrxDBDataset(this, m_tb.get(), QStringLiteral("TB"));
    new TfrxDBDataset(this, SchuelerTable, QStringLiteral("SchuelerTable"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
}

TSchMitTeilReport::~TSchMitTeilReport() = default;

QString TSchMitTeilReport::SortText(int index)
{
    switch (index) {
    case 0: return QStringLiteral("S.Nachname, S.Vorname, S.Geburtsdatum");
    case 2: return QStringLiteral("TutorNachname, TutorVorname, S.Nachname, S.Vorname, S.Geburtsdatum");
    default: return QStringLiteral("S.SchuelerNr");
    }
}

void TSchMitTeilReport::tabelleAnlegen()
{
    TTmpTable& t = *m_tb;
    const auto T = QMetaType::QString;
    t.addField(QStringLiteral("SchuelerNr"), T, 10);
    t.addField(QStringLiteral("Tutor"), T, 40);
    t.addField(QStringLiteral("TutorGeschlecht"), T, 1);
    for (const char* c : kFachSpalten) {
        const QString x = QLatin1String(c);
        t.addField(x + QStringLiteral("Fach"), T, 35);
        // P5 gets neither a written mark nor a flag for an extra oral exam: fachEintragen() sends
        // its mark to P5_mdl, or to the sport columns.
        if (x != u"P5") {
            t.addField(x + QStringLiteral("_Klausur"), QMetaType::Int);
            t.addField(x + QStringLiteral("mdlPruefung"), QMetaType::Bool);
        }
        // the third exam subject has sport columns too
        t.addField(x + QStringLiteral("_Praktisch"), T, 10);
        t.addField(x + QStringLiteral("_Theoretisch"), T, 10);
    }
    t.addField(QStringLiteral("P4_mdl"), QMetaType::Int);
    t.addField(QStringLiteral("P5_mdl"), QMetaType::Int);
}

void TSchMitTeilReport::fachEintragen(int kennung)
{
    TAbiQuery& q = *SchuelerAbfrage;
    TTmpTable& t = *m_tb;
    const QString x = PKText(kennung);
    if (x.isEmpty() || !t.findField(x + QStringLiteral("Fach")))
        return;
    t.setValue(x + QStringLiteral("Fach"), q.value(QStringLiteral("FachName")));
    const QVariant klausur = q.value(QStringLiteral("Klausur"));
    const QVariant mdl = q.value(QStringLiteral("mdl"));
    const bool angesetzt = q.value(QStringLiteral("MdlPruefungsArt")).toInt() == mpaAngesetzt;
    // Sport is tested first because it has a practical and a theoretical mark and uses its own
    // columns even as an oral subject. For pkP5 with 11 practical and 9 oral points the row gets
    // "Pr:11" and "Th:9", and the _mdl column stays unset. With SportAttest set, "Pr:AT" takes the
    // place of the practical points.
    if (q.value(QStringLiteral("Kategorie")).toInt() == fkSport) {
        t.setValue(x + QStringLiteral("_Praktisch"),
                   Wahr(q.value(QStringLiteral("SportAttest")))
                       ? QStringLiteral("Pr:AT")
                       : QStringLiteral("Pr:") + q.value(QStringLiteral("SportPraktisch")).toString());
        if (ersteZwei(kennung)) {
            t.setValue(x + QStringLiteral("_Theoretisch"), QStringLiteral("Th:") + klausur.toString());
            t.setValue(x + QStringLiteral("mdlPruefung"), angesetzt);
        } else {
            t.setValue(x + QStringLiteral("_Theoretisch"), QStringLiteral("Th:") + mdl.toString());
        }
    } else if (muendlichesFach(kennung)) {
        // tabelleAnlegen() creates _mdl columns for P4 and P5 alone, so a further subject in
        // muendlichesFach() would need a new column there.
        t.setValue(x + QStringLiteral("_mdl"), mdl);
    } else {
        t.setValue(x + QStringLiteral("_Klausur"), klausur);
        t.setValue(x + QStringLiteral("mdlPruefung"), angesetzt);
    }
}

void TSchMitTeilReport::BuildTable(int sortIndex, const QString& schuelerNr)
{
    TAbiQuery& q = *SchuelerAbfrage;
    q.close();
    const bool einzeln = !schuelerNr.isEmpty();
    q.setSql(QString::fromLatin1(kSchmitteilSql).arg(einzeln ? QStringLiteral("S.SchuelerNr = :nr") : QStringLiteral("0=0"),
                                           SortText(sortIndex)));
    if (einzeln)
        q.setParam(QStringLiteral("nr"), schuelerNr);
    FilterAufSchueler(q);
    q.open();
    m_tb->close();
    m_tb->CreateTmpTable();
    m_tb->open();
    QString aktuell;
    for (q.first(); !q.eof(); q.next()) {
        const QString nr = q.value(QStringLiteral("SchuelerNr")).toString();
        // A new pupil number closes the old TB row and starts the next, so five exam subjects give
        // five query rows but one TB row. This needs a pupil's rows to be adjacent, which
        // S.SchuelerNr near the end of ORDER BY ensures even for pupils of the same name.
        if (nr != aktuell) {
            if (!aktuell.isNull())
                m_tb->post();
            aktuell = nr;
            m_tb->append();
            m_tb->setValue(QStringLiteral("SchuelerNr"), nr);
            m_tb->setValue(QStringLiteral("Tutor"),
                           Verbunden({q.value(QStringLiteral("TutorAnrede")), q.value(QStringLiteral("TutorNachname"))}));
            m_tb->setValue(QStringLiteral("TutorGeschlecht"), q.value(QStringLiteral("TutorGeschlecht")));
        }
        fachEintragen(q.value(QStringLiteral("Kennung")).toInt());
    }
    // The loop posts a row only when the next pupil arrives, so the last one is posted here; an
    // empty result leaves aktuell null and posts nothing.
    if (!aktuell.isNull())
        m_tb->post();
    m_tb->first();
    SchuelerTable->close();
    SchuelerTable->open();
    // Record numbers hold only for the current opening of SchuelerTable, so the map is rebuilt
    // after each reopening. It covers all pupils, not just those in TB.
    m_zeile.clear();
    for (SchuelerTable->first(); !SchuelerTable->eof(); SchuelerTable->next())
        m_zeile.insert(SchuelerTable->value(QStringLiteral("SchuelerNr")).toString(), SchuelerTable->recNo());
    if (!m_tb->isEmpty())
        Positioniere(m_tb->value(QStringLiteral("SchuelerNr")).toString());
}

bool TSchMitTeilReport::Positioniere(const QString& schuelerNr)
{
    // A number missing from the map gives 0. SchuelerTable then keeps its former row, and the
    // result is false.
    const int zeile = m_zeile.value(schuelerNr);
    if (zeile > 0)
        SchuelerTable->setRecNo(zeile);
    return zeile > 0;
}

void TSchMitTeilReport::schuelerCalcFields(Dataset& d)
{
    const bool positiv = Wahr(d.value(QStringLiteral("Ueberprueft")));
    const bool alle = IntToAbiBedingungen(d.value(QStringLiteral("ErfuellteBedingungen")).toInt()) == AbiBedAlle;
    // Brackets mark results that are still provisional: 210 becomes "(210)" when Ueberprueft is
    // true but data are incomplete or conditions are open. A pupil who can no longer pass gets
    // plain values. With all conditions met and incomplete data, the brackets and the text for a
    // passed examination appear together.
    const bool klammern = positiv && (!Wahr(d.value(QStringLiteral("DatenKomplett"))) || !alle);
    for (const char* f : {"Block1", "Block2", "Block3", "GesamtPunkte"})
        d.setValue(u'D' + QLatin1String(f), klammer(d.value(QLatin1String(f)), klammern));
    d.setValue(QStringLiteral("DDurchschnitt"), klammer(DurchschnittText(d.value(QStringLiteral("Durchschnitt"))), klammern));
    QString text;
    // The last text fits the pupils in TB, since the query admits rows without Ueberprueft only
    // with fcAbiBedNichtErfuellbar. Other pupils in SchuelerTable can get it too, but no TB row
    // leads to them.
    if (positiv && alle)
        text = QStringLiteral("Auf Grundlage der bisherigen Prüfungsergebnisse ist die Abiturprüfung bestanden.\r"
                              "Gesamtpunktzahl und Durchschnittsnote können sich bei weiteren mündlichen Prüfungen ändern.");
    else if (positiv)
        text = QStringLiteral("Die Abiturprüfung ist noch nicht bestanden.");
    else
        text = QStringLiteral("Die Abiturprüfung kann nicht mehr bestanden werden.\rBegründung: ")
               + d.value(QStringLiteral("Fehlertext")).toString();
    d.setValue(QStringLiteral("BestandenText"), text);
    d.setValue(QStringLiteral("DNoteIsVisible"), positiv && alle);
}

void TSchMitTeilReport::DruckeListe(int sortIndex, const QString& schuelerNr, const QString& abgabeText,
                                    const QString& datumText)
{
    // Runs on leaving the method, also after an exception. The handler moves SchuelerTable, so it
    // is taken off before that table is closed.
    struct Schliessen {
        TSchMitTeilReport& r;
        ~Schliessen()
        {
            r.GetReport()->onRowChanged = nullptr;
            r.SchuelerAbfrage->close();
            r.SchuelerTable->close();
        }
    } schliessen{*this};
    BuildTable(sortIndex, schuelerNr);
    TReportEnvironment& env = TReportEnvironment::Current();
    // Gives a fixed text when the setting is empty: without AnSchulleiter the salutation reads "An
    // den Schulleiter!".
    auto oder = [](const QString& v, const QString& d) { return v.isEmpty() ? d : v; };
    SetWert(QStringLiteral("UnterschreibDatum"), datumText);
    SetWert(QStringLiteral("AbgabeZeitpunkt"), abgabeText);
    SetWert(QStringLiteral("Schulleiter1"), oder(env.GetAllgInfoString(QStringLiteral("SchulleiterBez1")), QStringLiteral("Der Schulleiter")));
    SetWert(QStringLiteral("SchulleiterAnrede"),
            QStringLiteral("An %1!").arg(oder(env.GetAllgInfoString(QStringLiteral("AnSchulleiter")), QStringLiteral("den Schulleiter"))));
    GetReport()->onRowChanged = [this](ReportDataSource& src) {
        // Row changes of other datasets are ignored, as TB alone decides which pupil is being
        // printed.
        if (src.userName().compare(QStringLiteral("TB"), Qt::CaseInsensitive) != 0)
            return;
        QVariant nr;
        QMetaType::Type t;
        if (src.value(QStringLiteral("SchuelerNr"), nr, t))
            Positioniere(nr.toString());
    };
    Zeige(QStringLiteral("SchMitteilReport"), true);
}

} // namespace orvik
