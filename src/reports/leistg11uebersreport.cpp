/*
 * Turns two grade queries, one for class-taught subjects and one for course choices, into a
 * temporary table with a row per pupil and a numbered column per subject. The columns are formed
 * from both results first, because the cells are then addressed by column index. GetValue serves
 * the headings from the same column list, so headings and cells match. klasse, semFilter, kafilter
 * and wffilter steer the queries and must be set before a build; DruckeListe sets them from its
 * arguments.
 */
#include "reports/leistg11uebersreport.h"

#include "data/abiquery.h"
#include "data/tmptable.h"
#include "domain/abitypes.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"

#include <QHash>

namespace orvik {

namespace {

// %1 takes the half-year condition and %2 the pupil condition. The order by sld.ID decides in
// which order several choices of one subject appear in a cell. A choice without a matching course
// is kept, with a null teacher.
const char* const kWahlenSql =
    "SELECT S.SchuelerNr, S.Klasse11, sld.Fach, sld.Kurs, sld.Leistung1, sld.Leistung2, sld.Funktion, sld.Art, "
    "sld.Von, sld.Bis, F.ZeugnisPos, F.Aufgabenfeld, K.Lehrer "
    "FROM schueler S, sld LEFT OUTER JOIN kurse K ON sld.Kurs = K.Kuerzel, faecher F "
    "WHERE (S.SchuelerNr = sld.SchuelerNr) AND (sld.Fach = F.Kuerzel) AND (sld.Elfer = TRUE) AND (%1) "
    "AND (S.Klasse11 = :klasse) AND (%2) ORDER BY S.SchuelerNr, sld.ID";

// Lehrer1 and Lehrer2 belong to the two half-years; spaltenBilden picks one of them. Subjects
// without an entry in leistg11lehrer stay in the result with null teachers.
const char* const kKlassenverbandSql =
    "SELECT DISTINCT S.SchuelerNr, S.Klasse11, L.Fach, L.Von, L.Bis, L.Leistung1, L.Leistung2, F.ZeugnisPos, "
    "F.Aufgabenfeld, LL.Lehrer1, LL.Lehrer2 "
    "FROM schueler S JOIN leistg11 L ON S.SchuelerNr = L.SchuelerNr JOIN faecher F ON F.Kuerzel = L.Fach "
    "LEFT OUTER JOIN leistg11lehrer LL ON ((S.Klasse11 = LL.Klasse) AND (L.Fach = LL.Fach)) "
    "WHERE (%1) AND (S.Klasse11 = :klasse) AND (%2) ORDER BY S.SchuelerNr, F.Aufgabenfeld, F.ZeugnisPos, L.Fach";

// This order becomes the row order of T. Both joins are outer ones, so a class without a class
// teacher still lists its pupils.
const char* const kSchuelerSql =
    "SELECT S.SchuelerNr, S.Vorname, S.Nachname, S.Geburtsdatum, L.Kuerzel AS Lehrer, L.Anrede AS LehrerAnrede, "
    "L.Vorname AS LehrerVorname, L.Nachname AS LehrerNachname "
    "FROM (schueler S LEFT OUTER JOIN klassenlehrer KL ON KL.Klasse = S.Klasse11) "
    "LEFT OUTER JOIN lehrer L ON L.Kuerzel = KL.Lehrer "
    "WHERE (S.Klasse11 = :klasse) ORDER BY S.Nachname, S.Vorname, S.Geburtsdatum";

// Number of fields before L0, both in tabelleAnlegen and in the row built by zeilenFuellen:
// subject column 3 lies at index 11. A new fixed field has to change all three places.
const int kFesteFelder = 8;

} // namespace

// inFilter is called without a null test, so it must hold a function.
TLeistg11UebersReport::TLeistg11UebersReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter,
                                             QObject* owner)
    : TAbiFrxHelper(owner), m_db(db), m_inFilter(std::move(inFilter))
{
    m_frxT = new TfrxDBDataset(this, nullptr, QStringLiteral("T"));
}

TLeistg11UebersReport::~TLeistg11UebersReport() = default;

