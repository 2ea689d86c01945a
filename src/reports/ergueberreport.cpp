/*
 * Selects the pupils for one of six exam lists, writes one row per pupil into the temporary table
 * Tab and shows the result on a shared template. A run goes through drucke: BuildTable opens the
 * pupil query, reloads the lookup tables and fills the rows, then the report is shown while a row
 * hook rebuilds the single Status row for the pupil being printed. Filling relies on shared
 * cursors: SchuelerAbfrage stands on the pupil while m_pkurse walks through that pupil's exam
 * rows. List-specific steps then rewrite cells of the row before it is posted. A pupil whose row
 * throws an Exception is left out of Tab and entered in the error list.
 */
#include "reports/ergueberreport.h"

#include "data/abiquery.h"
#include "data/tmptable.h"
#include "domain/abitypes.h"
#include "domain/mapfieldsource.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"

#include <cmath>

namespace orvik {

namespace {

// Column name stems of Tab. The index is the distance of a Kennung from the first one of its
// scheme (PLK1 or pkP1), so the order here must follow both enumerations.
const char* const kPrefixe[] = {"LK1", "LK2", "P3", "P4", "P5"};
constexpr QChar CR = u'\r';

// %1 the pupils of the list, %2 the order before the name
const char* const kSchuelerSql =
    "SELECT * FROM schueler S WHERE %1 ORDER BY %2 S.Nachname, S.Vorname, S.Geburtsdatum, S.SchuelerNr";

// Gives the condition put in for %1. Conditions containing OR are bracketed as a whole, so that
// another one joined with AND would still apply to both halves. The second conference takes only
// the fcAbiBedNichtErfuellbar failures, the third also the fcAbiBedNichtErfuellt ones; the pass
// list and the subject overview share the default.
QString listenBedingung(TErgUebersReport::Liste l)
{
    switch (l) {
    case TErgUebersReport::NichtBestandenListe:
        return QStringLiteral("(S.Ueberprueft = FALSE) AND (S.Fehlercode IN (:fcAbiBedNichtErfuellbar, :fcAbiBedNichtErfuellt))");
    case TErgUebersReport::ZweitePKKonferenzListe:
        return QStringLiteral("((S.Ueberprueft = TRUE) OR ((S.Ueberprueft = FALSE) AND (S.Fehlercode = :fcAbiBedNichtErfuellbar)))");
    case TErgUebersReport::DrittePKKonferenzListe:
        return QStringLiteral("((S.Ueberprueft = TRUE) OR ((S.Ueberprueft = FALSE) "
                              "AND (S.Fehlercode IN (:fcAbiBedNichtErfuellbar, :fcAbiBedNichtErfuellt))))");
    case TErgUebersReport::MindestpunktzahlListe: return QStringLiteral("(S.Ueberprueft = TRUE) AND (S.Mindestpunktzahl > 0)");
    default: return QStringLiteral("(S.Ueberprueft = TRUE)");
    }
}

// These three tests accept the Kennungen of both schemes. The range checks need the values from
// PLK1 to PP3 and from pkP1 to pkP4 to be consecutive. The fourth subject is therefore oral as PP4
// but written as pkP4.
bool geschrieben(int k) { return (k >= PLK1 && k <= PP3) || (k >= pkP1 && k <= pkP4); }
bool ersteZwei(int k) { return k == PLK1 || k == PLK2 || k == pkP1 || k == pkP2; }
bool muendlich(int k) { return k == PP4 || k == pkP5; }

// the exam subjects with an oral exam to decide: LK1, LK2, P3 and P4 after 2002
QStringList schriftliche(bool vogo2002)
{
    QStringList l{QStringLiteral("LK1"), QStringLiteral("LK2"), QStringLiteral("P3")};
    if (!vogo2002)
        l << QStringLiteral("P4");
    return l;
}

} // namespace

// The names are indexed by the enum value, so a new or moved entry in Liste needs the same change
// here.
QString TErgUebersReport::ReportName(Liste l)
{
    static const char* const namen[] = {"BestandenListe",         "NichtBestandenListe",    "PFachUebersichtListe",
                                        "ZweitePKKonferenzListe", "DrittePKKonferenzListe", "MindestpunktzahlListe"};
    return QLatin1String(namen[l]);
}

// Also the title of the error report that BuildTable starts. The empty string at the end is
// reached only by a value outside the enumeration.
QString TErgUebersReport::Ueberschrift(Liste l)
{
    switch (l) {
    case BestandenListe: return QStringLiteral("Übersicht über Schüler, die das Abitur bestanden haben");
    case NichtBestandenListe: return QStringLiteral("Übersicht über Schüler, die das Abitur nicht bestanden haben");
    case PFachUebersichtListe: return QStringLiteral("Prüfungsfach-Übersicht zur P5-Prüfung");
    case ZweitePKKonferenzListe: return QStringLiteral("Ergebnisübersicht für die 2. Konferenz der Prüfungskommission");
    case DrittePKKonferenzListe: return QStringLiteral("Ergebnisübersicht für die 3. Konferenz der Prüfungskommission");
    case MindestpunktzahlListe: return QStringLiteral("Mindestpunktzahlliste");
    }
    return QString();
}

// Sets up the queries, the column layout of both tables and the named data sources once; the data
// itself is loaded by BuildTable. The objects created with new take this report as their owner,
// while Tab and Status belong to the unique_ptr members.
TErgUebersReport::TErgUebersReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner)
    : TPruefungsListe(db, std::move(inFilter), owner), m_tab(std::make_unique<TTmpTable>()),
      m_status(std::make_unique<TTmpTable>())
{
    SchuelerAbfrage = new TAbiQuery(this);
    SchuelerAbfrage->setDatabase(m_db);
    SchuelerAbfrage->setObjectName(QStringLiteral("SchuelerAbfrage"));
    SchuelerAbfrage->addCalcField(QStringLiteral("Name"));
    SchuelerAbfrage->addCalcField(QStringLiteral("WohnhaftIn"));
    SchuelerAbfrage->addCalcField(QStringLiteral("FehlerKlartext"));
    // Name is also what BuildTable writes into the error list for a pupil whose row failed.
    SchuelerAbfrage->onCalcFields = [](Dataset& d) {
        d.setValue(QStringLiteral("Name"), Verbunden({d.value(QStringLiteral("Vorname")), d.value(QStringLiteral("Nachname"))}));
        d.setValue(QStringLiteral("WohnhaftIn"), Verbunden({d.value(QStringLiteral("PLZ")), d.value(QStringLiteral("Wohnort"))})
                                                     + QStringLiteral(", ") + d.value(QStringLiteral("Strasse")).toString());
        d.setValue(QStringLiteral("FehlerKlartext"), d.value(QStringLiteral("Fehlertext")));
    };
    FilterAufSchueler(*SchuelerAbfrage);
    // The sort by SchuelerNr is required: nachschlagenVorbereiten stores just the first row of
    // each pupil, and zeileFuellen reads on from there until the number changes.
    m_pkurse = new SqlDataset(m_db,
                              QStringLiteral("SELECT SchuelerNr, Kennung, Klausur, Mdl, MdlPruefungsArt, SemDurchschnitt, "
                                             "Sem4Punkte, PGR, Mehrfach, Fach, TagZeitRaum FROM pkurse "
                                             "ORDER BY SchuelerNr, Kennung"),
                              this);
    m_faecher = new SqlDataset(m_db, QStringLiteral("SELECT Kuerzel, Kategorie FROM faecher ORDER BY Kuerzel"), this);
    m_pgr = new SqlDataset(m_db, QStringLiteral("SELECT Kuerzel, Pruefer FROM pgr ORDER BY Kuerzel"), this);
    m_lehrer = new SqlDataset(m_db, QStringLiteral("SELECT Kuerzel, Nachname, Anrede, Geschlecht FROM lehrer ORDER BY Kuerzel"), this);
    tabellenAnlegen();
    new TfrxDBDataset(this, SchuelerAbfrage, QStringLiteral("SchuelerAbfrage"));
    new TfrxDBDataset(this, m_tab.get(), QStringLiteral("Tab"));
    new TfrxDBDataset(this, m_status.get(), QStringLiteral("Status"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
}

// Defined here and not in the header because the unique_ptr members need the complete TTmpTable to
// delete it, and the header only declares that class.
TErgUebersReport::~TErgUebersReport() = default;

// Declares the columns that the filling methods address by prefix plus suffix, for example LK1 +
// Erg. A suffix used there for a subject must exist here for that subject.
void TErgUebersReport::tabellenAnlegen()
{
    TTmpTable& t = *m_tab;
    const auto T = QMetaType::QString;
    t.setObjectName(QStringLiteral("Tab"));
    t.addField(QStringLiteral("SchuelerNr"), T, 10);
    t.addField(QStringLiteral("Tutor"), T, 40);
    t.addField(QStringLiteral("TutorGeschlecht"), T, 1);
    t.addField(QStringLiteral("VOGO"), T, 16);
    for (const char* p : kPrefixe) {
        const QString x = QLatin1String(p);
        const bool p5 = x == u"P5";
        t.addField(x, T, 10);
        t.addField(x + QStringLiteral("Pruefer"), T, 40);
        t.addField(x + QStringLiteral("SemDurchschnitt"), QMetaType::Double);
        // P5 is oral in the scheme that uses it, so it has no written result and no column for an
        // additional oral exam. P4 keeps these columns as well as the sport ones, since it is
        // written in one scheme and oral in the other.
        if (!p5) {
            t.addField(x + QStringLiteral("Klausur"), QMetaType::Int);
            t.addField(x + QStringLiteral("mdlPruefung"), T, 3);
            t.addField(x + QStringLiteral("KlausurVergl"), QMetaType::Double);
        }
        t.addField(x + QStringLiteral("Mdl"), T, 10);
        t.addField(x + QStringLiteral("Erg"), T, 10);
        t.addField(x + QStringLiteral("Sem4"), QMetaType::Int);
        t.addField(x + QStringLiteral("Block3"), T, 10);
        // P3 gets no split sport columns: fachFuellen writes them only for the first two subjects
        // and the oral one.
        if (x != u"P3") {
            t.addField(x + QStringLiteral("Theoretisch"), T, 10);
            t.addField(x + QStringLiteral("Praktisch"), T, 10);
        }
    }
    for (const char* f : {"bllMdl", "bllErg", "Block3", "GesamtPunkte", "Durchschnitt", "Datum"})
        t.addField(QLatin1String(f), T, 10);
    t.addField(QStringLiteral("Info"), T, 255);
    // Every Status column must stay a Bool, because StatusFuer resets them all to false in one
    // loop.
    TTmpTable& s = *m_status;
    s.setObjectName(QStringLiteral("Status"));
    for (const char* f : {"KlLatinum", "Latinum", "GrLatinum", "Graecum", "Hebraecum", "Bestanden", "B100Punkte",
                          "B25Punkte", "NichtBestanden", "NB100Punkte", "NBLK25Punkte", "NBPK25Punkte",
                          "NBVorzeitigAbgebrochen"})
        s.addField(QLatin1String(f), QMetaType::Bool);
}

// Needs the four tables to be open. The row index of the pupils is built in both search modes, the
// three maps only with HashSuche. If pupil A has exam rows 1 to 5 and B rows 6 to 10, m_pkurseAb
// holds 1 for A and 6 for B.
void TErgUebersReport::nachschlagenVorbereiten()
{
    m_lehrerMap.clear();
    m_kategorieMap.clear();
    m_prueferMap.clear();
    m_pkurseAb.clear();
    for (m_pkurse->first(); !m_pkurse->eof(); m_pkurse->next())
        if (const QString nr = m_pkurse->value(QStringLiteral("SchuelerNr")).toString(); !m_pkurseAb.contains(nr))
            m_pkurseAb.insert(nr, m_pkurse->recNo());
    if (!HashSuche)
        return;
    for (m_lehrer->first(); !m_lehrer->eof(); m_lehrer->next())
        m_lehrerMap.insert(m_lehrer->value(QStringLiteral("Kuerzel")).toString(),
                           {m_lehrer->value(QStringLiteral("Anrede")).toString(), m_lehrer->value(QStringLiteral("Nachname")).toString(),
                            m_lehrer->value(QStringLiteral("Geschlecht")).toString()});
    // A null category is stored as -1, the same answer kategorie gives for an unknown subject.
    for (m_faecher->first(); !m_faecher->eof(); m_faecher->next())
        m_kategorieMap.insert(m_faecher->value(QStringLiteral("Kuerzel")).toString(),
                              m_faecher->value(QStringLiteral("Kategorie")).isNull() ? -1 : m_faecher->value(QStringLiteral("Kategorie")).toInt());
    for (m_pgr->first(); !m_pgr->eof(); m_pgr->next())
        m_prueferMap.insert(m_pgr->value(QStringLiteral("Kuerzel")).toString(), m_pgr->value(QStringLiteral("Pruefer")).toString());
}

// Returns nullopt for an unknown teacher and leaves the consequence to the caller: a missing tutor
// just leaves cells empty, a missing examiner fails the pupil's row. Without HashSuche the call
// moves the cursor of m_lehrer.
std::optional<TErgUebersReport::Lehrer> TErgUebersReport::lehrer(const QString& kuerzel)
{
    if (HashSuche) {
        const auto it = m_lehrerMap.constFind(kuerzel);
        return it == m_lehrerMap.cend() ? std::nullopt : std::optional<Lehrer>(*it);
    }
    if (kuerzel.isEmpty() || !m_lehrer->locate(QStringLiteral("Kuerzel"), kuerzel))
        return std::nullopt;
    return Lehrer{m_lehrer->value(QStringLiteral("Anrede")).toString(), m_lehrer->value(QStringLiteral("Nachname")).toString(),
                  m_lehrer->value(QStringLiteral("Geschlecht")).toString()};
}

int TErgUebersReport::kategorie(const QString& fach)
{
    if (HashSuche)
        return m_kategorieMap.value(fach, -1);
    if (fach.isEmpty() || !m_faecher->locate(QStringLiteral("Kuerzel"), fach) || m_faecher->value(QStringLiteral("Kategorie")).isNull())
        return -1;
    return m_faecher->value(QStringLiteral("Kategorie")).toInt();
}

// An unknown group yields an empty string, not an error; fachFuellen notices when it finds no
// teacher for it.
QString TErgUebersReport::pruefer(const QString& pgr)
{
    if (HashSuche)
        return m_prueferMap.value(pgr);
    if (pgr.isEmpty() || !m_pgr->locate(QStringLiteral("Kuerzel"), pgr))
        return QString();
    return m_pgr->value(QStringLiteral("Pruefer")).toString();
}

// Copies the current m_pkurse row into the columns with prefix x. SchuelerAbfrage must stand on
// the same pupil and Tab must have a row being edited. Results that are null leave their cells
// empty, which the later steps test for.
void TErgUebersReport::fachFuellen(int kennung, const QString& x)
{
    Dataset& p = *m_pkurse;
    Dataset& s = *SchuelerAbfrage;
    TTmpTable& t = *m_tab;
    const QString pgr = p.value(QStringLiteral("PGR")).toString();
    t.setValue(x, pgr);
    const bool sport = kategorie(p.value(QStringLiteral("Fach")).toString()) == fkSport;
    // Two lookups in a row: the group gives the examiner's code, the code gives the teacher. If
    // either fails the exception ends the whole pupil, not just this subject.
    const std::optional<Lehrer> pr = lehrer(pruefer(pgr));
    if (!pr)
        throw Exception(QStringLiteral("Kein Prüfer angegeben für PGR ") + pgr);
    t.setValue(x + QStringLiteral("Pruefer"), Verbunden({pr->anrede, pr->nachname}));
    t.setValue(x + QStringLiteral("SemDurchschnitt"), p.value(QStringLiteral("SemDurchschnitt")));
    // An attest takes precedence over practical points, so the text is then Pr:AT even if points
    // are stored.
    const QString praktisch = Wahr(s.value(QStringLiteral("SportAttest")))
                                  ? QStringLiteral("Pr:AT")
                                  : QStringLiteral("Pr:") + s.value(QStringLiteral("SportPraktisch")).toString();
    const QVariant klausur = p.value(QStringLiteral("Klausur"));
    if (!klausur.isNull()) {
        // Sport as one of the first two subjects shows its written result in the theory column and
        // leaves the Klausur column empty.
        if (ersteZwei(kennung) && sport) {
            t.setValue(x + QStringLiteral("Theoretisch"), QStringLiteral("Th:") + klausur.toString());
            t.setValue(x + QStringLiteral("Praktisch"), praktisch);
            // The value compared with the semester average is the mean of both parts: 12 practical
            // and 9 written points give 10.5. For other written subjects it is the written result
            // itself.
            t.setValue(x + QStringLiteral("KlausurVergl"),
                       (s.value(QStringLiteral("SportPraktisch")).toDouble() + klausur.toDouble()) / 2);
        } else if (geschrieben(kennung)) {
            t.setValue(x + QStringLiteral("KlausurVergl"), klausur.toDouble());
            t.setValue(x + QStringLiteral("Klausur"), klausur.toInt());
        }
    }
    // The code set here steers later steps: mindestpunkteBereinigen takes the three dashes to mean
    // that no oral exam is planned, and vorschlagSetzen overwrites the cell.
    if (!muendlich(kennung)) {
        const int mpa = p.value(QStringLiteral("MdlPruefungsArt")).toInt();
        t.setValue(x + QStringLiteral("mdlPruefung"),
                   mpa == mpaAngesetzt ? QStringLiteral("A") : mpa == mpaFreiwillig ? QStringLiteral("F") : QStringLiteral("---"));
    }
    const QVariant mdl = p.value(QStringLiteral("Mdl"));
    if (!mdl.isNull()) {
        // For sport as the oral subject the result goes into the theory column, so Mdl stays
        // empty.
        if (muendlich(kennung) && sport) {
            t.setValue(x + QStringLiteral("Theoretisch"), QStringLiteral("Th:") + mdl.toString());
            t.setValue(x + QStringLiteral("Praktisch"), praktisch);
        } else {
            // P5 is padded to two digits, 7 becoming 07; the other subjects show the number as
            // stored.
            t.setValue(x + QStringLiteral("Mdl"), x == u"P5" ? QStringLiteral("%1").arg(mdl.toInt(), 2, 10, QLatin1Char('0'))
                                                              : mdl.toString());
        }
    }
    const QVariant mehrfach = p.value(QStringLiteral("Mehrfach"));
    const QVariant sem4 = p.value(QStringLiteral("Sem4Punkte"));
    t.setValue(x + QStringLiteral("Erg"), mehrfach.toString());
    t.setValue(x + QStringLiteral("Sem4"), sem4);
    // A single missing part counts as 0, so 36 and a null give 36, while 36 and 9 give 45. With
    // both missing the cell stays empty instead of showing 0.
    if (!mehrfach.isNull() || !sem4.isNull())
        t.setValue(x + QStringLiteral("Block3"), QString::number(mehrfach.toInt() + sem4.toInt()));
}

// Builds the Tab row for the pupil on which SchuelerAbfrage stands. The row stays in append mode
// until the final post, so the steps for the list can read back and change what fachFuellen wrote.
void TErgUebersReport::zeileFuellen(Liste liste, bool vorschlag)
{
    Dataset& s = *SchuelerAbfrage;
    TTmpTable& t = *m_tab;
    const QString nr = s.value(QStringLiteral("SchuelerNr")).toString();
    const GeltendeVOGO vogo = GeltendeVOGOVonSchueler(
        TMapFieldSource(QVariantMap{{QStringLiteral("SchuelerNr"), nr}, {QStringLiteral("VOGO"), s.value(QStringLiteral("VOGO"))}}));
    // Only VOGO2002 is told apart; any other result is handled as the scheme with five subjects.
    const bool vogo2002 = vogo == VOGO2002;
    const bool positiv = Wahr(s.value(QStringLiteral("Ueberprueft")));
    t.append();
    t.setValue(QStringLiteral("SchuelerNr"), nr);
    t.setValue(QStringLiteral("VOGO"), s.value(QStringLiteral("VOGO")));
    // An unknown tutor is tolerated here, unlike an unknown examiner in fachFuellen.
    if (const std::optional<Lehrer> tutor = lehrer(s.value(QStringLiteral("Tutor")).toString())) {
        t.setValue(QStringLiteral("Tutor"), Verbunden({tutor->anrede, tutor->nachname}));
        t.setValue(QStringLiteral("TutorGeschlecht"), tutor->geschlecht);
    }
    t.setValue(QStringLiteral("Block3"), s.value(QStringLiteral("Block3")).toString());
    t.setValue(QStringLiteral("GesamtPunkte"), s.value(QStringLiteral("GesamtPunkte")).toString());
    // Average and certificate date are shown only for pupils with Ueberprueft set; the others get
    // placeholders even if values are stored.
    t.setValue(QStringLiteral("Durchschnitt"), positiv ? DurchschnittText(s.value(QStringLiteral("Durchschnitt"))) : QStringLiteral("*,*"));
    t.setValue(QStringLiteral("Datum"),
               positiv ? s.value(QStringLiteral("ZeugnisDatum")).toDate().toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("---"));
    // the exam subjects from the pupil's first exam row on, in table order
    const int erste = vogo2002 ? PLK1 : pkP1;
    // With four subjects the P5 columns stay empty. The distance from erste selects the prefix:
    // pkP1 + 3 gives index 3, P4. Rows with a Kennung outside the range are skipped.
    const int anzahl = vogo2002 ? 4 : 5;
    // A pupil without exam rows is not in the map and gives 0, so the loop is skipped and the row
    // is still posted with the general data.
    if (const int ab = m_pkurseAb.value(nr); ab > 0) {
        for (m_pkurse->setRecNo(ab); !m_pkurse->eof() && m_pkurse->value(QStringLiteral("SchuelerNr")).toString() == nr;
             m_pkurse->next()) {
            const int k = m_pkurse->value(QStringLiteral("Kennung")).toInt();
            if (k >= erste && k < erste + anzahl)
                fachFuellen(k, QLatin1String(kPrefixe[k - erste]));
        }
    }
    t.setValue(QStringLiteral("bllMdl"), s.value(QStringLiteral("BLLKolloqium")).toString());
    t.setValue(QStringLiteral("bllErg"), s.value(QStringLiteral("BLLMehrfach")).toString());
    // From here the lists differ. The subject overview keeps the row as filled; in the second
    // conference list the treatment depends on whether the pupil is still in the running, with
    // brackets and proposals for one group and dashes for the other.
    switch (liste) {
    case BestandenListe:
    case NichtBestandenListe:
    case DrittePKKonferenzListe: striche(vogo2002); break;
    case PFachUebersichtListe: break;
    case ZweitePKKonferenzListe:
        infoFuellen(vogo2002);
        if (positiv) {
            klammernSetzen(vogo2002);
            vorschlagSetzen(vorschlag, vogo2002);
        } else {
            striche(vogo2002);
        }
        break;
    case MindestpunktzahlListe:
        infoFuellen(vogo2002);
        mindestpunkteBereinigen(vogo2002);
        break;
    }
    t.post();
}

// Puts dashes into empty oral cells so that they don't print blank. The regular oral subject, P4
// in VOGO2002 and P5 otherwise, is left alone.
void TErgUebersReport::striche(bool vogo2002)
{
    QStringList felder{QStringLiteral("LK1Mdl"), QStringLiteral("LK2Mdl"), QStringLiteral("P3Mdl"), QStringLiteral("bllMdl")};
    if (!vogo2002)
        felder << QStringLiteral("P4Mdl");
    for (const QString& f : felder)
        if (m_tab->value(f).toString().isEmpty())
            m_tab->setValue(f, QStringLiteral("---"));
}

// Composes the remark in order of precedence: failure with its error text, then all conditions
// met, then one line for each missing condition that the scheme reports. It reads the pupil query,
// not Tab, so cells already bracketed or cleared don't affect it.
void TErgUebersReport::infoFuellen(bool vogo2002)
{
    Dataset& s = *SchuelerAbfrage;
    const AbiBedingungenSet b = IntToAbiBedingungen(s.value(QStringLiteral("ErfuellteBedingungen")).toInt());
    QString info;
    // Puts the separator between lines only, so the text never starts with a CR.
    auto anhaengen = [&info](const QString& zeile) { info += (info.isEmpty() ? QString() : QString(CR)) + zeile; };
    if (!Wahr(s.value(QStringLiteral("Ueberprueft")))) {
        info = QStringLiteral("Das Abitur kann nicht mehr bestanden werden.") + CR + s.value(QStringLiteral("Fehlertext")).toString();
    } else if (b == AbiBedAlle) {
        info = QStringLiteral("Es sind bereits alle Abitur-Bedingungen erfüllt.");
    } else if (!vogo2002) {
        // both missing conditions are named, each on its own line
        if (!b.contains(abLK25Punkte))
            anhaengen(QStringLiteral("Es wurden keine 20 Punkte im P1, P2 oder P3 erreicht."));
        if (!b.contains(abPK25Punkte))
            anhaengen(QStringLiteral("Es wurden keine 20 Punkte in 3 Prüfungsfächern erreicht."));
        if (!b.contains(ab100Punkte)) {
            // This compares the pupil's stored VOGO text and not the scheme worked out in
            // zeileFuellen. It decides both the name of the block and the field the points come
            // from.
            const bool vogo2005 = s.value(QStringLiteral("VOGO")).toString() == VOGONamen[VOGO2005];
            anhaengen(vogo2005 ? QStringLiteral("Es sind erst %1 Punkte in Block III erreicht.").arg(s.value(QStringLiteral("Block3")).toString())
                               : QStringLiteral("Es sind erst %1 Punkte in Block II erreicht.").arg(s.value(QStringLiteral("Block2")).toString()));
        }
    } else {
        // With BesondLL the text names 20 points instead of 25; the condition tested is the same
        // flag.
        if (!b.contains(abLK25Punkte))
            anhaengen(QStringLiteral("Es sind noch nicht ") + (Wahr(s.value(QStringLiteral("BesondLL"))) ? QStringLiteral("20") : QStringLiteral("25"))
                      + QStringLiteral(" Punkte in einem Leistungsfach erreicht."));
        if (!b.contains(ab100Punkte))
            anhaengen(QStringLiteral("Es sind erst ") + s.value(QStringLiteral("Block3")).toString()
                      + QStringLiteral(" Punkte in Block III erreicht."));
    }
    // Cut to the width of the Info column declared in tabellenAnlegen, since Fehlertext may be of
    // any length.
    m_tab->setValue(QStringLiteral("Info"), info.left(255));
}

// Puts results into brackets, 45 becoming (45). It must run once per row, as a second pass would
// add another pair.
void TErgUebersReport::klammernSetzen(bool vogo2002)
{
    TTmpTable& t = *m_tab;
    // Empty cells are left empty, so no bare pair of brackets is printed.
    auto klammer = [&t](const QString& f) {
        const QString v = t.value(f).toString();
        if (!v.isEmpty())
            t.setValue(f, u'(' + v + u')');
    };
    for (const QString& x : schriftliche(vogo2002)) {
        klammer(x + QStringLiteral("Erg"));
        klammer(x + QStringLiteral("Block3"));
    }
    for (const char* f : {"bllErg", "Block3", "GesamtPunkte", "Durchschnitt"})
        klammer(QLatin1String(f));
    // the sport exam subject only with an attest and no practical result
    const QString sport = vogo2002 ? QStringLiteral("P4") : QStringLiteral("P5");
    Dataset& s = *SchuelerAbfrage;
    // Praktisch is filled for this subject only when fachFuellen treated it as sport with an oral
    // result, so the first test also establishes that the subject is sport.
    if (!t.value(sport + QStringLiteral("Praktisch")).toString().isEmpty() && s.value(QStringLiteral("SportPraktisch")).isNull()
        && !s.value(QStringLiteral("SportAttest")).isNull()) {
        klammer(sport + QStringLiteral("Erg"));
        klammer(sport + QStringLiteral("Block3"));
    }
}

// Clears the oral exam code of each written subject and, if vorschlag is set, marks those where an
// oral exam suggests itself with a question mark.
void TErgUebersReport::vorschlagSetzen(bool vorschlag, bool vogo2002)
{
    TTmpTable& t = *m_tab;
    for (const QString& x : schriftliche(vogo2002)) {
        t.setValue(x + QStringLiteral("mdlPruefung"), QString());
        if (!vorschlag)
            continue;
        const double vergl = t.value(x + QStringLiteral("KlausurVergl")).toDouble();
        const double sem = t.value(x + QStringLiteral("SemDurchschnitt")).toDouble();
        // A written value of 6 against an average of 11.2 differs by 5.2 and is marked; 8 differs
        // by 3.2 and is not. Zero is marked whatever the average, and covers both a result of 0
        // points and a missing one, because an empty cell reads as 0.
        if (vergl == 0 || std::fabs(vergl - sem) >= 5)
            t.setValue(x + QStringLiteral("mdlPruefung"), QStringLiteral("?"));
    }
}

// Keeps a subject's result only where it is settled. No oral exam planned: Mdl gets dashes and the
// result stays. Oral exam planned but without points: Erg and Block3 are emptied. Oral points
// present: nothing changes.
void TErgUebersReport::mindestpunkteBereinigen(bool vogo2002)
{
    TTmpTable& t = *m_tab;
    for (const QString& x : schriftliche(vogo2002)) {
        if (t.value(x + QStringLiteral("mdlPruefung")).toString() == u"---") {
            t.setValue(x + QStringLiteral("Mdl"), QStringLiteral("---"));
        } else if (t.value(x + QStringLiteral("Mdl")).toString().isEmpty()) {
            t.setValue(x + QStringLiteral("Erg"), QString());
            t.setValue(x + QStringLiteral("Block3"), QString());
        }
    }
    if (Wahr(SchuelerAbfrage->value(QStringLiteral("BesondLL"))) && t.value(QStringLiteral("bllMdl")).toString().isEmpty())
        t.setValue(QStringLiteral("bllErg"), QString());
    // The totals are emptied for every pupil on this list, whatever the state of the single
    // subjects.
    t.setValue(QStringLiteral("Block3"), QString());
    t.setValue(QStringLiteral("GesamtPunkte"), QString());
}

// Can be called without showing the report. On return SchuelerAbfrage and m_pkurse are still open;
// StatusFuer needs the former, and drucke closes both after printing.
void TErgUebersReport::BuildTable(Liste liste, bool vorschlag, TFehlerSammler& fehler)
{
    SetWert(QStringLiteral("ReportName"), ReportName(liste));
    TAbiQuery& s = *SchuelerAbfrage;
    s.close();
    // The extra sort field brings its own comma because S.Nachname follows it directly in the
    // statement; the other lists insert nothing.
    s.setSql(QString::fromLatin1(kSchuelerSql)
                 .arg(listenBedingung(liste),
                      liste == MindestpunktzahlListe ? QStringLiteral("S.NaechstePruefungTermin,") : QString()));
    s.open();
    fehler.NewBericht(Ueberschrift(liste), {QStringLiteral("Schüler-Nr."), QStringLiteral("Name"), QStringLiteral("Fehlermeldung")});
    m_tab->close();
    m_tab->CreateTmpTable();
    m_tab->open();
    // Closing and reopening makes each run read the current data. It has to come before
    // nachschlagenVorbereiten, which reads all four tables.
    for (SqlDataset* d : {m_pkurse, m_faecher, m_pgr, m_lehrer}) {
        d->close();
        d->open();
    }
    nachschlagenVorbereiten();
    for (s.first(); !s.eof(); s.next()) {
        try {
            zeileFuellen(liste, vorschlag);
        } catch (const Exception& e) {
            // Discards the half-filled row. The check is needed because an exception can also come
            // before the append, when there is nothing to cancel.
            if (m_tab->isEditing())
                m_tab->cancel();
            fehler.AddFehler({s.value(QStringLiteral("SchuelerNr")).toString(), s.value(QStringLiteral("Name")).toString(), e.message()});
        }
    }
    for (SqlDataset* d : {m_pgr, m_lehrer, m_faecher})
        d->close();
    m_tab->first();
    m_status->close();
    m_status->CreateTmpTable();
    m_status->open();
    // Prepares Status for the first row before the report starts to move. With an empty list
    // Status has no row at all.
    if (!m_tab->isEmpty())
        StatusFuer(m_tab->value(QStringLiteral("SchuelerNr")).toString());
}

// Moves the cursor of SchuelerAbfrage, so it must not be called while BuildTable is looping over
// that query. The old row is removed first; for an unknown pupil Status therefore ends up empty.
bool TErgUebersReport::StatusFuer(const QString& schuelerNr)
{
    TTmpTable& st = *m_status;
    while (!st.isEmpty()) {
        st.first();
        st.remove();
    }
    if (!SchuelerAbfrage->locate(QStringLiteral("SchuelerNr"), schuelerNr))
        return false;
    Dataset& s = *SchuelerAbfrage;
    const bool positiv = Wahr(s.value(QStringLiteral("Ueberprueft")));
    const int latinum = s.value(QStringLiteral("Latinum")).toInt();
    const AbiBedingungenSet b = IntToAbiBedingungen(s.value(QStringLiteral("ErfuellteBedingungen")).toInt());
    st.append();
    // Sets every flag to false first, so that the branches below need to name only the ones that
    // apply and no field stays null.
    for (int i = 0; i < st.fieldCount(); ++i)
        st.field(i).setValue(false);
    // The values 1, 2 and 3 set one flag each, any other value none. A pupil who has not passed
    // gets no language flag.
    st.setValue(QStringLiteral("KlLatinum"), positiv && latinum == 1);
    st.setValue(QStringLiteral("Latinum"), positiv && latinum == 2);
    st.setValue(QStringLiteral("GrLatinum"), positiv && latinum == 3);
    st.setValue(QStringLiteral("Graecum"), positiv && Wahr(s.value(QStringLiteral("Graecum"))));
    st.setValue(QStringLiteral("Hebraecum"), positiv && Wahr(s.value(QStringLiteral("Hebraicum"))));
    if (positiv) {
        for (const char* f : {"Bestanden", "B100Punkte", "B25Punkte"})
            st.setValue(QLatin1String(f), true);
    } else {
        st.setValue(QStringLiteral("NichtBestanden"), true);
        // The reasons exclude each other: a result that can no longer be reached sets only the
        // flag for breaking off early, otherwise each missing condition sets its own flag.
        if (s.value(QStringLiteral("Fehlercode")).toInt() == fcAbiBedNichtErfuellbar) {
            st.setValue(QStringLiteral("NBVorzeitigAbgebrochen"), true);
        } else {
            st.setValue(QStringLiteral("NB100Punkte"), !b.contains(ab100Punkte));
            st.setValue(QStringLiteral("NBLK25Punkte"), !b.contains(abLK25Punkte));
            st.setValue(QStringLiteral("NBPK25Punkte"), !b.contains(abPK25Punkte));
        }
    }
    st.post();
    return true;
}

// Common path of all six lists. The guard is created before anything is opened, so the hook is
// removed and the queries are closed even if building or showing throws.
void TErgUebersReport::drucke(Liste liste, bool vorschlag, TFehlerSammler& fehler)
{
    struct Schliessen {
        TErgUebersReport& r;
        ~Schliessen()
        {
            r.GetReport()->onRowChanged = nullptr;
            r.SchuelerAbfrage->close();
            r.m_pkurse->close();
        }
    } schliessen{*this};
    BuildTable(liste, vorschlag, fehler);
    fehler.AktiviereBeiFehler();
    // The report also moves through other data sources; only a move in Tab changes the pupil. The
    // hook needs SchuelerAbfrage open, which holds until Zeige returns and the guard runs.
    GetReport()->onRowChanged = [this](ReportDataSource& src) {
        if (src.userName().compare(QStringLiteral("Tab"), Qt::CaseInsensitive) != 0)
            return;
        QVariant nr;
        QMetaType::Type t;
        if (src.value(QStringLiteral("SchuelerNr"), nr, t))
            StatusFuer(nr.toString());
    };
    Zeige(QStringLiteral("ErgUebersReport"));
}

// The public calls only choose the list. The proposal flag matters for the second conference list
// alone, so the others pass false.
void TErgUebersReport::DruckeBestandenListe(TFehlerSammler& fehler) { drucke(BestandenListe, false, fehler); }
void TErgUebersReport::DruckeNichtBestandenListe(TFehlerSammler& fehler) { drucke(NichtBestandenListe, false, fehler); }
void TErgUebersReport::DruckePFachUebersichtListe(TFehlerSammler& fehler) { drucke(PFachUebersichtListe, false, fehler); }
void TErgUebersReport::Drucke2tePKKonferenzListe(bool vorschlag, TFehlerSammler& fehler)
{
    drucke(ZweitePKKonferenzListe, vorschlag, fehler);
}
void TErgUebersReport::Drucke3tePKKonferenzListe(TFehlerSammler& fehler) { drucke(DrittePKKonferenzListe, false, fehler); }
void TErgUebersReport::DruckeMindestPunktzahlListe(TFehlerSammler& fehler) { drucke(MindestpunktzahlListe, false, fehler); }

} // namespace orvik
