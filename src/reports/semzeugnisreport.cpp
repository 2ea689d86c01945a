/*
 * Builds the semester reports as one wide table row per pupil and prints them in two runs. The
 * query gives one row per course. While the pupil number stays the same, each course is placed on
 * a numbered line of a group such as A or P; when it changes, the open row is completed and posted
 * and a new one begins. The cover data hangs on the finished table as a detail dataset. The print
 * method then shows the table twice, filtered first to VOGO2002 and then to the later regulations,
 * with the remaining texts supplied by a value handler.
 */
#include "reports/semzeugnisreport.h"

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

#include <algorithm>
#include <array>

namespace orvik {

namespace {

// The semester's columns and the order come from fixed texts only.
QString abfrageSql(int h, bool nachTutor)
{
    // %1 is the half-year and picks the numbered columns, so 3 reads Leistung3 and ThemaText3. %2
    // puts the tutor ahead of the name. BuildTable starts a new record at each change of pupil
    // number, so it relies on the order to bring a pupil's courses together; the later sort fields
    // decide which course gets the lower line. A filled PVFach replaces the chosen subject when
    // the valence and the subject name are looked up.
    return QStringLiteral(
               "SELECT s.SchuelerNr, s.Nachname, s.Vorname, s.ZeugnisVorname, s.Geburtsdatum, s.Geburtsort, "
               "s.Geschlecht, s.SPBefreit%1 AS SportAttest, s.SemZeugn%1Bem AS Bemerkung, f.Name AS Fach, "
               "f.Aufgabenfeld, sld.Kurs, pk.Kennung, k.Leistungskurs, sld.Art, k.Nummer AS Kursnummer, "
               "sld.Leistung%1 AS Bewertung, v.ThemaText%1 AS Thema, CONCAT_WS(' ', l.Anrede, l.Nachname) AS Lehrer, "
               "tl.Geschlecht AS TutorGeschlecht, tl.Nachname AS TutorNachname, tl.Vorname AS TutorVorname, "
               "tl.Anrede AS TutorAnrede, f.ZeugnisPos, v.Verwend%1 AS Verwendung, s.VOGO, k.ENKurs, f.Kategorie "
               "FROM schueler s LEFT JOIN lehrer tl ON s.Tutor = tl.Kuerzel "
               "JOIN sld ON s.SchuelerNr = sld.SchuelerNr "
               "LEFT JOIN pkurse pk ON pk.SchuelerNr = sld.SchuelerNr AND pk.Fach = sld.Fach "
               "AND (pk.KursTyp = sld.Typ OR (pk.KursTyp = :ktGNiv2 AND sld.Typ = :ktGNiv3)) "
               "JOIN kurse k ON k.Kuerzel = sld.Kurs LEFT JOIN lehrer l ON l.Kuerzel = k.Lehrer "
               "JOIN valenzen v ON v.KursID = k.ID "
               "AND v.Fach = IF(sld.PVFach%1 IS NULL OR sld.PVFach%1 = '', sld.Fach, sld.PVFach%1) "
               "JOIN faecher f ON f.Kuerzel = v.Fach "
               "WHERE sld.Elfer = 0 AND sld.Von <= :Sem AND :Sem <= sld.Bis AND sld.Funktion IN (:wfNormal, :wfWahlfach) "
               "AND (:Einer = '' OR s.SchuelerNr = :SchuelerNr) "
               "ORDER BY %2s.Nachname, s.Vorname, s.Geburtsdatum, sld.Art, f.Aufgabenfeld, f.ZeugnisPos, f.Name")
        .arg(h)
        .arg(nachTutor ? QStringLiteral("tl.Nachname, tl.Vorname, ") : QString());
}

// The position in Gruppen is also the index into Zeilen::belegt. Callers use the result without a
// check, so the letters they pass, P, S, A, B and C, have to exist in Gruppen.
int gruppeIndex(char g)
{
    for (int i = 0; i < int(std::size(TSemZeugnisReport::Gruppen)); ++i)
        if (TSemZeugnisReport::Gruppen[i].name == g)
            return i;
    return -1;
}

} // namespace

// Lines used per group for the pupil of the current row.
struct TSemZeugnisReport::Zeilen {
    QString schuelerNr;
    bool sportAttest = false;
    // Counts the lines filled in order. The lines of the group at index 0 are fixed by the exam
    // subject instead and are tracked in lk.
    std::array<int, 6> belegt{};
    std::array<bool, 3> lk{}; // lines of group L taken
};

TSemZeugnisReport::TSemZeugnisReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter,
                                     QObject* owner)
    : TAbiFrxHelper(owner), m_db(db), m_inFilter(std::move(inFilter))
{
    SetReportID(QStringLiteral("QPhaseStudienbuchReport"));
    m_t = new TTmpTable(this);
    m_t->setObjectName(QStringLiteral("T"));
    new TfrxDBDataset(this, m_t, QStringLiteral("T"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
    auto* titel = new TAbiFRReport(this);
    titel->setObjectName(QStringLiteral("Report"));
    titel->Title = QStringLiteral("Semesterzeugnis");
}

TSemZeugnisReport::~TSemZeugnisReport() = default;

void TSemZeugnisReport::CreateFields()
{
    const auto T = QMetaType::QString;
    // BuildTable comes here on each run, so the fields of the last run have to be removed before
    // the same names are added again.
    m_t->close();
    m_t->clearFields();
    m_t->addField(QStringLiteral("SchuelerNr"), T, 10);
    m_t->addField(QStringLiteral("SchuelerBez"), T, 100);
    m_t->addField(QStringLiteral("Geschlecht"), T, 1);
    m_t->addField(QStringLiteral("TutorGeschlecht"), T, 1);
    m_t->addField(QStringLiteral("TutorNachname"), T, 25);
    m_t->addField(QStringLiteral("TutorVorname"), T, 25);
    m_t->addField(QStringLiteral("TutorAnrede"), T, 15);
    m_t->addField(QStringLiteral("Bemerkung"), T);
    m_t->addField(QStringLiteral("VOGO"), T, 16);
    for (const Gruppe& g : Gruppen)
        for (int n = 1; n <= g.zeilen; ++n) {
            // Field names consist of group letter, line number and suffix, such as "A2Note".
            // Platziere and Abschliessen put together the same names, so a change here has to be
            // made there too.
            const QString p = QLatin1Char(g.name) + QString::number(n);
            m_t->addField(p + QStringLiteral("PK"), QMetaType::Int);
            m_t->addField(p + QStringLiteral("Fach"), T, 40);
            m_t->addField(p + QStringLiteral("Nr"), T, 5);
            m_t->addField(p + QStringLiteral("LT"), T, 130);
            m_t->addField(p + QStringLiteral("Note"), T, 5);
        }
}

void TSemZeugnisReport::BuildTable(int semester, bool nachTutor, const QString& schuelerNr)
{
    // The number becomes part of column names in the SQL, so it is forced into 1 to 4: 0 becomes 1
    // and 7 becomes 4.
    m_semester = std::clamp(semester, 1, 4);
    m_sportBefreitAnzeigen = JahrgInfoBool(QStringLiteral("SportBefreitAnzeigen"), false);
    CreateFields();
    m_t->CreateTmpTable();
    m_t->open();
    SqlDataset q(m_db, abfrageSql(m_semester, nachTutor));
    // The query takes all pupils when Einer is an empty text. Bound as NULL, the comparison with
    // '' would not be true and no pupil would be found, so a null string is turned into an empty
    // one.
    const QString einer = schuelerNr.isNull() ? QStringLiteral("") : schuelerNr;
    q.setParam(QStringLiteral("Einer"), einer);
    q.setParam(QStringLiteral("SchuelerNr"), einer);
    q.setParam(QStringLiteral("Sem"), m_semester);
    q.setParam(QStringLiteral("ktGNiv2"), int(ktGNiv2));
    q.setParam(QStringLiteral("ktGNiv3"), int(ktGNiv3));
    q.setParam(QStringLiteral("wfNormal"), int(wfNormal));
    q.setParam(QStringLiteral("wfWahlfach"), int(wfWahlfach));
    q.open();
    Zeilen z;
    bool offen = false;
    // Placing a course can throw in the middle of a record. The half-filled row is then cancelled;
    // after a normal end offen is false and nothing happens.
    struct Abbruch {
        TTmpTable& t;
        bool& offen;
        ~Abbruch()
        {
            if (offen && t.state() != dsBrowse)
                t.cancel();
        }
    } abbruch{*m_t, offen};
    for (q.first(); !q.eof(); q.next()) {
        const QString nr = q.value(QStringLiteral("SchuelerNr")).toString();
        // Checked before the change of pupil, so a pupil who is filtered out neither starts nor
        // ends a record.
        if (m_inFilter && !m_inFilter(nr))
            continue;
        // The previous record has to be completed while z still holds that pupil's counters and
        // sports exemption; only then are they reset.
        if (!offen || nr != z.schuelerNr) {
            if (offen)
                Abschliessen(z);
            z = Zeilen{};
            z.schuelerNr = nr;
            z.sportAttest = q.value(QStringLiteral("SportAttest")).toBool();
            m_t->append();
            offen = true;
            m_t->setValue(QStringLiteral("SchuelerNr"), nr);
            QStringList bez{q.value(QStringLiteral("Nachname")).toString(), q.value(QStringLiteral("ZeugnisVorname")).toString(),
                            q.value(QStringLiteral("Geburtsdatum")).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                            q.value(QStringLiteral("Geburtsort")).toString()};
            m_t->setValue(QStringLiteral("SchuelerBez"), bez.join(QStringLiteral(", ")));
            // The head fields are taken once, from the pupil's first course row, as the joins
            // repeat them on each row.
            for (const char* f : {"Geschlecht", "TutorGeschlecht", "TutorNachname", "TutorVorname", "TutorAnrede", "VOGO"})
                m_t->setValue(QLatin1String(f), q.value(QLatin1String(f)));
            const QString bem = q.value(QStringLiteral("Bemerkung")).toString();
            m_t->setValue(QStringLiteral("Bemerkung"), bem.isEmpty() ? QStringLiteral("---") : bem);
        }
        Platziere(q, z);
    }
    // No change of pupil follows the last one, so that record is completed here. If no row passed
    // the filter, the table stays empty.
    if (offen) {
        Abschliessen(z);
        offen = false;
    }
    m_t->first();

    // The report dataset points to the old cover dataset, so it goes before the next line replaces
    // that one. On the first run the pointer is null and the delete does nothing.
    delete m_studienbuchFrx;
    m_studienbuch = StudienbuchDeckblatt(m_db, TReportEnvironment::Current().GetSchulart(), false, schuelerNr);
    // Applies the same pupil filter as the loop above, so the cover data covers no pupil whom the
    // table leaves out.
    m_studienbuch->onFilterRecord = [this](Dataset& r) {
        return !m_inFilter || m_inFilter(r.value(QStringLiteral("SchuelerNr")).toString());
    };
    m_studienbuch->setFiltered(true);
    m_studienbuch->open();
    // Ties the cover data to the pupil of the current table row; m_t therefore has to be filled
    // before.
    m_studienbuch->setMaster(m_t, QStringLiteral("SchuelerNr"), QStringLiteral("SchuelerNr"));
    m_studienbuchFrx = new TfrxDBDataset(this, m_studienbuch.get(), QStringLiteral("DeckblattStudienbuch"));
}

void TSemZeugnisReport::Platziere(Dataset& q, Zeilen& z)
{
    const GeltendeVOGO vogo = GeltendeVOGOVonSchueler(SchuelerQuelle(z.schuelerNr, q.value(QStringLiteral("VOGO"))));
    const QVariant kennungV = q.value(QStringLiteral("Kennung"));
    // A course that is no exam subject gets -1, which lies in none of the exam ranges tested below
    // and is stored as pkOhne in the end.
    const int kennung = kennungV.isNull() ? -1 : kennungV.toInt();
    const QString nr = z.schuelerNr;
    // Lines of the first group stand for one exam subject each, so a second course for the same
    // line stops the run with the pupil's number in the message.
    auto besetzt = [&](int zeile, const char* text) {
        if (z.lk[size_t(zeile)])
            throw Exception(QString::fromUtf8(text) + nr);
        z.lk[size_t(zeile)] = true;
    };
    int g = -1, zeile = -1;
    bool seminar = false;
    if (vogo == VOGO2002 && q.value(QStringLiteral("Leistungskurs")).toBool()) {
        g = 0;
        zeile = kennung == PLK1 ? 0 : kennung == PLK2 ? 1 : 2;
        besetzt(zeile, zeile == 0   ? "Mehr als ein Kurs für LK1 bei "
                       : zeile == 1 ? "Mehr als ein Kurs für LK2 bei "
                                    : "Mehr als ein zusätzlicher LK bei ");
    } else if (vogo != VOGO2002 && q.value(QStringLiteral("ENKurs")).toBool() && kennung >= pkP1 && kennung <= pkP3) {
        g = 0;
        zeile = kennung - pkP1;
        besetzt(zeile, zeile == 0   ? "Mehr als ein Kurs für P1 bei "
                       : zeile == 1 ? "Mehr als ein Kurs für P2 bei "
                                    : "Mehr als ein Kurs für P3 bei ");
    } else if (q.value(QStringLiteral("Art")).toInt() != kaNormal) {
        // The kind of course counts before its field, so a course in field A that is not kaNormal
        // also lands in group P.
        g = gruppeIndex('P');
        // The counter is raised before the test: the third course makes it 3 and takes line index
        // 2, the fourth makes it 4 and throws.
        if (++z.belegt[g] > 3)
            throw Exception(QStringLiteral("Mehr als 3 Projekt- oder Fachpraxiskurse bei ") + nr);
        zeile = z.belegt[g] - 1;
    } else {
        const QString af = q.value(QStringLiteral("Aufgabenfeld")).toString();
        if (af == u"A" || af == u"B" || af == u"C") {
            g = gruppeIndex(af.at(0).toLatin1());
            if (++z.belegt[g] > 5)
                throw Exception(QStringLiteral("Mehr als 5 Kurse im Aufgabenfeld %1 bei ").arg(af) + nr);
        } else {
            // Takes whatever has no field A, B or C, including an empty one.
            g = gruppeIndex('S');
            if (++z.belegt[g] > 3)
                throw Exception(QStringLiteral("Mehr als 3 Kurse im Seminarfach oder in Sport ") + nr);
            // Affects only the printed name further down; other courses of this group keep the
            // name of their subject.
            seminar = q.value(QStringLiteral("Kategorie")).toInt() == fkSeminar;
        }
        zeile = z.belegt[g] - 1;
    }
    // Lines count from 0 in the code and from 1 in the field names: group A with line index 1
    // gives the prefix "A2".
    const QString p = QLatin1Char(Gruppen[g].name) + QString::number(zeile + 1);
    QString fach = seminar ? QStringLiteral("Seminarfach") : q.value(QStringLiteral("Fach")).toString();
    const QVariant verw = q.value(QStringLiteral("Verwendung"));
    if (!verw.isNull() && verw.toInt() == vwKompetenz)
        fach += QStringLiteral(" [K]");
    m_t->setValue(p + QStringLiteral("Fach"), fach);
    // Only pkP1 to pkP5 are stored as they are; other values, among them the -1 from above, become
    // pkOhne.
    m_t->setValue(p + QStringLiteral("PK"), kennung >= pkP1 && kennung <= pkP5 ? kennung : int(pkOhne));
    m_t->setValue(p + QStringLiteral("Nr"), q.value(QStringLiteral("Kurs")));
    m_t->setValue(p + QStringLiteral("LT"),
                  q.value(QStringLiteral("Lehrer")).toString() + QStringLiteral(": ") + q.value(QStringLiteral("Thema")).toString());
    const QVariant note = q.value(QStringLiteral("Bewertung"));
    m_t->setValue(p + QStringLiteral("Note"), note.isNull() ? QStringLiteral("---") : ZweiStellen(note));
}

void TSemZeugnisReport::Abschliessen(Zeilen& z)
{
    // The exemption takes the next free line of group S, after the pupil's courses. It can
    // therefore be entered only when the last course is placed, and it throws when three lines are
    // already in use.
    if (m_sportBefreitAnzeigen && z.sportAttest) {
        const int g = gruppeIndex('S');
        if (++z.belegt[g] > 3)
            throw Exception(QStringLiteral("Mehr als 2 Kurse in Sport bei ") + z.schuelerNr);
        const QString p = QStringLiteral("S") + QString::number(z.belegt[g]);
        m_t->setValue(p + QStringLiteral("Fach"), QStringLiteral("Sport"));
        m_t->setValue(p + QStringLiteral("Nr"), QStringLiteral("---"));
        m_t->setValue(p + QStringLiteral("LT"), QStringLiteral("---"));
        m_t->setValue(p + QStringLiteral("Note"), QStringLiteral("befr."));
    }
    // Goes over the whole record, so lines without a course are filled too: empty texts become
    // "---" and a missing PK becomes pkOhne, as on the sports line entered above, which sets no
    // PK.
    for (int i = 0; i < m_t->fieldCount(); ++i) {
        Field& f = m_t->field(i);
        if (f.type() == QMetaType::QString && f.value().toString().isEmpty())
            f.setValue(QStringLiteral("---"));
        else if (f.value().isNull() && f.name().endsWith(QStringLiteral("PK")))
            f.setValue(int(pkOhne));
    }
    // Ends the edit, so the caller can append the next pupil.
    m_t->post();
}

bool TSemZeugnisReport::ReportGetValue(const QString& name, QVariant& value) const
{
    // Lowering the name once lets the layout write it in any case, but the names compared below
    // have to be in lower case.
    const QString n = name.toLower();
    TReportEnvironment& env = TReportEnvironment::Current();
    const int jg = env.AktJahrgang();
    if (n == u"ortunddatum")
        value = m_ortUndDatum;
    else if (n == u"schuljahr") {
        // Half-years 1 and 2 belong to the first school year, 3 and 4 to the next: with jg 2023,
        // half-year 3 gives "2024/2025".
        const int y = m_semester <= 2 ? jg : jg + 1;
        value = QStringLiteral("%1/%2").arg(y).arg(y + 1);
    } else if (n == u"kurshalbjahr")
        value = m_semester;
    else if (n == u"schuljahrvonbis")
        value = SchuljahrText(jg);
    else if (n == u"erwerbsa")
        value = ErwerbSA(env.GetSchulart());
    else if (n == u"eintrittsa")
        value = EintrittSA(env.GetSchulart());
    else
        return false;
    return true;
}

void TSemZeugnisReport::DruckeListe(int semester, const QString& ortUndDatum, int seiten, bool nachTutor,
                                    const QString& schuelerNr)
{
    // Kept in a member because the value handler reads it later, while the report is being shown.
    m_ortUndDatum = ortUndDatum;
    BuildTable(semester, nachTutor, schuelerNr);
    TAbiFrxReportDM* dm = AbiFrxReportDM();
    if (!dm)
        throw std::logic_error("report data module not created");
    TAbiFRReport& report = *dm->Report;
    const int schulart = TReportEnvironment::Current().GetSchulart();
    // Runs on each way out from here, including the early return and exceptions. The table loses
    // its filter, and the handler, which captures this object, is taken off the data module's
    // report, which would otherwise keep calling it.
    struct CleanUp {
        TTmpTable& t;
        TAbiFRReport& report;
        ~CleanUp()
        {
            t.setFiltered(false);
            report.onGetValue = nullptr;
        }
    } cleanUp{*m_t, report};
    // the "Bericht" values come through the value handler here, for both prints
    report.onGetValue = [this](const QString& n, QVariant& v) { return ReportGetValue(n, v); };
    // The first run shows only pupils under VOGO2002 and pays no attention to seiten; it is left
    // out when there are none.
    m_t->setFilter(VOGOFilter({VOGO2002}, schulart));
    m_t->setFiltered(true);
    m_t->first();
    if (!m_t->isEmpty()) {
        UseOnlyPagesIntern.clear();
        SetMainDataset(m_t);
        report.SetUseOnlyPages({}); // the front applies its own selection
        ShowReport(false);
    }
    // Filtering is still switched on, so changing the text is enough; the cursor then has to be
    // moved to the first record of the new selection.
    m_t->setFilter(VOGOFilter({VOGO2005, VOGO2007, VOGO2008, VOGO2012, VOGO2014, VOGO2016}, schulart));
    m_t->first();
    // Stands before the empty check, so the reset also happens when the second run is left out.
    ResetLayoutFilename(ReportID());
    if (m_t->isEmpty())
        return;
    SetMainDataset(m_t);
    // 1 and 2 pick that single page; any other value, such as 0, prints both.
    UseOnlyPagesIntern = seiten == 1   ? QStringList{QStringLiteral("1")}
                         : seiten == 2 ? QStringList{QStringLiteral("2")}
                                       : QStringList{QStringLiteral("1"), QStringLiteral("2")};
    report.SetUseOnlyPages({}); // the front applies its own selection
    ShowReport(false);
}

} // namespace orvik
