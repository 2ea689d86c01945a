/*
 * Builds the table of certificate data, one wide row per pupil, from the pupils' course choices.
 * BuildTable runs two passes: FillVorbTable turns each choice into narrow rows, one per usable
 * half-year, in m_vorb; FillTB then cuts these into runs of one pupil, and FillPupil folds each
 * run into one row of m_tb. Both passes take subjects, course usage, exams and languages from a
 * Caches object that lives for one run. They rely on the sort order of the main query, which keeps
 * a pupil's rows together. Afterwards m_vorb is closed, while m_tb stays open on its first row.
 */
#include "reports/zeugndm.h"

#include "data/abiquery.h"
#include "domain/abitypes.h"
#include "domain/mapfieldsource.h"
#include "platform/dataset/sqldataset.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"

#include <QHash>
#include <QPair>
#include <QVector>

#include <array>

namespace orvik {

namespace {

// Holds the one registered module behind ZeugnDM and SetZeugnDM. Returning a reference to the
// pointer lets the same function serve reading and writing. The pointer does not own the module.
TZeugnDM*& current()
{
    static TZeugnDM* dm = nullptr;
    return dm;
}

// Besides being printed, this text marks a grade cell as still unused: FillPupil compares with it
// before it appends a grade.
const QString kLeer = QStringLiteral("--");
const QString kNichtBelegt = QStringLiteral("-----");

QString nr(int i) { return QString::number(i); }

// The order matters to both passes: a pupil's rows must be adjacent, and within a pupil the rows
// of one subject must follow each other so that they share a line. SchuelerNr after Nachname keeps
// pupils of the same surname apart. The inner join on kurse drops a choice whose course has no
// entry there.
QString sldSql()
{
    return QStringLiteral(
        "SELECT s.SchuelerNr, s.VOGO, s.DauerBildungsgang, s.ZeugnisVorname, s.Nachname, s.Geburtsdatum, "
        "s.Latinum, s.Graecum, s.Hebraicum, sld.Leistung1, sld.Leistung2, sld.Leistung3, sld.Leistung4, "
        "sld.Eingebracht1, sld.Eingebracht2, sld.Eingebracht3, sld.Eingebracht4, sld.PVFach1, sld.PVFach2, "
        "sld.PVFach3, sld.PVFach4, sld.Fach, sld.Kurs, sld.Von, sld.Bis, sld.Typ, sld.Funktion, kurse.ID AS KursID "
        "FROM schueler s, sld, kurse "
        "WHERE s.SchuelerNr = sld.SchuelerNr AND sld.Kurs = kurse.Kuerzel AND sld.Elfer = 0 "
        "AND sld.Funktion IN (:wfNormal, :wfWahlfach, :wfWahlpflichtfach) AND s.Ueberprueft = 1 "
        "AND (:EinSchueler = '' OR s.SchuelerNr = :SchuelerNr) "
        "ORDER BY Nachname, SchuelerNr, Fach, Kurs, Von, Bis");
}

// Task field letter -> line group.
int gruppeVon(const QString& aufgabenfeld)
{
    if (aufgabenfeld == u"A")
        return 0;
    if (aufgabenfeld == u"B")
        return 1;
    if (aufgabenfeld == u"C")
        return 2;
    // Everything else, an empty task field included, goes to the last group, which has the letter
    // S in the error message of FillPupil.
    return 3;
}

// Gives the mark printed behind an exam subject on the final certificate; an empty string means no
// mark. The comparisons rely on the order of the enum values, both for the exam codes and for the
// regulations.
QString markerAbi(GeltendeVOGO vogo, int kennung, int typ)
{
    switch (vogo) {
    case VOGO2002:
        return kennung == PLK1 || kennung == PLK2 ? QStringLiteral(" (LF)") : QString();
    case VOGO2005:
        return kennung >= pkP1 && kennung <= pkP3 ? QStringLiteral(" *)") : QString();
    default: {
        if (kennung < pkP1 || kennung > pkP5)
            return {};
        // The two marks can add up: pkP1 in a ktENiv course gets the eA mark followed by " *)",
        // while pkP4 in such a course gets the eA mark alone.
        QString m = typ == ktENiv ? QStringLiteral(" \u201EeA\u201C") : QString();
        // Up to VOGO2008 the star ends at the second exam, after it at the third. So pkP3 is
        // starred only under the later regulations.
        const int letzte = vogo <= VOGO2008 ? pkP2 : pkP3;
        if (kennung <= letzte)
            m += QStringLiteral(" *)");
        return m;
    }
    }
}

// Used instead of markerAbi when the table is not built for the final certificate. It names the
// exam's position and needs no regulation, because each code leads to one text.
QString markerVorlaeufig(int kennung)
{
    switch (kennung) {
    case PLK1: return QStringLiteral(" (LK1)");
    case PLK2: return QStringLiteral(" (LK2)");
    case PP3: return QStringLiteral(" (P3)");
    case PP4: return QStringLiteral(" (P4)");
    case pkP1: return QStringLiteral(" (P1)");
    case pkP2: return QStringLiteral(" (P2)");
    case pkP3: return QStringLiteral(" (P3)");
    case pkP4: return QStringLiteral(" (P4)");
    case pkP5: return QStringLiteral(" (P5)");
    default: return {};
    }
}

} // namespace

TZeugnDM* ZeugnDM() { return current(); }
// The caller keeps ownership; passing null unregisters the module.
void SetZeugnDM(TZeugnDM* dm) { current() = dm; }

// The look-up tables of one run, read once.
struct TZeugnDM::Caches {
    // A default Fach stands for an unknown subject: its name and task field are empty and its
    // category is -1.
    struct Fach {
        QString name, aufgabenfeld;
        QVariant zeugnisPos;
        int kategorie = -1;
    };
    // Usage of a course for one subject over the half-years anfang to ende, both included. Index 0
    // of verwend belongs to half-year 1.
    struct Valenz {
        int anfang = 0, ende = 0;
        std::array<QVariant, 4> verwend;
    };
    // The value -1 stands for an exam without a course type, so that a NULL is not read as type 0.
    struct PKurs {
        int kennung = 0;
        QString fach;
        int kursTyp = -1;
    };
    struct Sprache {
        QVariant von, bis;
        QString fach;
        bool anzeigen = false;
        int typ = 0;
    };
    QHash<QString, Fach> faecher;
    // Keyed by course ID and subject, since one course can count for several subjects. The vectors
    // keep the order of the query.
    QHash<QPair<int, QString>, QVector<Valenz>> valenzen;
    QHash<QString, QVector<PKurs>> pkurse; // by Kennung
    QHash<QString, QVector<Sprache>> sprachen;

