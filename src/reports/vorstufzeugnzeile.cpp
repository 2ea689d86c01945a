// One row of T of the introductory-phase and preparatory-course certificates.
#include "reports/vorstufzeugnreport.h"

#include "data/tmptable.h"
#include "domain/abitypes.h"
#include "platform/util/exception.h"
#include "reports/zeugnishilfen.h"
#include "rules/fremdsprache.h"

#include <QDate>

#include <algorithm>

namespace orvik {

namespace {

// Stands for "nothing here" in block padding, in empty behaviour texts and in the closing pass of
// fillAbgeschlossen. A missing mark is shown differently, as "--" from bewertung.
const QString kZeileStrich = QStringLiteral("---");
using Note = TVorstufZeugnReport::Note;

bool gymnasial(int schulart)
{
    return schulart == saGymnasium || schulart == saKGS_SZ || schulart == saAbendGymnasium || schulart == saKolleg;
}

// Subject categories that do not count as graded subjects.
bool keinFachBewertet(int kategorie, GeltendeVOGO vogo, int schulart)
{
    // These three categories go to the course lines whatever the regulation and school type; the
    // two checks below depend on one or the other.
    if (kategorie == fkRechtskunde || kategorie == fkPaedagogik || kategorie == fkPsychologie)
        return true;
    if (kategorie == fkPhilosophie && (vogo == VOGO2002 || vogo == VOGO2005 || vogo == VOGO2007))
        return true;
    // Geography counts as a graded subject at the four school types named in gymnasial and as a
    // plain course elsewhere.
    return kategorie == fkErdkunde && !gymnasial(schulart);
}

// The KursA row sorts before the KlasseA row.
bool kursZuerst(const Note& k, const Note& l, bool abgang)
{
    // Compares task field, then certificate position, then the start of the language. On a full
    // tie the result is false, so the class row goes first. For a leaving certificate the language
    // start is ignored. Both input lists must already be sorted by the same keys, or the merge in
    // fillRow mixes up the task fields.
    if (k.aufgabenfeld != l.aufgabenfeld)
        return k.aufgabenfeld < l.aufgabenfeld;
    if (k.zeugnisPos != l.zeugnisPos)
        return k.zeugnisPos < l.zeugnisPos;
    return !abgang && k.spracheVon.toInt() < l.spracheVon.toInt();
}

QString bewertung(const QVariant& v) { return v.isNull() ? QStringLiteral("--") : ZweiStellen(v); }

// The subject-grade and course lines of one pupil, with their limits.
class Zeilen {
public:
    Zeilen(TTmpTable& t, const QString& wer, bool bloecke) : m_t(t), m_wer(wer), m_bloecke(bloecke) {}

    // Set by fillRow while it places the marks and read after the merge, to decide whether the
    // exemption line is needed.
    bool sport = false;

    // A subject-grade line; `block` lets a new task field start a block of six.
    void fach(const QString& name, const QString& note, const QString& feld, bool block)
    {
        // Pads the rest of the current block before a new task field begins. With two subjects in
        // the first field, m_fach is 2 and m_grenze 6; the next field fills slots 3 to 6 with
        // "---", raises the limit to 12 and starts at slot 7. On the first line nothing is padded,
        // as both counters are 0, and the limit becomes 6.
        if (block && m_bloecke && (m_ersteZeile || feld != m_letztesFeld)) {
            for (; m_fach < m_grenze; ++m_fach)
                for (const char* p : {"FF", "FB", "AFELD"})
                    m_t.setValue(QLatin1String(p) + QString::number(m_fach + 1), kZeileStrich);
            m_grenze += 6;
        }
        if (block && m_bloecke) {
            m_ersteZeile = false;
            m_letztesFeld = feld;
        }
        // Slots count from 1, and padded slots use up the limit too: a pupil with few subjects
        // spread over several task fields gets closer to 21 than the number of marks suggests.
        if (++m_fach > TVorstufZeugnReport::MaxFachBewertungen)
            throw zuViele(TVorstufZeugnReport::MaxFachBewertungen, "Einträge für Fach-Bewertungen bei Schüler ");
        m_t.setValue(QStringLiteral("FF%1").arg(m_fach), name);
        m_t.setValue(QStringLiteral("FB%1").arg(m_fach), note);
        m_t.setValue(QStringLiteral("AFELD%1").arg(m_fach), feld);
    }