// With semFilter 2 the entry itself decides: one ending in half-year 1 shows its first grade, one
// ending in 2 its second. Other filter values throw.
int TLeistg11UebersReport::Halbjahr(int bis) const
{
    switch (semFilter) {
    case 0: return 1;
    case 1: return 2;
    case 2: return bis < 2 ? 1 : 2;
    default: throw Exception(QStringLiteral("interner Fehler: unbekannter Wert für semFilter"));
    }
}

// An entry running from 1 to 1 is read for semFilter 0 but not for 1; semFilter 2 reads it too,
// and Halbjahr then selects its first grade.
QString TLeistg11UebersReport::semBedingung(bool sld) const
{
    switch (semFilter) {
    case 0: return sld ? QStringLiteral("sld.Von=1") : QStringLiteral("L.Von=1");
    case 1: return sld ? QStringLiteral("sld.Bis=2") : QStringLiteral("L.Bis=2");
    case 2: return QStringLiteral("0=0");
    default: throw Exception(QStringLiteral("interner Fehler: unbekannter Wert für semFilter"));
    }
}

TLeistg11UebersReport::Zeilen TLeistg11UebersReport::lese(bool wahlen, const QString& schuelerNr) const
{
    // Null, not empty, means the whole class; an empty but non-null number would still add the
    // pupil condition.
    const QString nrCond = schuelerNr.isNull() ? QStringLiteral("0=0") : QStringLiteral("S.SchuelerNr = :nr");
    TAbiQuery q(m_db, QString::fromLatin1(wahlen ? kWahlenSql : kKlassenverbandSql).arg(semBedingung(wahlen), nrCond));
    q.setParam(QStringLiteral("klasse"), klasse);
    if (!schuelerNr.isNull())
        q.setParam(QStringLiteral("nr"), schuelerNr);
    q.open();
    Zeilen out;
    for (q.first(); !q.eof(); q.next()) {
        Zeile z;
        z.schuelerNr = q.value(QStringLiteral("SchuelerNr")).toString();
        if (wahlen) {
            // the record filter of the choices
            z.art = q.value(QStringLiteral("Art")).toInt();
            // Kind, function and pupil filter are applied here because the SQL does not contain
            // them. Class-taught rows skip this test.
            if (!kafilter.contains(z.art) || !wffilter.contains(q.value(QStringLiteral("Funktion")).toInt())
                || !m_inFilter(z.schuelerNr))
                continue;
            // A course has one teacher, entered for both half-years so that spaltenBilden need not
            // tell the two sources apart.
            z.lehrer1 = z.lehrer2 = q.value(QStringLiteral("Lehrer")).toString();
        } else {
            z.lehrer1 = q.value(QStringLiteral("Lehrer1")).toString();
            z.lehrer2 = q.value(QStringLiteral("Lehrer2")).toString();
        }
        z.fach = q.value(QStringLiteral("Fach")).toString();
        z.aufgabenfeld = q.value(QStringLiteral("Aufgabenfeld")).toString();
        z.zeugnisPos = q.value(QStringLiteral("ZeugnisPos")).toInt();
        z.bis = q.value(QStringLiteral("Bis")).toInt();
        z.leistung1 = q.value(QStringLiteral("Leistung1"));
        z.leistung2 = q.value(QStringLiteral("Leistung2"));
        out.push_back(std::move(z));
    }
    return out;
}

void TLeistg11UebersReport::spaltenBilden(const Zeilen& klassenverband, const Zeilen& wahlen)
{
    m_cols.FreeItems();
    for (const Zeilen* quelle : {&klassenverband, &wahlen})
        for (const Zeile& z : *quelle) {
            // Columns are found by subject, so a subject that is both class-taught and chosen gets
            // one shared column. Its sort key comes from the first entry read.
            int i = m_cols.FindColNo(z.fach);
            if (i < 0)
                i = m_cols.Add(new TCol(z.fach, TCol::SortKey(z.aufgabenfeld, z.zeugnisPos, z.fach)));
            // The heading names the teacher of the half-year whose grade eintragen prints.
            m_cols[i]->AddLehrer(Halbjahr(z.bis) == 1 ? z.lehrer1 : z.lehrer2);
        }
    // T has exactly MaxSpalten subject fields, and a row list ends there too; a 41st subject would
    // be written past its end.
    if (m_cols.Count() > MaxSpalten)
        throw Exception(QStringLiteral("Es werden maximal ") + QString::number(MaxSpalten)
                        + QStringLiteral(" Spalten unterstützt"));
}

