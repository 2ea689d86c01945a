/*
 * Prints certificates for one pupil or for all pupils the filter lets through. DruckeListe stores
 * the texts to print, has Vorbereiten open the pupil query and fill two temporary tables, one with
 * grades by subject and semester and one with completed subjects, and then shows the report, with
 * ReportGetValue answering the names it knows. The temporary tables are tied to their report names
 * once, in the constructor. The pupil query is made anew for each printing, so its report datasets
 * are made and deleted within DruckeListe.
 */
#include "reports/qphabgzeugnreport.h"

#include "data/globaldm.h"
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

#include <QLocale>
#include <QSet>

#include <algorithm>

namespace orvik {

namespace {

// The remark column follows the semester, held within 1 to 4: semester 0 reads SemZeugn1Bem,
// semester 7 reads SemZeugn4Bem. When no single pupil is asked for, the first half of the WHERE
// clause is true and all pupils come; otherwise :SchuelerNr picks one, so both parameters carry
// the same number. The left joins keep a pupil without class teacher or tutor and leave those
// names null.
QString schuelerSql(int semester, bool nachKlasse)
{
    // the remark column and the order come from fixed texts only
    const QString bem = QStringLiteral("S.SemZeugn%1Bem").arg(std::clamp(semester, 1, 4));
    return QStringLiteral(
               "SELECT S.*, %1 AS Bemerkung, L.Anrede AS LehrerAnrede, L.Nachname AS LehrerNachname, "
               "L.Vorname AS LehrerVorname, L.Geschlecht AS LehrerGeschlecht, tl.Geschlecht AS TutorGeschlecht, "
               "tl.Nachname AS TutorNachname, tl.Vorname AS TutorVorname, tl.Anrede AS TutorAnrede "
               "FROM schueler S LEFT JOIN klassenlehrer KL ON S.Klasse11 = KL.Klasse "
               "LEFT JOIN lehrer L ON KL.Lehrer = L.Kuerzel LEFT JOIN lehrer tl ON S.Tutor = tl.Kuerzel "
               "WHERE (:Einer = '' OR S.SchuelerNr = :SchuelerNr) ORDER BY %2")
        .arg(bem, nachKlasse ? QStringLiteral("S.Klasse11, S.Nachname, S.Vorname, S.Geburtsdatum")
                             : QStringLiteral("S.Nachname, S.Vorname, S.Geburtsdatum"));
}

// Each row carries four grade columns, and Von and Bis tell which of them BuildFaecher reads. The
// order by pupil and SortKey is also the order in which new rows enter the report table. The joins
// are inner, so a course without a matching subject or valenzen row is left out.
const char* const kKursSql =
    "SELECT sld.SchuelerNr, sld.Leistung1, sld.Leistung2, sld.Leistung3, sld.Leistung4, sld.SortKey, sld.Von, sld.Bis, "
    "sld.Funktion, sld.Typ, K.Kuerzel, K.Nummer AS Kursnummer, K.Art, K.Zeugnis11Kategorie, V.ThemaText1 AS Thema1, "
    "V.ThemaText2 AS Thema2, V.Verwend1, V.Verwend2, V.Verwend3, V.Verwend4, F.Kategorie, F.Name AS Fach, "
    "F.Aufgabenfeld, F.ZeugnisPos, F.EpochalEPh AS Epochal "
    "FROM sld, valenzen V, faecher F, kurse K "
    "WHERE sld.Kurs = K.Kuerzel AND V.KursID = K.ID AND V.Fach = sld.Fach AND F.Kuerzel = V.Fach "
    "AND sld.Elfer = 0 AND sld.Funktion IN (0, 3, 4, 5) AND (:Einer = '' OR sld.SchuelerNr = :SchuelerNr) "
    "ORDER BY sld.SchuelerNr, sld.SortKey";

} // namespace

TQPhAbgZeugnReport::TQPhAbgZeugnReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter, int aktZP,
                                       QObject* owner)
    : TAbiFrxHelper(owner), m_db(db), m_inFilter(std::move(inFilter)), m_aktZP(aktZP)
{
    SetReportID(QStringLiteral("QPhaseAbgangszeugnisReport"));
    const auto T = QMetaType::QString;
    const auto I = QMetaType::Int;
    // BuildFaecher appends whole records by position, so a field added or moved here has to be
    // added or moved in its record lists too. The same holds for the second table and
    // BuildAbgeschl.
    m_faecher = new TTmpTable(this);
    m_faecher->setObjectName(QStringLiteral("TmpFaecherTbl"));
    m_faecher->addField(QStringLiteral("Position"), I);
    m_faecher->addField(QStringLiteral("SchuelerNr"), T, 10);
    m_faecher->addField(QStringLiteral("Typ"), I);
    m_faecher->addField(QStringLiteral("Name"), T, 128);
    m_faecher->addField(QStringLiteral("AnzahlSem"), I);
    for (int j = 1; j <= 4; ++j)
        m_faecher->addField(QStringLiteral("Sem%1").arg(j), T, 20);
    m_abgeschl = new TTmpTable(this);
    m_abgeschl->setObjectName(QStringLiteral("TmpAbgeschlFaecherTbl"));
    m_abgeschl->addField(QStringLiteral("Position"), I);
    m_abgeschl->addField(QStringLiteral("SchuelerNr"), T, 10);
    m_abgeschl->addField(QStringLiteral("Kennung"), I);
    m_abgeschl->addField(QStringLiteral("Fach"), T, 64);
    m_abgeschl->addField(QStringLiteral("Von"), I);
    m_abgeschl->addField(QStringLiteral("Bis"), I);
    m_abgeschl->addField(QStringLiteral("Note"), T, 20);
    // Note is stored as text, so this flag keeps whether the source grade was null.
    m_abgeschl->addField(QStringLiteral("NoteIsNull"), QMetaType::Bool);
    // Five report names read the same table and share its current record; the kind in Typ tells
    // the rows apart.
    for (const char* n : {"TmpFaecherTbl", "TmpPrueffaecherTbl", "TmpProjektTbl", "TmpOhneBewertgTbl",
                          "TmpSeminarfachTbl"})
        new TfrxDBDataset(this, m_faecher, QLatin1String(n));
    new TfrxDBDataset(this, m_abgeschl, QStringLiteral("TmpAbgeschlFaecherTbl"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
}

TQPhAbgZeugnReport::~TQPhAbgZeugnReport() = default;

// Gives the kind stored in Typ, or -1 for a course that is not printed. The seminar category is
// tested first and wins over course type and art. Kind 0 also takes ktP3 and ktP4, but only with
// kaNormal: ktP3 with kaProjekt gives -1, because kinds 2 and 3 ask for one of the three types in
// grund.
int TQPhAbgZeugnReport::Kursart(int typ, int art, int kategorie)
{
    if (kategorie == fkSeminar)
        return 4;
    const bool grund = typ == ktGK || typ == ktGNiv3 || typ == ktGNiv2;
    if (art == kaNormal) {
        if (grund || typ == ktP3 || typ == ktP4)
            return 0;
        if (typ == ktLK || typ == ktENiv)
            return 1;
        return -1;
    }
    if (grund && art == kaProjekt)
        return 2;
    if (grund && art == kaFachpraxis)
        return 3;
    return -1;
}

// The source fields come in through S.* of the pupil query. The year group is worked out for
// m_aktZP as given to the constructor.
void TQPhAbgZeugnReport::SchuelerAbfCalcFields(Dataset& d)
{
    d.setValue(QStringLiteral("Abschluss"),
               TFremdsprache::generateFremdsprachenText(LatinumArten(d.value(QStringLiteral("Latinum")).toInt()),
                                                        d.value(QStringLiteral("Graecum")).toBool(),
                                                        d.value(QStringLiteral("Hebraicum")).toBool()));
    d.setValue(QStringLiteral("Jahrgang"),
               JahrgangZumZeitpunkt(SchuelerQuelle(d.value(QStringLiteral("SchuelerNr")), d.value(QStringLiteral("VOGO")),
                                                   d.value(QStringLiteral("DauerBildungsgang"))),
                                    m_aktZP));
}

// Opens the pupil query and rebuilds both tables, so it has to run before the report is shown.
void TQPhAbgZeugnReport::Vorbereiten(bool sortiertNachKlasse, int semester, const QString& schuelerNr)
{
    m_semester = semester;
    // This destroys the query of an earlier call. Report datasets that point to it must be gone by
    // now, which DruckeListe ensures by deleting its two when it ends.
    m_schueler = std::make_unique<SqlDataset>(m_db, schuelerSql(semester, sortiertNachKlasse));
    m_schueler->setObjectName(QStringLiteral("SchuelerAbf"));
    m_schueler->addCalcField(QStringLiteral("Abschluss"));
    m_schueler->addCalcField(QStringLiteral("Jahrgang"), QMetaType::Int);
    m_schueler->onCalcFields = [this](Dataset& d) { SchuelerAbfCalcFields(d); };
    m_schueler->onFilterRecord = [this](Dataset& d) {
        return !m_inFilter || m_inFilter(d.value(QStringLiteral("SchuelerNr")).toString());
    };
    m_schueler->setFiltered(true);
    // A null number is replaced by a non-null string, since a comparison with SQL NULL is not true
    // and the query would then find no pupil.
    m_schueler->setParam(QStringLiteral("Einer"), schuelerNr.isNull() ? QStringLiteral("") : schuelerNr);
    m_schueler->setParam(QStringLiteral("SchuelerNr"), schuelerNr.isNull() ? QStringLiteral("") : schuelerNr);
    m_schueler->open();
    BuildFaecher(schuelerNr);
    BuildAbgeschl();
}

// Makes one row per pupil, kind and subject. The row is created at the first grade that is not
// null, so a course without grades leaves no row, and later courses with the same key write into
// the row already there.
void TQPhAbgZeugnReport::BuildFaecher(const QString& schuelerNr)
{
    m_faecher->close();
    m_faecher->CreateTmpTable();
    m_faecher->open();
    // The filler rows hold dashes and neither pupil number nor kind, so they belong to no pupil.
    for (int i = 0; i < FuellZeilenFaecher; ++i)
        m_faecher->appendRecord({0, QVariant(), QVariant(), QStringLiteral("---"), QVariant(), QStringLiteral("---"),
                                 QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("---")});
    SqlDataset k(m_db, QLatin1String(kKursSql));
    k.setParam(QStringLiteral("Einer"), schuelerNr.isNull() ? QStringLiteral("") : schuelerNr);
    k.setParam(QStringLiteral("SchuelerNr"), schuelerNr.isNull() ? QStringLiteral("") : schuelerNr);
    k.open();
    // (pupil, kind, subject) -> row; semesters a grade was written into
    QHash<QString, int> zeilen;
    QHash<int, QSet<int>> belegt;
    for (k.first(); !k.eof(); k.next()) {
        const QString nr = k.value(QStringLiteral("SchuelerNr")).toString();
        // The course query can select one pupil or all, so the filter is applied again here to
        // match the pupils of m_schueler.
        if (m_inFilter && !m_inFilter(nr))
            continue;
        const int art = Kursart(k.value(QStringLiteral("Typ")).toInt(), k.value(QStringLiteral("Art")).toInt(),
                                k.value(QStringLiteral("Kategorie")).toInt());
        if (art < 0)
            continue;
        const QString fach = k.value(QStringLiteral("Fach")).toString();
        // The separator keeps different keys apart. Without it, number 1, kind 2, subject "3X" and
        // number 12, kind 3, subject "X" would both read "123X".
        const QString key = nr + u'\x1f' + QString::number(art) + u'\x1f' + fach;
        int geschrieben = 0;
        // Von and Bis are cut to the four grade columns: 0 to 2 reads Leistung1 and Leistung2, 3
        // to 6 reads Leistung3 and Leistung4. A null Bis counts as 0, so nothing is read.
        for (int j = std::max(1, k.value(QStringLiteral("Von")).toInt());
             j <= std::min(4, k.value(QStringLiteral("Bis")).toInt()); ++j) {
            const QVariant note = k.value(QStringLiteral("Leistung%1").arg(j));
            if (note.isNull())
                continue;
            // The hash gives 0 for an unknown key, which is taken as no row yet; this relies on
            // record numbers that are never 0.
            int zeile = zeilen.value(key);
            if (zeile == 0) {
                // All four semester fields start with the text for a missing grade, so semesters
                // without a result are filled as well. AnzahlSem starts at 0 and is raised after
                // the course has been read.
                QVariantList rec{0, nr, art, fach, 0};
                for (int s = 1; s <= 4; ++s)
                    rec << TGlobalDM::DecodeNote(QVariant(), fach, QString(), m_semester, s);
                m_faecher->appendRecord(rec);
                zeile = m_faecher->recNo();
                zeilen.insert(key, zeile);
            }
            m_faecher->setRecNo(zeile);
            m_faecher->edit();
            const QString text = TGlobalDM::DecodeNote(note, fach, QString(), m_semester, j);
            const QString feld = QStringLiteral("Sem%1").arg(j);
            // a second course of the subject in the same semester adds its result
            QSet<int>& sems = belegt[zeile];
            // The set is asked and not the field, because the field already holds the text for a
            // missing grade. The first result replaces that text and a further one is appended:
            // "11" and then "09" give "11/09".
            m_faecher->setValue(feld, sems.contains(j) ? m_faecher->value(feld).toString() + u'/' + text : text);
            sems.insert(j);
            m_faecher->post();
            ++geschrieben;
        }
        // A count above 0 also means that the key has a row, so the lookup below finds one. The
        // counts of several courses add up: two grades from one course and one from another give
        // 3.
        if (geschrieben > 0) {
            m_faecher->setRecNo(zeilen.value(key));
            m_faecher->edit();
            m_faecher->setValue(QStringLiteral("AnzahlSem"),
                                m_faecher->value(QStringLiteral("AnzahlSem")).toInt() + geschrieben);
            m_faecher->post();
        }
    }
    m_faecher->first();
}

// Copies the whole source table, whatever pupil or filter was chosen; SchuelerNr in each copied
// row tells whose subject it is.
void TQPhAbgZeugnReport::BuildAbgeschl()
{
    m_abgeschl->close();
    m_abgeschl->CreateTmpTable();
    m_abgeschl->open();
    // The fillers set NoteIsNull although Note holds dashes, so the flag and not the text tells
    // whether there is a real grade.
    for (int i = 0; i < FuellZeilenAbgeschl; ++i)
        m_abgeschl->appendRecord({0, QVariant(), QVariant(), QStringLiteral("---"), QVariant(), QVariant(),
                                  QStringLiteral("---"), true});
    SqlDataset a(m_db, QStringLiteral("SELECT SchuelerNr, Kennung, Fach, Von, Bis, Note FROM abgeschlfaecher"));
    a.open();
    // German number format turns 2.5 into "2,5" and 2.0 into "2".
    const QLocale de(QLocale::German);
    for (a.first(); !a.eof(); a.next()) {
        const QVariant note = a.value(QStringLiteral("Note"));
        m_abgeschl->appendRecord({0, a.value(QStringLiteral("SchuelerNr")), a.value(QStringLiteral("Kennung")),
                                  a.value(QStringLiteral("Fach")), a.value(QStringLiteral("Von")),
                                  a.value(QStringLiteral("Bis")), note.isNull() ? QString() : de.toString(note.toDouble()),
                                  note.isNull()});
    }
    m_abgeschl->first();
}

// Names match in any case. An unknown name returns false with value unchanged. The semester, the
// two date texts and verfuegung are those of the latest printing, so they must be stored before
// the report runs.
bool TQPhAbgZeugnReport::ReportGetValue(const QString& name, QVariant& value) const
{
    const QString n = name.toLower();
    if (n == u"fehlen")
        value = JahrgInfoBool(QStringLiteral("Fehlen11"), false);
    else if (n == u"verhalten")
        value = JahrgInfoBool(QStringLiteral("Verhalten11"), false);
    else if (n == u"schuljahr")
        value = SchuljahrText(TReportEnvironment::Current().AktJahrgang());
    else if (n == u"ortunddatum")
        value = m_ortUndDatum;
    else if (n == u"abgangdatum")
        value = m_abgangDatum;
    else if (n == u"kurshalbjahr" || n == u"semester")
        value = m_semester;
    else if (n == u"verfuegung")
        value = m_verfuegung;
    else
        return false;
    return true;
}

void TQPhAbgZeugnReport::DruckeListe(bool verfuegung, bool sortiertNachKlasse, int seiten, int semester,
                                     const QString& schuelerNr, const QString& abgangDatum, const QString& ortUndDatum)
{
    m_ortUndDatum = ortUndDatum;
    m_abgangDatum = abgangDatum;
    m_verfuegung = verfuegung;
    Vorbereiten(sortiertNachKlasse, semester, schuelerNr);
    ResetLayoutFilename(ReportID());
    // Without a pupil nothing is shown. Leaving here, before the report datasets exist and the
    // handler is set, means there is nothing to undo.
    if (m_schueler->isEmpty())
        return;
    TAbiFrxReportDM* dm = AbiFrxReportDM();
    if (!dm)
        throw std::logic_error("report data module not created");
    // Both report names read the one pupil query and so stand on the same pupil. They cannot be
    // made in the constructor, because the query is a new object in each call.
    auto* quelle = new TfrxDBDataset(this, m_schueler.get(), QStringLiteral("Datenquelle"));
    auto* deckblatt = new TfrxDBDataset(this, m_schueler.get(), QStringLiteral("DeckblattAbgang"));
    TAbiFRReport& report = *dm->Report;
    // Runs on each way out, also after an exception. The handler holds this object and the
    // datasets point to m_schueler, so none of them may outlast this call.
    struct CleanUp {
        TAbiFRReport& report;
        QObject *a, *b;
        ~CleanUp()
        {
            report.onGetValue = nullptr;
            delete a;
            delete b;
        }
    } cleanUp{report, quelle, deckblatt};
    SetMainDataset(m_schueler.get());
    report.onGetValue = [this](const QString& n, QVariant& v) { return ReportGetValue(n, v); };
    // 0 selects both pages, 1 or 2 just that page, and any other number leaves the selection
    // empty.
    UseOnlyPagesIntern = seiten == 0   ? QStringList{QStringLiteral("1"), QStringLiteral("2")}
                         : seiten == 1 ? QStringList{QStringLiteral("1")}
                         : seiten == 2 ? QStringList{QStringLiteral("2")}
                                       : QStringList{};
    report.SetUseOnlyPages({}); // the front applies its own selection
    ShowReport(false);
}

} // namespace orvik