    // A graded course, elective-compulsory (KMP) or not (KM).
    void kurs(bool wahlpflicht, const Note& n, const QString& thema, const QString& note)
    {
        // A reference, so that the increment below reaches the member counter; the two kinds of
        // course are numbered and limited separately.
        int& z = wahlpflicht ? m_kmp : m_km;
        if (++z > (wahlpflicht ? TVorstufZeugnReport::MaxWahlpflicht : TVorstufZeugnReport::MaxMitBewertung))
            throw wahlpflicht ? zuViele(TVorstufZeugnReport::MaxWahlpflicht, "Einträge für Wahlpflicht-Kurse  bei Schüler ")
                              : zuViele(TVorstufZeugnReport::MaxMitBewertung,
                                        "Einträge für Kurse mit Leistungsbewertung bei Schüler ");
        const QString p = wahlpflicht ? QStringLiteral("KMP") : QStringLiteral("KM");
        m_t.setValue(p + QStringLiteral("F%1").arg(z), n.fach);
        // Rows from class teaching carry no course number or topic into the table. Text fields
        // left empty here receive "---" at the end of the row.
        if (n.kurs) {
            m_t.setValue(p + QStringLiteral("N%1").arg(z), n.kursnummer);
            m_t.setValue(p + QStringLiteral("T%1").arg(z), thema);
        }
        m_t.setValue(p + QStringLiteral("B%1").arg(z), note);
    }

    // A course without grades.
    void ohneBewertung(const Note& n, const QString& thema)
    {
        if (++m_ko > TVorstufZeugnReport::MaxOhneBewertung)
            throw zuViele(TVorstufZeugnReport::MaxOhneBewertung, "Einträge für Kurse ohne Leistungsbewertung bei Schüler ");
        m_t.setValue(QStringLiteral("KOF%1").arg(m_ko), n.fach);
        m_t.setValue(QStringLiteral("KON%1").arg(m_ko), n.kursnummer);
        m_t.setValue(QStringLiteral("KOT%1").arg(m_ko), thema);
    }

private:
    // The message ends with the pupil's name, so the user can find the record. The literals
    // contain umlauts, hence the UTF-8 conversion.
    Exception zuViele(int max, const char* was) const
    {
        return Exception(QStringLiteral("Mehr als %1 ").arg(max) + QString::fromUtf8(was) + m_wer);
    }