void TLeistg11UebersReport::tabelleAnlegen()
{
    // The report dataset must let go of the old table before the assignment to m_t destroys it.
    m_frxT->SetDataSet(nullptr);
    m_t = std::make_unique<TTmpTable>();
    m_t->setObjectName(QStringLiteral("T"));
    m_t->addField(QStringLiteral("SchuelerNr"), QMetaType::QString, 30);
    m_t->addField(QStringLiteral("Nachname"), QMetaType::QString, 100);
    m_t->addField(QStringLiteral("Vorname"), QMetaType::QString, 100);
    m_t->addField(QStringLiteral("Geburtsdatum"), QMetaType::QDate);
    m_t->addField(QStringLiteral("KLAnrede"), QMetaType::QString, 15);
    m_t->addField(QStringLiteral("KLVorname"), QMetaType::QString, 20);
    m_t->addField(QStringLiteral("KLNachname"), QMetaType::QString, 25);
    m_t->addField(QStringLiteral("KLLehrer"), QMetaType::QString, 10);
    // All 40 fields are created even if fewer subjects occur, so the structure of T does not
    // depend on the class.
    for (int i = 0; i < MaxSpalten; ++i)
        m_t->addField(QStringLiteral("L%1").arg(i), QMetaType::QString, 40);
    m_t->CreateTmpTable();
    m_t->open();
    m_frxT->SetDataSet(m_t.get());
}

void TLeistg11UebersReport::eintragen(QVariantList& zeile, const Zeile& e, bool wahl) const
{
    const int col = m_cols.FindColNo(e.fach);
    // A subject without a column is passed over instead of giving a wrong index.
    if (col < 0)
        return;
    // Several entries of one subject share the cell: grades 11 and 9 become "11/9".
    QString feld = zeile[kFesteFelder + col].toString();
    if (!feld.isEmpty())
        feld += u'/';
    // Project choices show a fixed mark with italic tags in place of a grade.
    if (wahl && e.art == kaProjekt) {
        feld += QStringLiteral("<i>tg.</i>");
    } else {
        const QVariant note = Halbjahr(e.bis) == 1 ? e.leistung1 : e.leistung2;
        // A missing grade adds two blanks, not nothing, so the cell no longer counts as empty and
        // does not become "--".
        feld += note.isNull() ? QStringLiteral("  ") : QString::number(note.toInt());
    }
    zeile[kFesteFelder + col] = feld;
}

// zeilenVon returns for a pupil number the pair of class-taught rows and choices, in this order.
// The two build methods differ only in where that pair comes from.
template <typename Get>
void TLeistg11UebersReport::zeilenFuellen(TFortschritt* fortschritt, Get zeilenVon)
{
    TAbiQuery schueler(m_db, QString::fromLatin1(kSchuelerSql));
    schueler.setParam(QStringLiteral("klasse"), klasse);
    schueler.open();
    if (fortschritt)
        fortschritt->start(schueler.recordCount());
    for (schueler.first(); !schueler.eof(); schueler.next()) {
        const QString nr = schueler.value(QStringLiteral("SchuelerNr")).toString();
        if (!m_inFilter(nr))
            continue;
        // The record is appended by position, so these eight values follow the field order of
        // tabelleAnlegen.
        QVariantList zeile{nr,
                           schueler.value(QStringLiteral("Nachname")),
                           schueler.value(QStringLiteral("Vorname")),
                           schueler.value(QStringLiteral("Geburtsdatum")),
                           schueler.value(QStringLiteral("LehrerAnrede")),
                           schueler.value(QStringLiteral("LehrerVorname")),
                           schueler.value(QStringLiteral("LehrerNachname")),
                           schueler.value(QStringLiteral("Lehrer"))};
        // Fills the list up to its full 48 entries, since eintragen writes by index and does not
        // extend it.
        for (int i = 0; i < MaxSpalten; ++i)
            zeile << QVariant(QString());
        const auto [klassenverband, wahlen] = zeilenVon(nr);
        for (const Zeile& e : klassenverband)
            eintragen(zeile, e, false);
        for (const Zeile& e : wahlen)
            eintragen(zeile, e, true);
        // "--" marks a subject the pupil has no entry for; fields beyond the last column stay
        // empty.
        for (int i = 0; i < m_cols.Count(); ++i)
            if (zeile[kFesteFelder + i].toString().isEmpty())
                zeile[kFesteFelder + i] = QStringLiteral("--");
        m_t->appendRecord(zeile);
        if (fortschritt)
            fortschritt->step();
    }
}

