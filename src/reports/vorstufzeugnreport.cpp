/*
 * Composes the certificates of the introductory phase: it reads pupils, marks and completed
 * subjects from the database, flattens them into one temporary table with a record per pupil, and
 * prints that table through the shared report module. BuildTable must run before drucken, because
 * it fixes half-year, school type and flags that the queries, the half-year test and the print
 * filters use. Cover-sheet datasets follow the table's current pupil as details. A derived report
 * can replace the queries and, through m_vorkurs, change the table and skip course marks. While
 * printing, templates fetch further values through ReportGetValue.
 */
#include "reports/vorstufzeugnreport.h"

#include "data/tmptable.h"
#include "domain/abitypes.h"
#include "domain/mapfieldsource.h"
#include "platform/dataset/sqldataset.h"
#include "platform/util/exception.h"
#include "reports/abifrreport.h"
#include "reports/abifrxreportdm.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"
#include "reports/reportenvironment.h"
#include "reports/zeugnishilfen.h"
#include "rules/fremdsprache.h"

#include <QSet>

#include <algorithm>

namespace orvik {

namespace {

const QString kStrich = QStringLiteral("---");

// Replaces a null number with a non-null string: bound as SQL NULL, it would make the comparison
// with :Einer neither true nor false, and the condition would then match no pupil.
QString einer(const QString& nr) { return nr.isNull() ? QStringLiteral("") : nr; }

// Copies the current record by field name, so the values remain usable after the dataset has moved
// on or been closed.
QVariantMap rowOf(Dataset& d)
{
    QVariantMap m;
    for (int i = 0; i < d.fieldCount(); ++i)
        m.insert(d.field(i).name(), d.field(i).value());
    return m;
}

} // namespace

TVorstufZeugnReport::TVorstufZeugnReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter,
                                         int aktZP, bool ab2019, QObject* owner)
    : TAbiFrxHelper(owner), m_db(db), m_inFilter(std::move(inFilter)), m_aktZP(aktZP), m_ab2019(ab2019)
{
    // Table and report datasets get this object as owner and live as long as it does.
    m_t = new TTmpTable(this);
    m_t->setObjectName(QStringLiteral("T"));
    // Two names lead to the same table, so templates may refer to either T or Datenquelle.
    new TfrxDBDataset(this, m_t, QStringLiteral("T"));
    new TfrxDBDataset(this, m_t, QStringLiteral("Datenquelle"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
    SetCanChangeLayout(true);
}

TVorstufZeugnReport::~TVorstufZeugnReport() = default;

QString TVorstufZeugnReport::schuelerSql() const
{
    const int h = m_halbjahr;
    // The half-year picks the columns: with 1, Versaeumt comes from Versaeumt111, with 2 from
    // Versaeumt112. Both raw columns are selected as well, so each half-year's absences are
    // available whatever the choice. The order here becomes the order of the printed certificates.
    return QStringLiteral(
               "SELECT s.SchuelerNr, s.Latinum, s.Graecum, s.Hebraicum, s.ZeugnisVorname, s.Vorname, s.Nachname, "
               "s.Geschlecht, s.Geburtsdatum, s.Geburtsort, s.Klasse11, s.VOGO, s.DauerBildungsgang, "
               "s.SP11Befreit%1 AS SportAttest, s.Versaeumt11%1 AS Versaeumt, s.Entschuldigt11%1 AS Entschuldigt, "
               "s.ArbeitsV11%1 AS ArbeitsV, s.SozialV11%1 AS SozialV, s.VSZeugn%1Bem AS Bemerkung, "
               "s.VSZeugn%1BemAuto AS BemerkungAuto, s.Versaeumt111, s.Versaeumt112, s.Entschuldigt111, "
               "s.Entschuldigt112, l.Anrede AS LehrerAnrede, l.Nachname AS LehrerNachname, l.Vorname AS LehrerVorname "
               "FROM schueler s LEFT JOIN klassenlehrer kl ON s.Klasse11 = kl.Klasse "
               "LEFT JOIN lehrer l ON kl.Lehrer = l.Kuerzel "
               "WHERE (:Einer = '' OR s.SchuelerNr = :SchuelerNr) ORDER BY %2")
        .arg(h)
        .arg(m_nachKlasse ? QStringLiteral("s.Klasse11, s.Nachname, s.Vorname, s.Geburtsdatum")
                          : QStringLiteral("s.Nachname, s.Vorname, s.Geburtsdatum"));
}

QString TVorstufZeugnReport::klasseSql() const
{
    // Marks given by class rather than by course. Those starting after the chosen half-year are
    // excluded here, while those that ended too early are left to passtHalbjahr(). A leaving
    // certificate sorts by SortKey within the Aufgabenfeld instead of by position on the
    // certificate.
    return QStringLiteral(
               "SELECT l.SchuelerNr, l.SortKey, l.Leistung1, l.Leistung2, l.Von, l.Bis, f.Name AS Fach, f.Kategorie, "
               "f.Aufgabenfeld, f.ZeugnisPos, f.EpochalEPh AS Epochal, fs.Von AS SpracheVon, 0 AS fachart "
               "FROM leistg11 l LEFT JOIN faecher f ON f.Kuerzel = l.Fach "
               "LEFT JOIN sprachen fs ON fs.Fach = l.Fach AND fs.SchuelerNr = l.SchuelerNr "
               "WHERE f.Kuerzel IS NOT NULL AND l.Von <= :Sem AND (:Einer = '' OR l.SchuelerNr = :SchuelerNr) "
               "ORDER BY l.SchuelerNr, %1")
        .arg(m_abgang ? QStringLiteral("f.Aufgabenfeld, l.SortKey")
                      : QStringLiteral("f.Aufgabenfeld, f.ZeugnisPos, fs.Von, f.Name"));
}

namespace {

QString kursSql(bool abgang)
{
    // The IS NOT NULL tests turn the outer joins to course, valency and subject into required
    // ones; only the language join may stay empty. Rows must be flagged Elfer and have one of the
    // four permitted functions, whose values lese() binds.
    return QStringLiteral(
               "SELECT sld.SchuelerNr, sld.Leistung1, sld.Leistung2, sld.SortKey, sld.Von, sld.Bis, sld.Funktion, "
               "k.Kuerzel, k.Nummer AS Kursnummer, k.Art, k.Zeugnis11Kategorie, v.ThemaText1 AS Thema1, "
               "v.ThemaText2 AS Thema2, f.Kategorie, f.Name AS Fach, f.Aufgabenfeld, f.ZeugnisPos, "
               "f.EpochalEPh AS Epochal, v.Verwend1, v.Verwend2, fs.Von AS SpracheVon "
               "FROM sld LEFT JOIN kurse k ON k.Kuerzel = sld.Kurs "
               "LEFT JOIN valenzen v ON v.Fach = sld.Fach AND v.KursID = k.ID "
               "LEFT JOIN faecher f ON f.Kuerzel = v.Fach "
               "LEFT JOIN sprachen fs ON fs.Fach = sld.Fach AND fs.SchuelerNr = sld.SchuelerNr "
               "WHERE k.Kuerzel IS NOT NULL AND v.KursID IS NOT NULL AND f.Kuerzel IS NOT NULL AND sld.Elfer = 1 "
               "AND sld.Von <= :Sem AND sld.Funktion IN (:wfNormal, :wfSportTheorie, :wfWahlfach, :wfWahlpflichtfach) "
               "AND (:Einer = '' OR sld.SchuelerNr = :SchuelerNr) ORDER BY sld.SchuelerNr, %1")
        .arg(abgang ? QStringLiteral("f.Aufgabenfeld, sld.SortKey")
                    : QStringLiteral("f.Aufgabenfeld, f.ZeugnisPos, fs.Von, f.Name"));
}

} // namespace

// Tells whether a subject may be taught in just one half-year and still count for the year.
bool TVorstufZeugnReport::istEpochal(const Note& n, bool vogo2002) const
{
    // Later regulations take this from the subject's flag; under VOGO2002 it is fixed by category
    // and school type, and the flag is ignored.
    if (!vogo2002)
        return n.epochal;
    if (m_schulart == saGymnasium || m_schulart == saKGS_SZ)
        return n.kategorie == fkGeschichte || n.kategorie == fkErdkunde;
    return n.kategorie == fkPolitik || n.kategorie == fkGeschichte;
}

// The query has already ensured that the mark has begun, so the first half-year accepts
// everything. In the second, a mark must run to half-year 2 or be epochal: one with Bis = 1 is
// dropped for an ordinary subject but kept for an epochal one.
bool TVorstufZeugnReport::passtHalbjahr(const Note& n, bool vogo2002) const
{
    return m_halbjahr == 1 || n.bis == 2 || istEpochal(n, vogo2002);
}

// Reads course or class marks and groups them by pupil. The vogo map serves twice: its keys are
// the pupils let through by the filter, and its values decide the epochal rule. Within a pupil the
// order of the query is kept, since rows are appended as they arrive.
QHash<QString, QVector<TVorstufZeugnReport::Note>> TVorstufZeugnReport::lese(bool kurs, const QString& schuelerNr,
                                                             const QHash<QString, QString>& vogo) const
{
    SqlDataset q(m_db, kurs ? kursSql(m_abgang) : klasseSql());
    q.setParam(QStringLiteral("Einer"), einer(schuelerNr));
    q.setParam(QStringLiteral("SchuelerNr"), einer(schuelerNr));
    q.setParam(QStringLiteral("Sem"), m_halbjahr);
    // Only the course query contains these placeholders.
    if (kurs) {
        q.setParam(QStringLiteral("wfNormal"), int(wfNormal));
        q.setParam(QStringLiteral("wfSportTheorie"), int(wfSportTheorie));
        q.setParam(QStringLiteral("wfWahlfach"), int(wfWahlfach));
        q.setParam(QStringLiteral("wfWahlpflichtfach"), int(wfWahlpflichtfach));
    }
    q.open();
    QHash<QString, QVector<Note>> r;
    for (q.first(); !q.eof(); q.next()) {
        const QString nr = q.value(QStringLiteral("SchuelerNr")).toString();
        // With no single pupil given, the query returns marks of everyone, including pupils the
        // filter has rejected.
        if (!vogo.contains(nr))
            continue;
        Note n;
        n.kurs = kurs;
        n.schuelerNr = nr;
        n.fach = q.value(QStringLiteral("Fach")).toString();
        n.aufgabenfeld = q.value(QStringLiteral("Aufgabenfeld")).toString();
        n.zeugnisPos = q.value(QStringLiteral("ZeugnisPos")).toInt();
        // A missing category becomes -1, because converting null to a number would give 0 and look
        // like a real code.
        n.kategorie = q.value(QStringLiteral("Kategorie")).isNull() ? -1 : q.value(QStringLiteral("Kategorie")).toInt();
        n.bis = q.value(QStringLiteral("Bis")).toInt();
        n.epochal = q.value(QStringLiteral("Epochal")).toBool();
        // Marks stay variants, so a missing mark can still be told from a zero.
        n.leistung1 = q.value(QStringLiteral("Leistung1"));
        n.leistung2 = q.value(QStringLiteral("Leistung2"));
        n.spracheVon = q.value(QStringLiteral("SpracheVon"));
        // These columns exist only in the course query; the class query has fachart instead.
        if (kurs) {
            n.kursnummer = q.value(QStringLiteral("Kursnummer")).toString();
            n.thema1 = q.value(QStringLiteral("Thema1")).toString();
            n.thema2 = q.value(QStringLiteral("Thema2")).toString();
            n.funktion = q.value(QStringLiteral("Funktion")).toInt();
            n.zeugnis11Kategorie = q.value(QStringLiteral("Zeugnis11Kategorie")).toInt();
            n.verwend1 = q.value(QStringLiteral("Verwend1"));
            n.verwend2 = q.value(QStringLiteral("Verwend2"));
        } else {
            n.fachart = q.value(QStringLiteral("fachart")).toInt();
        }
        // Needs bis, epochal and kategorie, so it comes after they have been filled in.
        if (!passtHalbjahr(n, GeltendeVOGOVonName(vogo.value(nr)) == VOGO2002))
            continue;
        r[nr].append(n);
    }
    return r;
}

// Defines the record layout from scratch, so that repeated calls do not add fields twice and a
// change of m_vorkurs takes effect. The names are what templates and the row filling refer to;
// renaming one breaks both.
void TVorstufZeugnReport::CreateFields()
{
    const auto T = QMetaType::QString;
    const auto I = QMetaType::Int;
    m_t->close();
    m_t->clearFields();
    m_t->addField(QStringLiteral("SchuelerNr"), T, 10);
    m_t->addField(QStringLiteral("SchuelerBez"), T, 100);
    for (const char* f : {"Nachname", "Vorname", "Geburtsort"})
        m_t->addField(QLatin1String(f), T, 100);
    m_t->addField(QStringLiteral("Geburtsdatum"), QMetaType::QDate);
    m_t->addField(QStringLiteral("Geschlecht"), T, 1);
    m_t->addField(QStringLiteral("Klasse11"), T, 12);
    for (const char* f : {"Versaeumt", "Entschuldigt", "VersaeumtEPh1", "VersaeumtEPh2", "EntschuldigtEPh1",
                          "EntschuldigtEPh2"})
        m_t->addField(QLatin1String(f), I);
    for (const char* f : {"ArbeitsV", "SozialV", "Bemerkung", "BemerkungAuto"})
        m_t->addField(QLatin1String(f), T); // memos
    m_t->addField(QStringLiteral("LehrerAnrede"), T, 15);
    m_t->addField(QStringLiteral("LehrerNachname"), T, 25);
    m_t->addField(QStringLiteral("LehrerVorname"), T, 25);
    m_t->addField(QStringLiteral("VOGO"), T, 16);
    m_t->addField(QStringLiteral("SprachenAbschluss"), T, 255);
    // These fields match the extra columns that the preparatory-course query selects.
    if (m_vorkurs) {
        m_t->addField(QStringLiteral("KlasseVorkurs"), T, 10);
        for (const char* f : {"VorkursTeilgenommen", "VorkursNurSprachverpflichtung", "SprachenverpflichtungImAusland"})
            m_t->addField(QLatin1String(f), QMetaType::Bool);
    }
    // Adds numbered fields starting at 1: prefix FF gives FF1, FF2 and so on up to n. Tables have
    // no repeating groups, so each mark on the certificate gets its own set of columns.
    auto reihe = [&](const QString& p, int n, QMetaType::Type typ, int size) {
        for (int i = 1; i <= n; ++i)
            m_t->addField(p + QString::number(i), typ, size);
    };
    reihe(QStringLiteral("FF"), MaxFachBewertungen, T, 40);
    reihe(QStringLiteral("FB"), MaxFachBewertungen, T, 10);
    reihe(QStringLiteral("AFELD"), MaxFachBewertungen, T, 10);
    // Two prefixes with four suffixes and four numbers each make 32 fields, from KMF1 to KMPB4.
    for (const char* p : {"KM", "KMP"}) {
        const QString s = QLatin1String(p);
        reihe(s + u'F', 4, T, 40);
        reihe(s + u'N', 4, T, 3);
        reihe(s + u'T', 4, T, 80);
        reihe(s + u'B', 4, T, 10);
    }
    reihe(QStringLiteral("KOF"), MaxOhneBewertung, T, 40);
    reihe(QStringLiteral("KON"), MaxOhneBewertung, T, 3);
    reihe(QStringLiteral("KOT"), MaxOhneBewertung, T, 80);
    // The four rows share an index: AF1, AV1, AB1 and AN1 belong to the same completed subject.
    reihe(QStringLiteral("AF"), MaxAbgeschlossen, T, 64);
    reihe(QStringLiteral("AV"), MaxAbgeschlossen, I, 0);
    reihe(QStringLiteral("AB"), MaxAbgeschlossen, I, 0);
    reihe(QStringLiteral("AN"), MaxAbgeschlossen, QMetaType::Double, 0);
}

// Rebuilds the table for one print job. Settings come first, then the pupils, then the completed
// subjects, then one record per pupil, and last the cover sheets that hang on the finished table.
// An empty schuelerNr means the whole list.
void TVorstufZeugnReport::BuildTable(bool verfuegung, bool nachKlasse, int halbjahr, const QString& schuelerNr,
                                     bool abgangszeugnis)
{
    // For the preparatory course these options are forced off, whatever the caller passes.
    m_verfuegung = verfuegung && !m_vorkurs;
    m_nachKlasse = nachKlasse && !m_vorkurs;
    // The value is inserted into column names, so it must be 1 or 2; 0 becomes 1 and 3 becomes 2.
    m_halbjahr = std::clamp(halbjahr, 1, 2);
    m_abgang = abgangszeugnis && !m_vorkurs;
    m_sportBefreitAnzeigen = JahrgInfoBool(QStringLiteral("Sport11BefreitAnzeigen"), true);
    // Must be known before marks are read, because the epochal rule depends on the school type.
    m_schulart = TReportEnvironment::Current().GetSchulart();

    SqlDataset s(m_db, schuelerSql());
    s.setParam(QStringLiteral("Einer"), einer(schuelerNr));
    s.setParam(QStringLiteral("SchuelerNr"), einer(schuelerNr));
    s.open();
    QVector<QVariantMap> schueler;
    QHash<QString, QString> vogo;
    for (s.first(); !s.eof(); s.next()) {
        const QString nr = s.value(QStringLiteral("SchuelerNr")).toString();
        // Rejected pupils enter neither the list nor the map, which also keeps their marks out of
        // lese().
        if (m_inFilter && !m_inFilter(nr))
            continue;
        schueler.append(rowOf(s));
        vogo.insert(nr, s.value(QStringLiteral("VOGO")).toString());
    }

    // completed subjects: the pupil's first run of rows in table order
    m_abgeschl.clear();
    SqlDataset a(m_db, QStringLiteral("SELECT SchuelerNr, Kennung, Fach, Von, Bis, Note FROM abgeschlfaecher"));
    a.open();
    QSet<QString> abgeschlossen;
    QString vorher;
    for (a.first(); !a.eof(); a.next()) {
        const QString nr = a.value(QStringLiteral("SchuelerNr")).toString();
        // A change of number closes the previous pupil. With rows A, A, B, A the first two are
        // kept for A and the last is ignored. The query has no ORDER BY, so the result depends on
        // the order the database delivers.
        if (nr != vorher && !vorher.isNull())
            abgeschlossen.insert(vorher);
        vorher = nr;
        if (!abgeschlossen.contains(nr))
            m_abgeschl[nr].append(rowOf(a));
    }

    // The fields have to be defined before the table is created from them, and it must exist
    // before it is opened.
    CreateFields();
    m_t->CreateTmpTable();
    m_t->open();
    // If filling a row throws, the half-written record is discarded instead of being left in
    // insert or edit state.
    struct Abbruch {
        TTmpTable& t;
        ~Abbruch()
        {
            if (t.state() == dsInsert || t.state() == dsEdit)
                t.cancel();
        }
    } abbruch{*m_t};
    QHash<QString, QVector<Note>> kurs, klasse;
    // Two ways to read the marks: normally one query each for the whole list, otherwise fresh
    // queries for each pupil, limited to that number. Both pass through the same filling below.
    if (!FJeSchueler) {
        if (!m_vorkurs)
            kurs = lese(true, schuelerNr, vogo);
        klasse = lese(false, schuelerNr, vogo);
    }
    for (const QVariantMap& p : schueler) {
        const QString nr = p.value(QStringLiteral("SchuelerNr")).toString();
        if (FJeSchueler) {
            if (!m_vorkurs)
                kurs = lese(true, nr, vogo);
            klasse = lese(false, nr, vogo);
        }
        // A pupil without marks gets empty lists here, not an error.
        fillRow(p, kurs.value(nr), klasse.value(nr));
    }
    m_t->first();
    openDeckblaetter(schuelerNr);
}

// Opens the two cover-sheet datasets as details of the table, so that they show the pupil whose
// certificate is being printed.
void TVorstufZeugnReport::openDeckblaetter(const QString& schuelerNr)
{
    // The report wrappers refer to the datasets replaced below, so those of the previous run are
    // removed first.
    delete m_deckblattFrx;
    delete m_studienbuchFrx;
    const QString ordnung = m_nachKlasse ? QStringLiteral("s.Klasse11, s.Nachname, s.Vorname, s.Geburtsdatum")
                                         : QStringLiteral("s.Nachname, s.Vorname, s.Geburtsdatum");
    m_deckblatt = std::make_unique<SqlDataset>(
        m_db, QStringLiteral("SELECT s.* FROM schueler s WHERE (:Einer = '' OR s.SchuelerNr = :SchuelerNr) ORDER BY ")
                  + ordnung);
    m_studienbuch = StudienbuchDeckblatt(m_db, m_schulart, m_nachKlasse, schuelerNr);
    for (SqlDataset* d : {m_deckblatt.get(), m_studienbuch.get()}) {
        d->setParam(QStringLiteral("Einer"), einer(schuelerNr));
        d->setParam(QStringLiteral("SchuelerNr"), einer(schuelerNr));
        // The queries know only the single number, so the caller's filter is applied again to each
        // record. An unset filter lets everything through.
        d->onFilterRecord = [this](Dataset& r) {
            return !m_inFilter || m_inFilter(r.value(QStringLiteral("SchuelerNr")).toString());
        };
        d->setFiltered(true);
    }
    // The calculated field is added and given its handler before opening. Its value is worked out
    // from the pupil's VOGO and length of schooling at the time point m_aktZP, not read from the
    // table.
    m_deckblatt->addCalcField(QStringLiteral("Jahrgang"), QMetaType::Int);
    m_deckblatt->onCalcFields = [this](Dataset& d) {
        d.setValue(QStringLiteral("Jahrgang"),
                   JahrgangZumZeitpunkt(SchuelerQuelle(d.value(QStringLiteral("SchuelerNr")), d.value(QStringLiteral("VOGO")),
                                                       d.value(QStringLiteral("DauerBildungsgang"))),
                                        m_aktZP));
    };
    m_deckblatt->open();
    m_studienbuch->open();
    // Linking by SchuelerNr restricts each dataset to the current record of the table.
    for (SqlDataset* d : {m_deckblatt.get(), m_studienbuch.get()})
        d->setMaster(m_t, QStringLiteral("SchuelerNr"), QStringLiteral("SchuelerNr"));
    // These are the names under which templates address the cover sheets.
    m_deckblattFrx = new TfrxDBDataset(this, m_deckblatt.get(), QStringLiteral("DeckblattAbgang"));
    m_studienbuchFrx = new TfrxDBDataset(this, m_studienbuch.get(), QStringLiteral("DeckblattStudienbuch"));
}

// Answers names that a template uses but no dataset provides. Settings are read at the time of the
// call, whereas half-year, dates and flags come from the last BuildTable or DruckeListe.
bool TVorstufZeugnReport::ReportGetValue(const QString& name, QVariant& value) const
{
    // Names are matched without regard to case, so a new entry below must be written in lower
    // case.
    const QString n = name.toLower();
    TReportEnvironment& env = TReportEnvironment::Current();
    if (n == u"fehlen")
        value = JahrgInfoBool(QStringLiteral("Fehlen11"), false);
    else if (n == u"verhalten")
        value = JahrgInfoBool(QStringLiteral("Verhalten11"), false);
    else if (n == u"schuljahr")
        value = SchuljahrText(env.AktJahrgang());
    else if (n == u"kurshalbjahr")
        value = m_halbjahr;
    else if (n == u"ortunddatum")
        value = m_ortUndDatum;
    else if (n == u"abgangdatum")
        value = m_abgangDatum;
    else if (n == u"istabgangszeugnis")
        value = m_abgang;
    else if (n == u"verfuegung")
        value = m_verfuegung;
    else if (n == u"erwerbsa")
        value = ErwerbSA(env.GetSchulart());
    else if (n == u"eintrittsa")
        value = EintrittSA(env.GetSchulart());
    else
        return false;
    // For an unknown name the function has returned false before this point and left value
    // untouched.
    return true;
}

void TVorstufZeugnReport::DruckeListe(bool verfuegung, bool nachKlasse, int halbjahr, const QString& ortUndDatum,
                                      const QString& abgangDatum, const QString& schuelerNr, int seiten,
                                      bool abgangszeugnis)
{
    // Both texts are kept in members because the templates ask for them only during printing.
    m_ortUndDatum = ortUndDatum;
    m_abgangDatum = abgangDatum;
    BuildTable(verfuegung, nachKlasse, halbjahr, schuelerNr, abgangszeugnis);
    drucken(seiten);
}

// Prints up to two reports from one table: first the pupils under VOGO2002, then those under later
// regulations, since the two groups use different templates.
void TVorstufZeugnReport::drucken(int seiten)
{
    TAbiFrxReportDM* dm = AbiFrxReportDM();
    if (!dm)
        throw std::logic_error("report data module not created");
    TAbiFRReport& report = *dm->Report;
    // Runs on return and on exception. The table must be unfiltered for later users, and the
    // shared report must not keep a handler that points to this object.
    struct CleanUp {
        TTmpTable& t;
        TAbiFRReport& report;
        ~CleanUp()
        {
            t.setFiltered(false);
            report.onGetValue = nullptr;
        }
    } cleanUp{*m_t, report};
    Gedruckt.clear();
    // Sets up and shows one report. The identifier, table and page selection must be in place
    // before ShowReport, and Gedruckt records what was shown in order.
    auto zeige = [&](const QString& id, const QStringList& seitenAuswahl) {
        report.onGetValue = [this](const QString& n, QVariant& v) { return ReportGetValue(n, v); };
        SetReportID(id);
        SetMainDataset(m_t);
        UseOnlyPagesIntern = seitenAuswahl;
        Gedruckt.append({id, seitenAuswahl});
        report.SetUseOnlyPages({}); // the front applies its own selection
        ShowReport(false);
    };
    m_t->setFilter(VOGOFilter({VOGO2002}, m_schulart));
    m_t->setFiltered(true);
    m_t->first();
    // An empty group is skipped without a message, so a list of only newer regulations prints no
    // VOGO2002 report.
    if (!m_t->isEmpty())
        zeige(QStringLiteral("VorstufZeugnReport"), {});
    // Done before the emptiness test, so it happens even if the second group has nobody.
    ResetLayoutFilename(QStringLiteral("EPhaseStudienbuchAbgangszeugnisReport"));
    // The filter is already active, so replacing it is enough; first() then moves to the start of
    // the new group.
    m_t->setFilter(VOGOFilter({VOGO2005, VOGO2007, VOGO2008, VOGO2012, VOGO2014, VOGO2016}, m_schulart));
    m_t->first();
    if (m_t->isEmpty())
        return;
    // In this case the plain certificate is printed in full, and the page choice in seiten has no
    // effect.
    if (!m_ab2019) {
        zeige(QStringLiteral("EPhaseZeugnReport"), {});
        return;
    }
    // The template's opening page depends on the kind: page 1 for a leaving certificate, page 2
    // otherwise.
    const QString erste = m_abgang ? QStringLiteral("1") : QStringLiteral("2");
    // With seiten 1 only that opening page is chosen, with 2 only page 3, and any other value
    // takes both. A leaving certificate with seiten 0 therefore gives pages 1 and 3, an ordinary
    // one 2 and 3.
    zeige(QStringLiteral("EPhaseStudienbuchAbgangszeugnisReport"),
          seiten == 1 ? QStringList{erste} : seiten == 2 ? QStringList{QStringLiteral("3")}
                                                         : QStringList{erste, QStringLiteral("3")});
}

} // namespace orvik
