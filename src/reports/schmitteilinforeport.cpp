/*
 * Prints a list of checked pupils with the conditions they meet, a remark and their set oral
 * exams, grouped by tutor on request. DruckeListe() sets the template's values, lets Oeffne() read
 * the data and then shows the report. Oeffne() first collects the set exams in m_angesetzt and
 * then opens SchuelerAbfrage, whose computed fields calcFields() fills from the row and that hash.
 * A pupil appears only if Ueberprueft is true or the error code is fcAbiBedNichtErfuellbar, and if
 * the tutor is found in lehrer.
 */
#include "reports/schmitteilinforeport.h"

#include "data/abiquery.h"
#include "domain/abitypes.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"

namespace orvik {

namespace {

// %1 the single-pupil condition, %2 the order
const char* const kSql =
    "SELECT S.SchuelerNr, S.Vorname, S.Nachname, S.Geburtsdatum, S.ErfuellteBedingungen, S.Block2, S.Block3, "
    "S.Fehlercode, S.Fehlertext, S.Ueberprueft, S.OWPErfuellteBedingungen, S.VOGO, S.Tutor, "
    "L.Anrede AS LehrerAnrede, L.Nachname AS LehrerNachname FROM schueler S JOIN lehrer L ON L.Kuerzel = S.Tutor "
    "WHERE (S.Ueberprueft IS NOT NULL) AND ((S.Ueberprueft = TRUE) OR (S.Fehlercode = :fcAbiBedNichtErfuellbar)) "
    "AND (%1) ORDER BY %2, S.SchuelerNr";

// The set oral exams in the written exam subjects of every regulation.
const char* const kPKurseSql =
    "SELECT SchuelerNr, Kennung, PGR FROM pkurse WHERE ((Kennung BETWEEN :PLK1 AND :PP3) "
    "OR (Kennung BETWEEN :pkP1 AND :pkP4)) AND (mdlPruefungsArt = :mpaAngesetzt) ORDER BY SchuelerNr, Kennung";

} // namespace

TSchMitTeilInfoReport::TSchMitTeilInfoReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner)
    : TPruefungsListe(db, std::move(inFilter), owner)
{
    SchuelerAbfrage = new TAbiQuery(this);
    SchuelerAbfrage->setDatabase(m_db);
    SchuelerAbfrage->setObjectName(QStringLiteral("SchuelerAbfrage"));
    SchuelerAbfrage->addCalcField(QStringLiteral("ErfuellteBedingungenText"));
    SchuelerAbfrage->addCalcField(QStringLiteral("Info"));
    SchuelerAbfrage->addCalcField(QStringLiteral("AngesetztePruefungen"));
    SchuelerAbfrage->addCalcField(QStringLiteral("TutorBez"));
    SchuelerAbfrage->onCalcFields = [this](Dataset& d) { calcFields(d); };
    new TfrxDBDataset(this, SchuelerAbfrage, QStringLiteral("SchuelerAbfrage"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
}

// The text goes straight into ORDER BY, so only fixed strings are returned. Index 2 puts the tutor
// first, which keeps a tutor's pupils together for the grouped printout.
QString TSchMitTeilInfoReport::SortText(int index)
{
    switch (index) {
    case 0: return QStringLiteral("S.Nachname, S.Vorname, S.Geburtsdatum");
    case 2: return QStringLiteral("S.Tutor, S.Nachname, S.Vorname, S.Geburtsdatum");
    default: return QStringLiteral("S.SchuelerNr");
    }
}

void TSchMitTeilInfoReport::calcFields(Dataset& d)
{
    const AbiBedingungenSet erfuellt = IntToAbiBedingungen(d.value(QStringLiteral("ErfuellteBedingungen")).toInt());
    QStringList teile;
    if (erfuellt.contains(abLK25Punkte))
        teile << QStringLiteral("I");
    if (erfuellt.contains(abPK25Punkte))
        teile << QStringLiteral("II");
    if (erfuellt.contains(ab100Punkte))
        teile << QStringLiteral("III");
    // With the first and third conditions met and 130 points the text becomes "I / III, 130"; with
    // none of the three met the comma is left out and only the points remain.
    QString text = teile.join(QStringLiteral(" / "));
    if (!text.isEmpty())
        text += QStringLiteral(", ");
    const GeltendeVOGO vogo = GeltendeVOGOVonName(d.value(QStringLiteral("VOGO")).toString());
    text += d.value(vogo > VOGO2005 ? QStringLiteral("Block2") : QStringLiteral("Block3")).toString();
    d.setValue(QStringLiteral("ErfuellteBedingungenText"), text);
    // Rows without Ueberprueft reach this list only through the fcAbiBedNichtErfuellbar part of
    // the query, so their error text, cut to 128 characters, serves as the remark.
    if (Wahr(d.value(QStringLiteral("Ueberprueft"))))
        d.setValue(QStringLiteral("Info"),
                   IntToAbiBedingungen(d.value(QStringLiteral("OWPErfuellteBedingungen")).toInt()) == AbiBedAlle
                       ? QString()
                       : QStringLiteral("Die Meldung zu einer mdl. Prüfung ist erforderlich!"));
    else
        d.setValue(QStringLiteral("Info"), d.value(QStringLiteral("Fehlertext")).toString().left(128));
    d.setValue(QStringLiteral("TutorBez"), Verbunden({d.value(QStringLiteral("LehrerAnrede")), d.value(QStringLiteral("LehrerNachname"))}));
    // A pupil without set exams has no entry in the hash; value() then gives an empty list and the
    // field becomes empty.
    d.setValue(QStringLiteral("AngesetztePruefungen"),
               m_angesetzt.value(d.value(QStringLiteral("SchuelerNr")).toString()).join(QStringLiteral(" / ")));
}

void TSchMitTeilInfoReport::Oeffne(int sortIndex, const QString& schuelerNr)
{
    // The hash must be filled before SchuelerAbfrage opens, because calcFields() reads it for the
    // pupils' rows.
    m_angesetzt.clear();
    TAbiQuery p(m_db, QString::fromLatin1(kPKurseSql));
    p.open();
    // Rows come in order of Kennung within a pupil, so the exams keep that order in the list.
    for (p.first(); !p.eof(); p.next())
        m_angesetzt[p.value(QStringLiteral("SchuelerNr")).toString()] << p.value(QStringLiteral("PGR")).toString();
    TAbiQuery& q = *SchuelerAbfrage;
    q.close();
    const bool einzeln = !schuelerNr.isEmpty();
    // The condition 0=0 keeps the statement valid when no single pupil is asked for.
    q.setSql(QString::fromLatin1(kSql).arg(einzeln ? QStringLiteral("SchuelerNr = :nr") : QStringLiteral("0=0"),
                                           SortText(sortIndex)));
    if (einzeln)
        q.setParam(QStringLiteral("nr"), schuelerNr);
    FilterAufSchueler(q);
    q.open();
}

void TSchMitTeilInfoReport::DruckeListe(int sortIndex, bool einzelSeiten, const QString& schuelerNr)
{
    // Closes the query on leaving the method, also when reading or showing throws.
    struct Schliessen {
        TAbiQuery* q;
        ~Schliessen() { q->close(); }
    } schliessen{SchuelerAbfrage};
    const bool gruppiert = sortIndex == 2;
    SetWert(QStringLiteral("Gruppiert"), gruppiert);
    // Separate pages make sense only per tutor group, so the wish is dropped for the other sort
    // orders.
    SetWert(QStringLiteral("EinzelSeiten"), gruppiert && einzelSeiten);
    Oeffne(sortIndex, schuelerNr);
    Zeige(QStringLiteral("SchMitteilInfoReport"));
}

} // namespace orvik