void TLeistg11UebersReport::BuildTable(TFortschritt* fortschritt)
{
    const Zeilen klassenverband = lese(false, QString());
    const Zeilen wahlen = lese(true, QString());
    spaltenBilden(klassenverband, wahlen);
    tabelleAnlegen();
    // Grouping by pupil spares further queries, and appending keeps the SQL order within each
    // pupil.
    QHash<QString, std::pair<Zeilen, Zeilen>> jeSchueler;
    for (const Zeile& z : klassenverband)
        jeSchueler[z.schuelerNr].first.push_back(z);
    for (const Zeile& z : wahlen)
        jeSchueler[z.schuelerNr].second.push_back(z);
    // A pupil without entries gets an empty pair and so a row of "--".
    zeilenFuellen(fortschritt, [&](const QString& nr) { return jeSchueler.value(nr); });
}

void TLeistg11UebersReport::BuildTableJeSchueler(TFortschritt* fortschritt)
{
    spaltenBilden(lese(false, QString()), lese(true, QString()));
    tabelleAnlegen();
    // Each pupil costs two more queries: for 25 pupils 53 runs in all, against three in
    // BuildTable. The columns still come from the whole class.
    zeilenFuellen(fortschritt, [&](const QString& nr) { return std::make_pair(lese(false, nr), lese(true, nr)); });
}

bool TLeistg11UebersReport::GetValue(const QString& name, QVariant& value) const
{
    const QString n = name.toUpper();
    // Gives the number after the prefix or -1: "LK12" yields 12, "LK40" is out of range, and text
    // that is not a number fails, so other names starting with F fall through.
    auto spalte = [&](const QString& prefix) -> int {
        if (!n.startsWith(prefix))
            return -1;
        bool ok = false;
        const int i = n.mid(prefix.size()).toInt(&ok);
        return ok && i >= 0 && i < MaxSpalten ? i : -1;
    };
    if (n == QLatin1String("KLASSE")) {
        value = klasse;
        return true;
    }
    if (n == QLatin1String("HALBJAHR")) {
        value = semFilter == 0 ? QVariant(1) : semFilter == 1 ? QVariant(2) : QVariant(QStringLiteral("1/2"));
        return true;
    }
    if (const int i = spalte(QStringLiteral("LK")); i >= 0) {
        // A number without a column is still answered, with a null value, so unused headings count
        // as known.
        value = i < m_cols.Count() ? QVariant(m_cols[i]->lehrerString()) : QVariant();
        return true;
    }
    if (const int i = spalte(QStringLiteral("F")); i >= 0) {
        value = i < m_cols.Count() ? QVariant(m_cols[i]->fach) : QVariant();
        return true;
    }
    return false;
}

void TLeistg11UebersReport::DruckeListe(bool quer, TFortschritt* fortschritt, const QString& aklasse,
                                        const QSet<int>& awffilter, const QSet<int>& akafilter, int asemFilter)
{
    // The parts add up, as in "Leistg11UebersQuer2018" for landscape with ab2018 set.
    QString id = quer ? QStringLiteral("Leistg11UebersQuer") : QStringLiteral("Leistg11Uebers");
    if (ab2018)
        id += QStringLiteral("2018");
    SetReportID(id);
    semFilter = asemFilter;
    klasse = aklasse;
    wffilter = awffilter;
    kafilter = akafilter;
    BuildTable(fortschritt);
    TAbiFRReport* report = GetReport();
    auto vorher = report->onGetValue;
    report->onGetValue = [this](const QString& name, QVariant& value) { return GetValue(name, value); };
    // Puts the previous handler back when the method is left, also if ShowReport throws; otherwise
    // the report would keep a handler bound to this object's values.
    struct Zurueck {
        TAbiFRReport* r;
        decltype(vorher) v;
        ~Zurueck() { r->onGetValue = v; }
    } zurueck{report, vorher};
    ShowReport(false);
}

} // namespace orvik
