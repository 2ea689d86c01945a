/*
 * Prints the course distribution of one pupil or of a filtered group, one record per chosen
 * course. Vorbereiten fills the six conditions of the SQL text, stores the display options and
 * opens the query; for its records berechne derives the composed texts. DruckeListe runs
 * Vorbereiten first and then shows the report, whose template values come from GetValue. That
 * order matters, since GetValue merely returns what the last preparation stored.
 */
#include "reports/wahlmitteilreport.h"

#include "data/abiquery.h"
#include "domain/abitypes.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"

namespace orvik {

namespace {

// The subject's abbreviation is named FachKuerzel beside the course's
// Kuerzel, so that both columns stay readable.
const char* const kSql =
    "SELECT s.Schwerpunkt, "
    "IF(sld.von = 1 AND (sld.Bis >= 1 AND sld.Bis <= 4), IF(s.DauerBildungsgang = 13, k.Stunden13, k.Stunden12), 0) as Stunden1, "
    "IF((sld.von >= 1 AND sld.Von <= 2) AND (sld.Bis >= 2 AND sld.Bis <= 4), IF(s.DauerBildungsgang = 13, k.Stunden13, k.Stunden12), 0) as Stunden2, "
    "IF((sld.von >= 1 AND sld.Von <= 3) AND (sld.Bis >= 3 AND sld.Bis <= 4), IF(s.DauerBildungsgang = 13, k.Stunden13, k.Stunden12), 0) as Stunden3, "
    "IF((sld.von >= 1 AND sld.Von <= 4) AND (sld.Bis = 4), IF(s.DauerBildungsgang = 13, k.Stunden13, k.Stunden12), 0) as Stunden4, "
    "s.SchuelerNr, s.Vorname, s.Nachname, s.Geburtsdatum, s.Geschlecht, "
    "f.Name AS Fach, sld.Von, sld.Bis, sld.Art, sld.Funktion, "
    "sld.Fach AS SLDFachKuerzel, sld.PVFach1, sld.PVFach2, sld.PVFach3, sld.PVFach4, "
    "k.Kuerzel, l.Nachname AS LehrerNachname, l.Anrede AS LehrerAnrede, "
    "l2.Nachname AS TutorNachname, l2.Anrede AS TutorAnrede, l2.Geschlecht AS TutorGeschlecht, "
    "pk.Kennung, f.Aufgabenfeld, f.ZeugnisPos, f.Kuerzel AS FachKuerzel "
    "FROM (((((sld LEFT OUTER JOIN pkurse pk ON ((pk.SchuelerNr = sld.SchuelerNr) AND (pk.Fach = sld.Fach) "
    "AND ((pk.Kurstyp = sld.Typ) OR ((pk.Kurstyp = :ktGNiv2) AND (sld.Typ = :ktGNiv3))))) "
    "LEFT OUTER JOIN kurse k ON k.Kuerzel = sld.Kurs) "
    "LEFT OUTER JOIN lehrer l ON l.Kuerzel = k.Lehrer) "
    "INNER JOIN schueler s ON sld.SchuelerNr = s.SchuelerNr) "
    "LEFT OUTER JOIN lehrer l2 ON s.Tutor = l2.Kuerzel) "
    "INNER JOIN faecher f ON f.Kuerzel = sld.Fach "
    "WHERE (%1) AND (%2) AND (%3) AND (%4) AND (%5) AND (%6) "
    "ORDER BY s.Nachname, s.Vorname, s.Geburtsdatum, f.Aufgabenfeld, f.ZeugnisPos, f.Kuerzel";

// A null part becomes an empty string. A course without a teacher, possible through the outer
// joins, thus yields a single space.
QString verbunden(const QVariant& a, const QVariant& b)
{
    return a.toString() + u' ' + b.toString();
}

// Installed as onCalcFields by the constructor. It fills the six calculated fields registered
// there, so a name changed in one place must change in the other.
void berechne(Dataset& d)
{
    auto v = [&](const char* n) { return d.value(QLatin1String(n)); };
    d.setValue(QStringLiteral("KomplettName"), verbunden(v("Vorname"), v("Nachname")));
    d.setValue(QStringLiteral("LehrerName"), verbunden(v("LehrerAnrede"), v("LehrerNachname")));
    d.setValue(QStringLiteral("TutorName"), verbunden(v("TutorAnrede"), v("TutorNachname")));
    const QVariant kennung = v("Kennung");
    QString fach = v("Fach").toString() + u' ';
    // The range check protects the index into PKennungenText. Without a valid code the text is the
    // subject name followed by a space.
    if (!kennung.isNull() && kennung.toInt() >= 0 && kennung.toInt() < PKennungenCount)
        fach += u'(' + abiText(PKennungenText[size_t(kennung.toInt())]) + u')';
    d.setValue(QStringLiteral("FachText"), fach);
    d.setValue(QStringLiteral("Zeitraum"), v("Von").toString() + QStringLiteral(" - ") + v("Bis").toString());
    QStringList liste;
    bool gesetzt = false;
    // Clamped to 1 to 4 because the query supplies just PVFach1 to PVFach4. Half-years without
    // their own entry fall back to the chosen subject: with Von 2, Bis 3, SLDFachKuerzel "A",
    // PVFach2 empty and PVFach3 "B", the result is "(A, B)".
    for (int h = std::max(1, v("Von").toInt()); h <= std::min(4, v("Bis").toInt()); ++h) {
        const QString pv = d.value(QStringLiteral("PVFach%1").arg(h)).toString();
        gesetzt = gesetzt || !pv.isEmpty();
        liste << (pv.isEmpty() ? v("SLDFachKuerzel").toString() : pv);
    }
    // If no half-year has its own entry, the list would merely repeat the subject, so the field
    // stays empty.
    d.setValue(QStringLiteral("PVInfo"), gesetzt ? u'(' + liste.join(QStringLiteral(", ")) + u')' : QString());
}

} // namespace

TWahlMitteilReport::TWahlMitteilReport(const QSqlDatabase& db, TFilterBedingung filter, QObject* owner)
    : TAbiFrxHelper(owner), m_db(db), m_filter(std::move(filter))
{
    m_abfrage = std::make_unique<TAbiQuery>(db, QString());
    m_abfrage->setObjectName(QStringLiteral("Abfrage"));
    for (const char* f : {"KomplettName", "LehrerName", "TutorName", "FachText", "Zeitraum", "PVInfo"})
        m_abfrage->addCalcField(QLatin1String(f));
    m_abfrage->afterOpen = [](Dataset& d) { kurslisten::Formate(d, {}); };
    m_abfrage->onCalcFields = berechne;
    new TfrxDBDataset(this, m_abfrage.get(), QStringLiteral("Abfrage"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
    m_report = new TAbiFRReport(this);
    m_report->setObjectName(QStringLiteral("Report"));
    m_report->Title = QStringLiteral("Kursverteilung");
    SetReportID(QStringLiteral("WahlMitteilReport"));
    SetMainDataset(m_abfrage.get());
}

TWahlMitteilReport::~TWahlMitteilReport() = default;

// Builds the condition that a course covers at least one selected half-year. For {1, 3} a course
// from 2 to 4 matches through half-year 3. With elfer set, numbers above 2 are ignored, so {3}
// alone gives "0=1" and no records. The OR terms rely on the parentheses around %1 in kSql.
QString TWahlMitteilReport::SemFilter(const QSet<int>& sems, bool elfer)
{
    QStringList terme;
    for (int h = 1; h <= (elfer ? 2 : 4); ++h)
        if (sems.contains(h))
            terme << QStringLiteral(" ((sld.Von <= %1) AND (sld.Bis >= %1)) ").arg(h);
    return terme.isEmpty() ? QStringLiteral("0=1") : terme.join(QStringLiteral("OR "));
}

// Can be called repeatedly: the query is closed, given new SQL and opened again. The returned
// reference points to the member query, so the next call replaces its records.
TAbiQuery& TWahlMitteilReport::Vorbereiten(const QString& schuelerNr, bool elfer, bool lehrer, bool kurse,
                                           const QString& infotext, const QSet<int>& wf, const QSet<int>& ka,
                                           const QSet<int>& sems)
{
    m_titel = elfer ? QStringLiteral("Kursverteilung (Phase)") : QStringLiteral("Kursverteilung");
    m_report->Title = m_titel;
    const bool einer = !schuelerNr.isEmpty();
    m_abfrage->close();
    // The multi-argument arg() replaces the six markers in one pass, so a percent sign in an
    // inserted condition is not expanded again. For a single pupil m_filter is bypassed and the
    // number alone selects; without a pupil number or filter that condition becomes "0=0".
    m_abfrage->setSql(QString::fromLatin1(kSql).arg(
        SemFilter(sems, elfer), QStringLiteral("sld.Art in (%1)").arg(kurslisten::Liste(ka)),
        QStringLiteral("sld.Funktion in (%1)").arg(kurslisten::Liste(wf)),
        elfer ? QStringLiteral("sld.Elfer = true") : QStringLiteral("sld.Elfer = false"),
        einer || !m_filter ? QStringLiteral("0=0") : m_filter(QStringLiteral("s")),
        einer ? QStringLiteral("s.SchuelerNr = :SchuelerNr") : QStringLiteral("0=0")));
    // The placeholder is in the SQL only for a single pupil, so the parameter is bound under the
    // same condition.
    if (einer)
        m_abfrage->setParam(QStringLiteral("SchuelerNr"), schuelerNr);
    m_lehrer = lehrer;
    m_kurse = kurse;
    // Text of nothing but whitespace counts as no text; other text keeps its leading and trailing
    // blanks.
    m_infoText = infotext.trimmed().isEmpty() ? QString() : infotext;
    m_abfrage->open();
    return *m_abfrage;
}

// Returns false for an unknown name and leaves value unchanged.
bool TWahlMitteilReport::GetValue(const QString& name, QVariant& value) const
{
    if (kurslisten::Name(name, "InfoText"))
        value = m_infoText;
    else if (kurslisten::Name(name, "LehrerAnzeigen"))
        value = m_lehrer;
    else if (kurslisten::Name(name, "KurseAnzeigen"))
        value = m_kurse;
    else if (kurslisten::Name(name, "Titel"))
        value = m_titel;
    else
        return false;
    return true;
}

void TWahlMitteilReport::DruckeListe(const QString& schuelerNr, bool elfer, bool lehrer, bool kurse,
                                     const QString& infotext, const QSet<int>& wf, const QSet<int>& ka,
                                     const QSet<int>& sems)
{
    // Must precede Zeigen, which receives the opened query and a callback reading the stored
    // options.
    Vorbereiten(schuelerNr, elfer, lehrer, kurse, infotext, wf, ka, sems);
    UseOnlyPagesIntern.clear();
    kurslisten::Zeigen(*this, [this](const QString& n, QVariant& v) { return GetValue(n, v); }, {m_abfrage.get()});
}

} // namespace orvik