    TTmpTable& m_t;
    QString m_wer;
    bool m_bloecke;
    // m_fach is the last used subject slot, m_grenze the last slot of the current block; the
    // latter stays 0 when blocks are off.
    int m_fach = 0, m_kmp = 0, m_km = 0, m_ko = 0, m_grenze = 0;
    bool m_ersteZeile = true;
    QString m_letztesFeld;
};

} // namespace

// Copies the pupil's query record into the current row of T, so fillRow must have appended that
// row first.
void TVorstufZeugnReport::fillStammdaten(const QVariantMap& s)
{
    TTmpTable& t = *m_t;
    t.setValue(QStringLiteral("SchuelerNr"), s.value(QStringLiteral("SchuelerNr")));
    // An invalid or missing birth date formats as an empty string, which leaves an empty part
    // between the commas.
    const QStringList bez{s.value(QStringLiteral("Nachname")).toString(), s.value(QStringLiteral("ZeugnisVorname")).toString(),
                          s.value(QStringLiteral("Geburtsdatum")).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                          s.value(QStringLiteral("Geburtsort")).toString()};
    t.setValue(QStringLiteral("SchuelerBez"), bez.join(QStringLiteral(", ")));
    t.setValue(QStringLiteral("Vorname"), s.value(QStringLiteral("ZeugnisVorname")));
    for (const char* f : {"Nachname", "Geburtsort", "Geburtsdatum", "Geschlecht", "Klasse11", "Versaeumt", "Entschuldigt",
                          "Bemerkung", "BemerkungAuto", "LehrerAnrede", "LehrerNachname", "LehrerVorname", "VOGO"})
        t.setValue(QLatin1String(f), s.value(QLatin1String(f)));
    t.setValue(QStringLiteral("VersaeumtEPh1"), s.value(QStringLiteral("Versaeumt111")));
    t.setValue(QStringLiteral("VersaeumtEPh2"), s.value(QStringLiteral("Versaeumt112")));
    t.setValue(QStringLiteral("EntschuldigtEPh1"), s.value(QStringLiteral("Entschuldigt111")));
    t.setValue(QStringLiteral("EntschuldigtEPh2"), s.value(QStringLiteral("Entschuldigt112")));
    // The dash is set here because the closing pass in fillAbgeschlossen exempts both fields.
    for (const char* f : {"ArbeitsV", "SozialV"}) {
        const QString v = s.value(QLatin1String(f)).toString();
        t.setValue(QLatin1String(f), v.isEmpty() ? kZeileStrich : v);
    }
    t.setValue(QStringLiteral("SprachenAbschluss"),
               TFremdsprache::generateFremdsprachenText(LatinumArten(s.value(QStringLiteral("Latinum")).toInt()),
                                                        s.value(QStringLiteral("Graecum")).toBool(),
                                                        s.value(QStringLiteral("Hebraicum")).toBool()));
    if (m_vorkurs)
        for (const char* f : {"KlasseVorkurs", "VorkursTeilgenommen", "VorkursNurSprachverpflichtung",
                              "SprachenverpflichtungImAusland"})
            t.setValue(QLatin1String(f), s.value(QLatin1String(f)));
}

// Builds one pupil's row from start to post: master data, merged marks, extra lines, completed
// subjects. The half-year, the certificate kind and m_abgeschl must be set beforehand. Too many
// entries raise an exception that leaves before the post.
void TVorstufZeugnReport::fillRow(const QVariantMap& s, const QVector<Note>& kurs, const QVector<Note>& klasse)
{
    TTmpTable& t = *m_t;
    const QString nr = s.value(QStringLiteral("SchuelerNr")).toString();
    const GeltendeVOGO vogo = GeltendeVOGOVonSchueler(
        SchuelerQuelle(nr, s.value(QStringLiteral("VOGO")), s.value(QStringLiteral("DauerBildungsgang"))));
    t.append();
    fillStammdaten(s);

    Zeilen z(t, s.value(QStringLiteral("Vorname")).toString() + u' ' + s.value(QStringLiteral("Nachname")).toString(),
             m_ab2019 || m_vorkurs);
    auto platziere = [&](const Note& n) {
        // The second half-year's mark and topic apply only if the row runs to the second
        // half-year. A course with bis = 1 printed in half-year 2 therefore shows leistung1 and
        // thema1.
        const bool zweite = m_halbjahr == 2 && n.bis == 2;
        const QString note = bewertung(zweite ? n.leistung2 : n.leistung1);
        const QString thema = zweite ? n.thema2 : n.thema1;
        // Kind 0 becomes a subject line, 4 a graded course and 5 an elective-compulsory one. Here
        // even class rows can reach kurs(), which is why that method checks n.kurs.
        if (m_vorkurs) {
            // marks by their kind; others are not printed
            if (n.fachart == 0)
                z.fach(n.fach, note, n.aufgabenfeld, true);
            else if (n.fachart == 4 || n.fachart == 5)
                z.kurs(n.fachart == 5, n, thema, note);
            else
                return;
        } else if (!n.kurs) {
            z.fach(n.fach, note, n.aufgabenfeld, true);
        } else {
            const QVariant verw = m_halbjahr == 1 ? n.verwend1 : n.verwend2;
            // Courses without a usable grade leave the lambda here, so an ungraded sport course
            // does not set the sport flag and the exemption line can still appear.
            if (verw.isNull() || verw.toInt() == vwNichtBewertbar) {
                z.ohneBewertung(n, thema);
                return;
            }
            // A non-zero zeugnis11Kategorie decides alone: 1 gives a subject line, other values a
            // course line. With 0 the category and the function of the course decide.
            const bool fachBewertung =
                n.zeugnis11Kategorie != 0
                    ? n.zeugnis11Kategorie == 1
                    : !keinFachBewertet(n.kategorie, vogo, m_schulart) && n.funktion != wfSportTheorie
                          && n.funktion != wfWahlfach && n.funktion != wfWahlpflichtfach;
            if (fachBewertung)
                z.fach(n.fach, note, n.aufgabenfeld, true);
            else
                z.kurs(n.funktion == wfWahlpflichtfach, n, thema, note);
        }
        if (n.kategorie == fkSport)
            z.sport = true;
    };
    // both sources merged in their sort order
    int i = 0, j = 0;
    // Merges two sorted lists; when one is used up, the rest of the other follows in its own
    // order.
    while (i < kurs.size() || j < klasse.size()) {
        if (j >= klasse.size() || (i < kurs.size() && kursZuerst(kurs[i], klasse[j], m_abgang)))
            platziere(kurs[i++]);
        else
            platziere(klasse[j++]);
    }
    // An exempted pupil gets this line only if no sport mark was placed. Passing false for block
    // appends it right after the last subject, without padding or a new block.
    if (m_sportBefreitAnzeigen && !z.sport && s.value(QStringLiteral("SportAttest")).toBool())
        z.fach(QStringLiteral("Sport"), QStringLiteral("befr."), QString(), false);
    if (m_verfuegung)
        z.fach(QStringLiteral("Verfügung"), QString(), QString(), false);
    // Has to follow the other entries, because it turns the texts still empty into dashes, among
    // them the blank mark of the line above.
    fillAbgeschlossen(nr);
    t.post();
}

void TVorstufZeugnReport::fillAbgeschlossen(const QString& nr)
{
    TTmpTable& t = *m_t;
    const QVector<QVariantMap> abg = m_abgeschl.value(nr);
    // At most three completed subjects fit; further ones are dropped without an exception, unlike
    // the marks.
    for (int k = 0; k < std::min<int>(MaxAbgeschlossen, int(abg.size())); ++k) {
        t.setValue(QStringLiteral("AF%1").arg(k + 1), abg[k].value(QStringLiteral("Fach")));
        t.setValue(QStringLiteral("AV%1").arg(k + 1), abg[k].value(QStringLiteral("Von")));
        t.setValue(QStringLiteral("AB%1").arg(k + 1), abg[k].value(QStringLiteral("Bis")));
        t.setValue(QStringLiteral("AN%1").arg(k + 1), abg[k].value(QStringLiteral("Note")));
    }
    // every text still empty shows "---", except the memos and the sentences
    static const QStringList ausnahmen{QStringLiteral("ArbeitsV"), QStringLiteral("SozialV"), QStringLiteral("Bemerkung"),
                                       QStringLiteral("BemerkungAuto"), QStringLiteral("SprachenAbschluss"),
                                       QStringLiteral("KlasseVorkurs")};
    // Touches string fields only, so empty numbers and dates stay empty.
    for (int k = 0; k < t.fieldCount(); ++k) {
        Field& f = t.field(k);
        if (f.type() == QMetaType::QString && f.value().toString().isEmpty() && !ausnahmen.contains(f.name()))
            f.setValue(kZeileStrich);
    }
}

} // namespace orvik