    // The look-ups the build uses: the maps, or a locate per row.
    std::function<Fach(const QString&)> fach = [this](const QString& k) { return faecher.value(k); };
    // The first matching period wins, so the order of the vector decides when periods overlap. The
    // half-year d must lie in 1 to 4 because it indexes verwend; FillVorbTable skips other values
    // beforehand. A null result means that no usage is recorded.
    std::function<QVariant(int, const QString&, int)> verwendung = [this](int kurs, const QString& f, int d) {
        for (const Valenz& v : valenzen.value({kurs, f}))
            if (v.anfang <= d && d <= v.ende)
                return v.verwend[d - 1];
        return QVariant();
    };
    // Like the other preset look-ups it captures this. A copied Caches would go on reading the
    // maps of the original, so the object is passed on by reference.
    std::function<QVector<PKurs>(const QString&)> pruefungen = [this](const QString& nr) { return pkurse.value(nr); };
    std::function<QVector<Sprache>(const QString&)> sprachenVon = [this](const QString& nr) { return sprachen.value(nr); };
    // Keeps the data sets of locateReferenz alive as long as the look-ups that hold plain pointers
    // to them.
    std::vector<std::unique_ptr<SqlDataset>> tabellen;

    // Replaces all four look-ups; the maps then stay empty and unused.
    void locateReferenz(const QSqlDatabase& db);
};

// One locate per row on the four tables, as a reference for the maps.
void TZeugnDM::Caches::locateReferenz(const QSqlDatabase& db)
{
    auto tabelle = [&](const char* sql) {
        // Each data set sits behind its own unique_ptr, so the returned pointer stays valid when
        // the vector grows.
        tabellen.push_back(std::make_unique<SqlDataset>(db, QLatin1String(sql)));
        tabellen.back()->open();
        return tabellen.back().get();
    };
    SqlDataset* f = tabelle("SELECT Kuerzel, Aufgabenfeld, ZeugnisPos, Name, Kategorie FROM faecher");
    SqlDataset* v = tabelle("SELECT KursID, Fach, Anfang, Ende, Verwend1, Verwend2, Verwend3, Verwend4 FROM valenzen "
                            "ORDER BY KursID, SortKey, Anfang");
    SqlDataset* p = tabelle("SELECT SchuelerNr, Kennung, Fach, KursTyp FROM pkurse ORDER BY SchuelerNr, Kennung");
    SqlDataset* sp = tabelle("SELECT SchuelerNr, Von, Bis, Fach, AnzeigeImZeugnis, Typ FROM sprachen ORDER BY SchuelerNr, id");
    // An unknown subject gives a default Fach, just as value() does on the map.
    fach = [f](const QString& k) {
        if (!f->locate(QStringLiteral("Kuerzel"), QVariantList{k}))
            return Fach{};
        return Fach{f->value(QStringLiteral("Name")).toString(), f->value(QStringLiteral("Aufgabenfeld")).toString(),
                    f->value(QStringLiteral("ZeugnisPos")),
                    f->value(QStringLiteral("Kategorie")).isNull() ? -1 : f->value(QStringLiteral("Kategorie")).toInt()};
    };
    // Finds the first row of the course and subject and walks on until either changes. The column
    // name is made from d, so half-year 3 reads Verwend3.
    verwendung = [v](int kurs, const QString& fa, int d) {
        if (!v->locate(QStringLiteral("KursID;Fach"), {kurs, fa}))
            return QVariant();
        for (; !v->eof() && v->value(QStringLiteral("KursID")).toInt() == kurs
               && v->value(QStringLiteral("Fach")).toString() == fa;
             v->next())
            if (v->value(QStringLiteral("Anfang")).toInt() <= d && d <= v->value(QStringLiteral("Ende")).toInt())
                return v->value(QStringLiteral("Verwend") + QString::number(d));
        return QVariant();
    };
    // The walk ends at the first row of another pupil, so the query has to sort by SchuelerNr. A
    // pupil without exams gives an empty vector.
    pruefungen = [p](const QString& nr) {
        QVector<PKurs> r;
        if (!p->locate(QStringLiteral("SchuelerNr"), QVariantList{nr}))
            return r;
        for (; !p->eof() && p->value(QStringLiteral("SchuelerNr")).toString() == nr; p->next())
            r.append({p->value(QStringLiteral("Kennung")).toInt(), p->value(QStringLiteral("Fach")).toString(),
                      p->value(QStringLiteral("KursTyp")).isNull() ? -1 : p->value(QStringLiteral("KursTyp")).toInt()});
        return r;
    };
    sprachenVon = [sp](const QString& nr) {
        QVector<Sprache> r;
        if (!sp->locate(QStringLiteral("SchuelerNr"), QVariantList{nr}))
            return r;
        for (; !sp->eof() && sp->value(QStringLiteral("SchuelerNr")).toString() == nr; sp->next())
            r.append({sp->value(QStringLiteral("Von")), sp->value(QStringLiteral("Bis")),
                      sp->value(QStringLiteral("Fach")).toString(), sp->value(QStringLiteral("AnzeigeImZeugnis")).toBool(),
                      sp->value(QStringLiteral("Typ")).toInt()});
        return r;
    };
}

// An empty inFilter lets every pupil through. The fields of m_vorb are fixed and declared here
// once, whereas those of m_tb are made anew by each run.
TZeugnDM::TZeugnDM(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter, QObject* parent)
    : TGeneralDM(nullptr, parent), m_db(db), m_inFilter(std::move(inFilter))
{
    m_sld = new TAbiQuery(m_db, sldSql(), this);
    m_sld->setObjectName(QStringLiteral("SLDAbfrage"));
    m_vorb = new TTmpTable(this);
    m_vorb->setObjectName(QStringLiteral("VorbTable"));
    m_tb = new TTmpTable(this);
    m_tb->setObjectName(QStringLiteral("TB"));

    const auto T = QMetaType::QString;
    const auto I = QMetaType::Int;
    // The order of these fields is the order of the values that FillVorbTable passes to
    // appendRecord; a change here needs the same change there.
    m_vorb->addField(QStringLiteral("SchuelerNr"), T, 10);
    m_vorb->addField(QStringLiteral("VOGO"), T, 16);
    m_vorb->addField(QStringLiteral("Aufgabenfeld"), T, 1);
    m_vorb->addField(QStringLiteral("ZeugnisPos"), I);
    m_vorb->addField(QStringLiteral("Fach"), T, 35);
    m_vorb->addField(QStringLiteral("Kennung"), I);
    m_vorb->addField(QStringLiteral("Verwendung"), I);
    m_vorb->addField(QStringLiteral("ID"), I);
    m_vorb->addField(QStringLiteral("Typ"), I);
    m_vorb->addField(QStringLiteral("DauerBildungsgang"), I);
    m_vorb->addField(QStringLiteral("Note"), I);
    m_vorb->addField(QStringLiteral("Eingebracht"), I);
    m_vorb->addField(QStringLiteral("Sem"), I);
    m_vorb->addField(QStringLiteral("ZeugnisVorname"), T, 100);
    m_vorb->addField(QStringLiteral("Nachname"), T, 100);
    m_vorb->addField(QStringLiteral("Geburtsdatum"), QMetaType::QDate);
    m_vorb->addField(QStringLiteral("Funktion"), I);
    m_vorb->addField(QStringLiteral("Latinum"), I);
    m_vorb->addField(QStringLiteral("Hebraecum"), QMetaType::Bool);
    m_vorb->addField(QStringLiteral("Graecum"), QMetaType::Bool);
}

TZeugnDM::~TZeugnDM()
{
    // Unregisters only itself, so that deleting an old module does not remove a newer one that has
    // been registered since.
    if (current() == this)
        current() = nullptr;
}

// Runs the whole build. The first three arguments are kept in members because the passes read them
// from there; progress may be null. A pupil whose row cannot be built is reported in fehler and
// left out of the result, and the others are still built.
void TZeugnDM::BuildTable(const QString& filter, bool fuerAbiZeugnis, TFortschritt* progress, TFehlerSammler& fehler)
{
    m_filter = filter;
    m_fuerAbi = fuerAbiZeugnis;
    m_progress = progress;
    // Closes the working table on every way out, also when a pass throws. m_tb has no such guard
    // because it is the result.
    struct Close {
        TZeugnDM& m;
        ~Close() { m.m_vorb->close(); }
    } close{*this};
    m_vorb->close();
    m_vorb->CreateTmpTable();
    m_vorb->open();

    // Local to the run, so changes to the look-up tables take effect at the next build.
    Caches c;
    if (FLocateReferenz)
        c.locateReferenz(m_db);
    else {
        SqlDataset f(m_db, QStringLiteral("SELECT Kuerzel, Aufgabenfeld, ZeugnisPos, Name, Kategorie FROM faecher"));
        f.open();
        for (f.first(); !f.eof(); f.next())
            c.faecher.insert(f.value(QStringLiteral("Kuerzel")).toString(),
                             {f.value(QStringLiteral("Name")).toString(),
                              f.value(QStringLiteral("Aufgabenfeld")).toString(), f.value(QStringLiteral("ZeugnisPos")),
                              f.value(QStringLiteral("Kategorie")).isNull() ? -1
                                                                          : f.value(QStringLiteral("Kategorie")).toInt()});
        SqlDataset v(m_db, QStringLiteral("SELECT KursID, Fach, Anfang, Ende, Verwend1, Verwend2, Verwend3, Verwend4 "
                                          "FROM valenzen ORDER BY KursID, SortKey, Anfang"));
        v.open();
        for (v.first(); !v.eof(); v.next()) {
            Caches::Valenz z{v.value(QStringLiteral("Anfang")).toInt(), v.value(QStringLiteral("Ende")).toInt(), {}};
            // Column Verwend1 goes to index 0 and Verwend4 to index 3, matching the d - 1 in the
            // look-up.
            for (int i = 0; i < 4; ++i)
                z.verwend[i] = v.value(QStringLiteral("Verwend") + nr(i + 1));
            // Appending keeps the order by SortKey and Anfang, which decides between overlapping
            // periods.
            c.valenzen[{v.value(QStringLiteral("KursID")).toInt(), v.value(QStringLiteral("Fach")).toString()}].append(z);
        }
        SqlDataset p(m_db, QStringLiteral("SELECT SchuelerNr, Kennung, Fach, KursTyp FROM pkurse "
                                          "ORDER BY SchuelerNr, Kennung"));
        p.open();
        for (p.first(); !p.eof(); p.next())
            c.pkurse[p.value(QStringLiteral("SchuelerNr")).toString()].append(
                {p.value(QStringLiteral("Kennung")).toInt(), p.value(QStringLiteral("Fach")).toString(),
                 p.value(QStringLiteral("KursTyp")).isNull() ? -1 : p.value(QStringLiteral("KursTyp")).toInt()});
        SqlDataset s(m_db, QStringLiteral("SELECT SchuelerNr, Von, Bis, Fach, AnzeigeImZeugnis, Typ FROM sprachen "
                                          "ORDER BY SchuelerNr, id"));
        s.open();
        for (s.first(); !s.eof(); s.next())
            c.sprachen[s.value(QStringLiteral("SchuelerNr")).toString()].append(
                {s.value(QStringLiteral("Von")), s.value(QStringLiteral("Bis")), s.value(QStringLiteral("Fach")).toString(),
                 s.value(QStringLiteral("AnzeigeImZeugnis")).toBool(), s.value(QStringLiteral("Typ")).toInt()});
    }

    FillVorbTable(c);
    // The fields have to be complete before CreateTmpTable builds the table from them.
    CreateTBFields();
    m_tb->close();
    m_tb->CreateTmpTable();
    m_tb->open();
    // The report has to be started before FillTB adds rows to it; its two columns match the two
    // values given to AddFehler.
    fehler.NewBericht(QStringLiteral("Zeugnis-Vorbeitung"), {QStringLiteral("Schüler-Nr."), QStringLiteral("Fehlermeldung")});
    FillTB(c, fehler);
    fehler.AktiviereBeiFehler();
    m_tb->first();
}

// First pass: reads the choices in query order and writes one row for each half-year that has a
// usage. Half-years without one never reach the certificate.
void TZeugnDM::FillVorbTable(Caches& c)
{
    // In SQL a comparison with NULL is never true, so a NULL parameter would make the pupil
    // condition reject every row.
    const QString einer = m_filter.isNull() ? QStringLiteral("") : m_filter; // never NULL
    m_sld->setParam(QStringLiteral("EinSchueler"), einer);
    m_sld->setParam(QStringLiteral("SchuelerNr"), einer);
    m_sld->open();
    struct Close {
        SqlDataset& q;
        ~Close() { q.close(); }
    } close{*m_sld};
    if (m_progress)
        m_progress->start(m_sld->recordCount());

    QString vorigerSchueler;
    QVector<Caches::PKurs> pruefungen;
    bool vogo2002 = false;
    int id = 0;
    SqlDataset& q = *m_sld;
    for (q.first(); !q.eof(); q.next()) {
        const QString schueler = q.value(QStringLiteral("SchuelerNr")).toString();
        if (m_inFilter && !m_inFilter(schueler)) {
            // The continue below skips the step at the end of the loop, so it is made here;
            // otherwise the count would fall short of recordCount.
            if (m_progress)
                m_progress->step();
            continue;
        }
        // Regulation and exams are the same for all rows of a pupil, so they are fetched only when
        // the number changes. This works because the query keeps a pupil's rows together.
        if (schueler != vorigerSchueler) {
            vorigerSchueler = schueler;
            const TMapFieldSource src({{QStringLiteral("SchuelerNr"), schueler},
                                       {QStringLiteral("VOGO"), q.value(QStringLiteral("VOGO"))}});
            vogo2002 = GeltendeVOGOVonSchueler(src) == VOGO2002;
            pruefungen.clear();
            // The older regulation has its own range of exam codes. Entries outside the range in
            // force are dropped here, so the search below can only find exams that apply.
            const int von = vogo2002 ? PLK1 : pkP1;
            const int bis = vogo2002 ? PP4 : pkP5;
            for (const Caches::PKurs& p : c.pruefungen(schueler))
                if (p.kennung >= von && p.kennung <= bis)
                    pruefungen.append(p);
        }
        const int typ = q.value(QStringLiteral("Typ")).toInt();
        const int kursId = q.value(QStringLiteral("KursID")).toInt();
        for (int d = q.value(QStringLiteral("Von")).toInt(); d <= q.value(QStringLiteral("Bis")).toInt(); ++d) {
            // There are columns for four half-years only. A choice with Von 3 and Bis 5 gives rows
            // for 3 and 4, and 5 is passed over.
            if (d < 1 || d > 4)
                continue;
            // A subject entered for the single half-year replaces that of the choice. From here on
            // it also decides usage, exam and printed name, so one choice can end up on several
            // lines.
            const QString pv = q.value(QStringLiteral("PVFach") + nr(d)).toString();
            const QString fach = pv.isEmpty() ? q.value(QStringLiteral("Fach")).toString() : pv;
            const QVariant verwendung = c.verwendung(kursId, fach, d);
            if (verwendung.isNull() || verwendung.toInt() == vwNichtBewertbar)
                continue;
            // Stays null when the subject is no exam subject; FillPupil tests for that before it
            // adds a mark.
            QVariant kennung;
            // Subject and course type must both match, so the same subject at another level gets
            // no exam mark. Outside VOGO2002 an exam stored as ktGNiv2 also fits a ktGNiv3 course.
            // The first hit is taken.
            for (const Caches::PKurs& p : pruefungen)
                if (p.fach == fach && (p.kursTyp == typ || (!vogo2002 && p.kursTyp == ktGNiv2 && typ == ktGNiv3))) {
                    kennung = vogo2002 ? p.kennung - PLK1 : p.kennung;
                    break;
                }
            const Caches::Fach f = c.fach(fach);
            const QVariant note = q.value(QStringLiteral("Leistung") + nr(d));
            // The values are matched to the fields by position. The ID counts the rows of this run
            // from 1.
            m_vorb->appendRecord({schueler, q.value(QStringLiteral("VOGO")), f.aufgabenfeld, f.zeugnisPos, f.name, kennung,
                                  verwendung, ++id, typ, q.value(QStringLiteral("DauerBildungsgang")), note,
                                  q.value(QStringLiteral("Eingebracht") + nr(d)), d,
                                  q.value(QStringLiteral("ZeugnisVorname")), q.value(QStringLiteral("Nachname")),
                                  q.value(QStringLiteral("Geburtsdatum")), q.value(QStringLiteral("Funktion")),
                                  q.value(QStringLiteral("Latinum")), q.value(QStringLiteral("Hebraicum")).toBool(),
                                  q.value(QStringLiteral("Graecum")).toBool()});
        }
        if (m_progress)
            m_progress->step();
    }
}

// Lays out the wide result row. FillPupil puts the same field names together again from their
// parts, so both places must change together.
void TZeugnDM::CreateTBFields()
{
    m_tb->close();
    // Without this a second run would add the same fields once more.
    m_tb->clearFields();
    const auto T = QMetaType::QString;
    m_tb->addField(QStringLiteral("SchuelerNr"), T, 10);
    m_tb->addField(QStringLiteral("VOGO"), T, 16);
    for (int i = 1; i <= 4; ++i) {
        const QString s = QStringLiteral("Sprache") + nr(i);
        m_tb->addField(s, T, 30);
        m_tb->addField(s + QStringLiteral("Zusatz"), T, 64);
        m_tb->addField(s + QStringLiteral("Von"), T, 10);
        m_tb->addField(s + QStringLiteral("Bis"), T, 10);
    }
    m_tb->addField(QStringLiteral("ZeugnisVorname"), T, 100);
    m_tb->addField(QStringLiteral("Nachname"), T, 100);
    m_tb->addField(QStringLiteral("Geburtsdatum"), QMetaType::QDate);
    m_tb->addField(QStringLiteral("DauerBildungsgang"), QMetaType::Int);
    for (int i = 1; i <= 3; ++i) {
        const QString s = QStringLiteral("WahlSprache") + nr(i);
        m_tb->addField(s, T, 30);
        // the third one is spelled with a lower-case s
        m_tb->addField((i == 3 ? QStringLiteral("Wahlsprache3") : s) + QStringLiteral("Von"), T, 10);
        m_tb->addField(s + QStringLiteral("Bis"), T, 10);
        m_tb->addField(s + QStringLiteral("Zusatz"), T, 64);
    }
    for (int g = 0; g < GruppenAnzahl; ++g)
        for (int z = 1; z <= ZeilenJeGruppe[g]; ++z) {
            // The name is F, group, line: F12 is the second line of task field B, and F12S3 its
            // cell for half-year 3. Groups count from 0, lines and half-years from 1.
            const QString line = QStringLiteral("F%1%2").arg(g).arg(z);
            m_tb->addField(line, T, 40);
            for (int s = 1; s <= 4; ++s)
                m_tb->addField(line + QStringLiteral("S") + nr(s), T, 10);
        }
}

// Second pass: finds the run of rows of each pupil and hands it to FillPupil. An empty m_vorb
// leaves m_tb empty as well.
void TZeugnDM::FillTB(Caches& c, TFehlerSammler& fehler)
{
    const int n = m_vorb->recordCount();
    if (m_progress)
        m_progress->start(n);
    // first and last count from 0 and last is one past the run, whereas setRecNo counts from 1.
    // With 5 and 3 rows for two pupils the runs are 0 to 5 and 5 to 8.
    int first = 0;
    while (first < n) {
        m_vorb->setRecNo(first + 1);
        const QString schueler = m_vorb->value(QStringLiteral("SchuelerNr")).toString();
        int last = first + 1;
        for (; last < n; ++last) {
            m_vorb->setRecNo(last + 1);
            if (m_vorb->value(QStringLiteral("SchuelerNr")).toString() != schueler)
                break;
        }
        try {
            FillPupil(c, first, last);
        } catch (const Exception& e) {
            // FillPupil has a row half filled when it throws; cancel discards it, so that the next
            // pupil starts with a fresh one.
            m_tb->cancel();
            fehler.AddFehler({schueler, e.message()});
        }
        if (m_progress)
            for (int i = first; i < last; ++i)
                m_progress->step();
        first = last;
    }
}

// Folds the rows first to last - 1 of m_vorb into one row of m_tb. The range must not be empty and
// must belong to one pupil. Nothing is stored before the post at the end, so an exception on the
// way leaves no partial row.
void TZeugnDM::FillPupil(Caches& c, int first, int last)
{
    TTmpTable& tb = *m_tb;
    TTmpTable& vb = *m_vorb;
    vb.setRecNo(first + 1);
    const QString schueler = vb.value(QStringLiteral("SchuelerNr")).toString();
    tb.append();
    // These values are repeated on each row of the pupil, so the first row is enough.
    for (const char* f : {"SchuelerNr", "VOGO", "DauerBildungsgang", "ZeugnisVorname", "Nachname", "Geburtsdatum"})
        tb.setValue(QLatin1String(f), vb.value(QLatin1String(f)));
    const TMapFieldSource pupil({{QStringLiteral("SchuelerNr"), schueler},
                                 {QStringLiteral("VOGO"), vb.value(QStringLiteral("VOGO"))},
                                 {QStringLiteral("DauerBildungsgang"), vb.value(QStringLiteral("DauerBildungsgang"))}});
    const GeltendeVOGO vogo = GeltendeVOGOVonSchueler(pupil);

    // languages
    int pflicht = 0, wahl = 0;
    const int eph = EPhJahrgangsstufe(pupil);
    for (const Caches::Sprache& s : c.sprachenVon(schueler)) {
        if (!s.anzeigen)
            continue;
        // Two separate counters, moved on only for languages that are shown, so the slots fill
        // without gaps. A compulsory language between two chosen ones does not disturb the
        // numbering of the chosen ones.
        const QString slot = s.typ == spWahlpflicht || s.typ == spPflicht ? QStringLiteral("Sprache") + nr(++pflicht)
                                                                        : QStringLiteral("WahlSprache") + nr(++wahl);
        const Caches::Fach f = c.fach(s.fach);
        tb.setValue(slot, f.name);
        QString zusatz;
        if (f.kategorie == fkLatein) {
            // m_vorb still stands on the pupil's first row here; the look-ups work on other data
            // and do not move it.
            switch (vb.value(QStringLiteral("Latinum")).toInt()) {
            case laklein: zusatz = QStringLiteral("Kleines Latinum"); break;
            case lanormal: zusatz = QStringLiteral("Latinum"); break;
            case lagross: zusatz = QStringLiteral("Großes Latinum"); break;
            default: break;
            }
        } else if (f.kategorie == fkGriechisch && vb.value(QStringLiteral("Graecum")).toBool()) {
            zusatz = QStringLiteral("Graecum");
        } else if (f.kategorie == fkHebraeisch && vb.value(QStringLiteral("Hebraecum")).toBool()) {
            zusatz = QStringLiteral("Hebraecum");
        }
        tb.setValue(slot + QStringLiteral("Zusatz"), zusatz);
        tb.setValue((slot == u"WahlSprache3" ? QStringLiteral("Wahlsprache3") : slot) + QStringLiteral("Von"),
                    QStringLiteral("Klasse ") + s.von.toString());
        // A language given up by the end of the introductory phase is dated by class, a later one
        // by year: if eph is 10, an end of 10 reads "Klasse 10" and an end of 12 reads "Jg. 12".
        const int bis = s.bis.toInt();
        tb.setValue(slot + QStringLiteral("Bis"),
                    (bis <= eph ? QStringLiteral("Klasse ") : QStringLiteral("Jg. ")) + s.bis.toString());
    }
    // Fills the slots left over so that no language field prints blank; with two compulsory
    // languages these are slots 3 and 4. The Zusatz fields stay unset.
    for (int i = pflicht + 1; i <= 4; ++i) {
        tb.setValue(QStringLiteral("Sprache%1").arg(i), kNichtBelegt);
        tb.setValue(QStringLiteral("Sprache%1Von").arg(i), QStringLiteral("---"));
        tb.setValue(QStringLiteral("Sprache%1Bis").arg(i), QStringLiteral("---"));
    }
    for (int i = wahl + 1; i <= 3; ++i) {
        tb.setValue(QStringLiteral("WahlSprache%1").arg(i), kNichtBelegt);
        tb.setValue(i == 3 ? QStringLiteral("Wahlsprache3Von") : QStringLiteral("WahlSprache%1Von").arg(i),
                    QStringLiteral("---"));
        tb.setValue(QStringLiteral("WahlSprache%1Bis").arg(i), QStringLiteral("---"));
    }

    // subject lines
    static const char* const feldName = "ABCS";
    // Lines used so far in each group; a value of 0 also tells that letzte holds no text yet.
    std::array<int, GruppenAnzahl> zeilen{};
    std::array<QString, GruppenAnzahl> letzte;
    for (int r = first; r < last; ++r) {
        vb.setRecNo(r + 1);
        // The text is finished with all its marks before it is compared, so a half-year with a
        // different usage or exam mark starts a line of its own.
        QString text = vb.value(QStringLiteral("Fach")).toString();
        const QVariant verw = vb.value(QStringLiteral("Verwendung"));
        if (!verw.isNull() && verw.toInt() == vwKompetenz)
            text += QStringLiteral(" [K]");
        const QVariant kennung = vb.value(QStringLiteral("Kennung"));
        if (!kennung.isNull()) {
            const int k = kennung.toInt();
            text += m_fuerAbi ? markerAbi(vogo, k, vb.value(QStringLiteral("Typ")).toInt()) : markerVorlaeufig(k);
        }
        const int g = gruppeVon(vb.value(QStringLiteral("Aufgabenfeld")).toString());
        // Only the last line of the group is compared. Four rows of one subject with the same text
        // therefore share a line, but a text that returns after another one gets a new line.
        if (zeilen[g] == 0 || letzte[g] != text) {
            // More lines than the layout has would need fields that do not exist, so the pupil is
            // given up here; FillTB reports the message.
            if (++zeilen[g] > ZeilenJeGruppe[g])
                throw Exception(QStringLiteral("Zu viele Kurse in Aufgabenfeld ") + QLatin1Char(feldName[g]));
            letzte[g] = text;
            tb.setValue(QStringLiteral("F%1%2").arg(g).arg(zeilen[g]), text);
        }
        const QString line = QStringLiteral("F%1%2").arg(g).arg(zeilen[g]);
        // Puts dashes in all cells of a new line. On later rows of the same line the cells are no
        // longer empty, so grades already entered are kept.
        for (int s = 1; s <= 4; ++s)
            if (tb.value(line + QStringLiteral("S") + nr(s)).toString().isEmpty())
                tb.setValue(line + QStringLiteral("S") + nr(s), kLeer);
        const QString cell = line + QStringLiteral("S") + vb.value(QStringLiteral("Sem")).toString();
        QString t = tb.value(cell).toString();
        // A second grade for the same half-year is added behind a slash: 11 and then 8 give
        // "11/08". A cell that holds only dashes is replaced, so no slash appears before the first
        // grade.
        t = t == kLeer ? QString() : t + u'/';
        const QVariant note = vb.value(QStringLiteral("Note"));
        if (note.isNull())
            t += kLeer;
        else if (IntToAbiBloecke(vb.value(QStringLiteral("Eingebracht")).toInt()).mask() != 0)
            t += QStringLiteral("%1").arg(note.toInt(), 2, 10, QLatin1Char('0'));
        else
            t += QStringLiteral("(%1)").arg(note.toInt(), 2, 10, QLatin1Char('0'));
        tb.setValue(cell, t);
    }
    for (int g = 0; g < GruppenAnzahl; ++g)
        for (int z = zeilen[g] + 1; z <= ZeilenJeGruppe[g]; ++z) {
            const QString line = QStringLiteral("F%1%2").arg(g).arg(z);
            tb.setValue(line, kNichtBelegt);
            for (int s = 1; s <= 4; ++s)
                tb.setValue(line + QStringLiteral("S") + nr(s), kLeer);
        }
    // Only now does the row become part of the result.
    tb.post();
}

} // namespace orvik
