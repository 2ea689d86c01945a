/*
 * Prints the Abitur certificates one regulation group at a time through the shared report of the
 * report data module. DruckeReport has a temporary TZeugnDM build the leading table TB, and
 * BuildErgTable derives one row of exam results from each TB row. While the report walks TB, its
 * row-changed callback calls Positioniere, which moves the student and exam tables to the same
 * student. The two maps from student number to row are filled in BuildErgTable, so the student
 * table must be open before it, and both LeereFelderMelden and the printing must come after it.
 */
#include "reports/abizeugnrep.h"

#include "domain/abitypes.h"
#include "platform/dataset/sqldataset.h"
#include "platform/reports/reportdatasource.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"
#include "reports/reportenvironment.h"
#include "reports/zeugndm.h"
#include "rules/fremdsprache.h"

namespace orvik {

namespace {

// Pads points to two digits, so 7 becomes "07" and 12 stays "12". Null gives an empty text, which
// keeps a missing mark apart from a real "00".
QString zweistellig(const QVariant& v)
{
    return v.isNull() ? QString() : QStringLiteral("%1").arg(v.toInt(), 2, 10, QLatin1Char('0'));
}

// One print pass: which regulation it selects, which template it uses for each paper format and
// what the user is asked first.
struct Gruppe {
    // Holds a GeltendeVOGO value as int; DruckeReport casts it back to get the name it filters by.
    int index;
    const char* a3;
    const char* a4;
    // Takes effect only when the A4 template is used; an A3 pass ignores it.
    bool split;
    const char* frage; // empty: the general question
};

// The regulation groups in print order (VOGO2007 prints with VOGO2008).
const Gruppe kGruppen[] = {
    {VOGO2002, "AbiturZeugnis", "AbiturZeugnis", true,
     "Sie können nun die Zeugnisse ab der Verordnung 2002 drucken. Dabei werden die Zeugnisse nach Verordnung "
     "getrennt ausgedruckt."},
    {VOGO2005, "AbiturZeugnis2005", "AbiturZeugnis2005", true,
     "Sie können nun die Zeugnisse ab der Verordnung 2005 drucken. Dabei werden die Zeugnisse nach Verordnung "
     "getrennt ausgedruckt."},
    {VOGO2008, "AbiturZeugnis2011", "AbiturZeugnis2011", true,
     "Sie können nun die Zeugnisse ab der Verordnung 2008 (Zeugnisversion 2011) drucken. Dabei werden die Zeugnisse "
     "nach Verordnung getrennt ausgedruckt."},
    {VOGO2012, "AbiturZeugnis2014_A3", "AbiturZeugnis2014_A4", false, ""},
    {VOGO2014, "AbiturZeugnis2014_A3", "AbiturZeugnis2014_A4", false, ""},
    {VOGO2016, "AbiturZeugnis2018_A3", "AbiturZeugnis2018_A4", false, ""},
};

// Doubles single quotes so that a name can stand inside a quoted filter literal: a'b becomes a''b.
// Without this a quote in the name would end the literal early.
QString sq(const QString& s)
{
    QString r = s;
    return r.replace(u'\'', QStringLiteral("''"));
}

} // namespace

// Sets up the datasets and the text values but opens nothing; DruckeReport opens the tables for
// each run. An empty inFilter lets every student through.
TAbiZeugnRep::TAbiZeugnRep(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter, QObject* parent)
    : QObject(parent), m_db(db), m_inFilter(std::move(inFilter))
{
    m_schueler = new SqlDataset(
        m_db,
        QStringLiteral("SELECT SchuelerNr, ZeugnisVorname, Nachname, Geburtsdatum, Geburtsort, PLZ, Wohnort, Geschlecht, "
                       "SportPraktisch, SportAttest, Latinum, Graecum, Hebraicum, PSBlock1, Block1, Block2, Block3, "
                       "GesamtPunkte, Durchschnitt, ZeugnisDatum, AbiZeugnisBemerkungen, AbiZusatzBemerkungen, BLLFach, "
                       "BLLSchriftl, BLLKolloqium, BesondLL, BLLMehrfach, VOGO, kurse_eingebracht FROM schueler "
                       "ORDER BY SchuelerNr"),
        this);
    m_schueler->setObjectName(QStringLiteral("SchuelerTable"));
    // These four fields are not in the query; SchuelerTableCalcFields fills them from the columns
    // of the same row.
    m_schueler->addCalcField(QStringLiteral("DNText1"));
    m_schueler->addCalcField(QStringLiteral("DNText2"));
    m_schueler->addCalcField(QStringLiteral("Bem"));
    m_schueler->addCalcField(QStringLiteral("Abschluss"));
    m_schueler->onCalcFields = [this](Dataset& d) { SchuelerTableCalcFields(d); };
    m_schueler->onFilterRecord = [this](Dataset& d) {
        return !m_inFilter || m_inFilter(d.value(QStringLiteral("SchuelerNr")).toString());
    };
    m_schueler->setFiltered(true);

    m_erg = new TTmpTable(this);
    m_erg->setObjectName(QStringLiteral("ErgTable"));
    const auto T = QMetaType::QString;
    m_erg->addField(QStringLiteral("SchuelerNr"), T, 10);
    // One set of columns for each of the five exam slots. The marks are text, not numbers, because
    // a cell may also hold "--" or a pair such as "12/09".
    for (const char* g : {"LK1", "LK2", "P3", "P4", "P5"}) {
        const QString p = QLatin1String(g);
        m_erg->addField(p + QStringLiteral("Fach"), T, 35);
        // The fifth slot gets no Klausur column; BuildErgTable writes only an oral cell for pkP5.
        if (p != u"P5")
            m_erg->addField(p + QStringLiteral("Klausur"), T, 10);
        m_erg->addField(p + QStringLiteral("mdl"), T, 10);
        m_erg->addField(p + QStringLiteral("Mehrfach"), QMetaType::Int);
    }
    m_erg->addField(QStringLiteral("bllFach"), T, 30);
    m_erg->addField(QStringLiteral("bllSchriftl"), T, 10);
    m_erg->addField(QStringLiteral("bllKoll"), T, 10);

    // subjects and exam subjects, for templates that read them directly
    m_faecher = new SqlDataset(m_db, QStringLiteral("SELECT Kuerzel, Kategorie, Name FROM faecher ORDER BY Kuerzel"), this);
    m_faecher->setObjectName(QStringLiteral("FaecherTable"));
    m_pkurse = new SqlDataset(m_db,
                              QStringLiteral("SELECT SchuelerNr, Kennung, Klausur, Mdl, MdlPruefungsArt, Fach, Mehrfach "
                                             "FROM pkurse ORDER BY SchuelerNr, Kennung"),
                              this);
    m_pkurse->setObjectName(QStringLiteral("PKurseTable"));
    // Templates that read the exam table directly thus show points with two digits as well,
    // matching what zweistellig writes into the derived table.
    m_pkurse->afterOpen = [](Dataset& d) {
        for (const char* f : {"Klausur", "Mdl"})
            d.fieldByName(QLatin1String(f)).setDisplayFormat(QStringLiteral("00"));
    };

    m_front = new TAbiFrxHelper(this);
    // These names are how templates address the data. The dataset for ZeugnDM.TB is missing here
    // because its table exists only while DruckeReport runs.
    new TfrxDBDataset(this, m_erg, QStringLiteral("ErgTable"));
    new TfrxDBDataset(this, m_schueler, QStringLiteral("SchuelerTable"));
    new TfrxDBDataset(this, m_faecher, QStringLiteral("FaecherTable"));
    new TfrxDBDataset(this, m_pkurse, QStringLiteral("PKurseTable"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));

    TReportEnvironment& env = TReportEnvironment::Current();
    auto oder = [](const QString& v, const QString& d) { return v.isEmpty() ? d : v; };
    // The keys must be lower case, since Report2002GetValue lowers the requested name before the
    // lookup. The settings are read once here, so a later change does not reach an existing
    // object.
    m_werte.insert(QStringLiteral("zeugnort"), env.GetAllgInfoString(QStringLiteral("ZeugnUnterschriftOrt")));
    m_werte.insert(QStringLiteral("pkvorsitzbez1"), oder(env.GetJahrgInfoString(QStringLiteral("PKVorsitzBez1")),
                                                         QStringLiteral("Der Vorsitz der Prüfungskommission")));
    m_werte.insert(QStringLiteral("pkvorsitzbez2"), env.GetJahrgInfoString(QStringLiteral("PKVorsitzBez2")));
    m_werte.insert(QStringLiteral("pkvorsitzbez3"), env.GetJahrgInfoString(QStringLiteral("PKVorsitzBez3")));
    m_werte.insert(QStringLiteral("schulleiterbez1"),
                   oder(env.GetAllgInfoString(QStringLiteral("SchulleiterBez1")), QStringLiteral("Der Schulleiter")));
    m_werte.insert(QStringLiteral("schulleiterbez2"), env.GetAllgInfoString(QStringLiteral("SchulleiterBez2")));
    m_werte.insert(QStringLiteral("schulleiterbez3"), env.GetAllgInfoString(QStringLiteral("SchulleiterBez3")));
}

TAbiZeugnRep::~TAbiZeugnRep()
{
    // The global pointer must be cleared before the member is destroyed, or it would dangle. The
    // comparison leaves a module registered by someone else in place.
    if (::orvik::ZeugnDM() == m_zeugnDM.get())
        SetZeugnDM(nullptr);
}

// Answers a template's request for a named value, ignoring case. For an unknown name it returns
// false and leaves value untouched.
bool TAbiZeugnRep::Report2002GetValue(const QString& name, QVariant& value) const
{
    const auto it = m_werte.constFind(name.toLower());
    if (it == m_werte.cend())
        return false;
    value = *it;
    return true;
}

// Runs for the current student row and derives the average in words, the joined remarks and the
// text on ancient languages.
void TAbiZeugnRep::SchuelerTableCalcFields(Dataset& d)
{
    const QVariant dn = d.value(QStringLiteral("Durchschnitt"));
    if (!dn.isNull()) {
        // Rounds to one decimal and picks the digits by position: 2.3 becomes "2,3", so index 0
        // gives the word for 2 and index 2 the word for 3. This relies on a single digit before
        // the comma. A null average skips the block and leaves both texts unset.
        const QString t = QStringLiteral("%1").arg(dn.toDouble(), 0, 'f', 1).replace(u'.', u',');
        d.setValue(QStringLiteral("DNText1"), ZifferAlsWort(t.at(0)));
        d.setValue(QStringLiteral("DNText2"), t.size() > 2 ? ZifferAlsWort(t.at(2)) : QString());
    }
    const QString b1 = d.value(QStringLiteral("AbiZeugnisBemerkungen")).toString();
    const QString b2 = d.value(QStringLiteral("AbiZusatzBemerkungen")).toString();
    // The separator, a carriage return, is added only when both remarks have text, so a single
    // remark gets no blank line.
    d.setValue(QStringLiteral("Bem"), b2.isEmpty() ? b1 : b1.isEmpty() ? b2 : b1 + QChar(13) + b2);
    d.setValue(QStringLiteral("Abschluss"),
               TFremdsprache::generateFremdsprachenText(LatinumArten(d.value(QStringLiteral("Latinum")).toInt()),
                                                        d.value(QStringLiteral("Graecum")).toBool(),
                                                        d.value(QStringLiteral("Hebraicum")).toBool()));
}

// Rebuilds the exam table with one row for each row of tb, and both row maps with it. A student
// missing from the student table still gets a row, holding just the number, so that the tables
// stay aligned.
void TAbiZeugnRep::BuildErgTable(Dataset& tb)
{
    struct PK {
        int kennung;
        QString fach;
        // Kept as QVariant because null matters: a missing mark prints as nothing and a missing
        // kind of oral exam counts as no oral exam.
        QVariant klausur, mdl, mpa, mehrfach;
    };
    struct F {
        QString name;
        // -1 stands for an unknown subject or a null category; a plain toInt would turn null into
        // 0, which could be read as a real category.
        int kategorie = -1;
    };
    auto pkAus = [](Dataset& p) {
        return PK{p.value(QStringLiteral("Kennung")).toInt(), p.value(QStringLiteral("Fach")).toString(),
                  p.value(QStringLiteral("Klausur")), p.value(QStringLiteral("Mdl")),
                  p.value(QStringLiteral("MdlPruefungsArt")), p.value(QStringLiteral("Mehrfach"))};
    };
    auto fAus = [](Dataset& f) {
        return F{f.value(QStringLiteral("Name")).toString(),
                 f.value(QStringLiteral("Kategorie")).isNull() ? -1 : f.value(QStringLiteral("Kategorie")).toInt()};
    };
    SqlDataset p(m_db, QStringLiteral("SELECT SchuelerNr, Kennung, Klausur, Mdl, MdlPruefungsArt, Fach, Mehrfach "
                                      "FROM pkurse ORDER BY SchuelerNr, Kennung"));
    p.open();
    SqlDataset f(m_db, QStringLiteral("SELECT Kuerzel, Kategorie, Name FROM faecher"));
    f.open();
    QHash<QString, QVector<PK>> pkurse;
    QHash<QString, F> faecher;
    // The lambdas capture the hashes by reference, so they may be defined before the hashes are
    // filled. An unknown student gives an empty list and an unknown subject an empty name.
    std::function<QVector<PK>(const QString&)> pruefungenVon = [&](const QString& nr) { return pkurse.value(nr); };
    std::function<F(const QString&)> fachVon = [&](const QString& k) { return faecher.value(k); };
    // Chooses between two ways to look up the same data: searching the open datasets for each
    // request, or reading both tables once into hashes.
    if (FLocateReferenz) {
        pruefungenVon = [&](const QString& nr) {
            QVector<PK> r;
            // Collects rows until the student number changes, which works only because the query
            // sorts by SchuelerNr and so keeps a student's exams together.
            if (p.locate(QStringLiteral("SchuelerNr"), QVariantList{nr}))
                for (; !p.eof() && p.value(QStringLiteral("SchuelerNr")).toString() == nr; p.next())
                    r.append(pkAus(p));
            return r;
        };
        fachVon = [&](const QString& k) {
            return f.locate(QStringLiteral("Kuerzel"), QVariantList{k}) ? fAus(f) : F{};
        };
    } else {
        for (p.first(); !p.eof(); p.next())
            pkurse[p.value(QStringLiteral("SchuelerNr")).toString()].append(pkAus(p));
        for (f.first(); !f.eof(); f.next())
            faecher.insert(f.value(QStringLiteral("Kuerzel")).toString(), fAus(f));
    }

    m_erg->close();
    m_erg->CreateTmpTable();
    m_erg->open();
    m_schuelerZeile.clear();
    // Row numbers start at 1, so the 0 that the map returns for an unknown student can mean "not
    // found". The numbers hold only while the order and filter of the student table stay the same.
    for (int i = 0; i < m_schueler->recordCount(); ++i) {
        m_schueler->setRecNo(i + 1);
        m_schuelerZeile.insert(m_schueler->value(QStringLiteral("SchuelerNr")).toString(), i + 1);
    }
    m_ergZeile.clear();
    static const char* const gruppen[] = {"LK1", "LK2", "P3", "P4", "P5"};
    for (tb.first(); !tb.eof(); tb.next()) {
        const QString nr = tb.value(QStringLiteral("SchuelerNr")).toString();
        m_erg->append();
        m_erg->setValue(QStringLiteral("SchuelerNr"), nr);
        const int zeile = m_schuelerZeile.value(nr);
        if (zeile > 0) {
            m_schueler->setRecNo(zeile);
            SqlDataset& s = *m_schueler;
            const bool bll = s.value(QStringLiteral("BesondLL")).toBool();
            if (bll) {
                m_erg->setValue(QStringLiteral("bllFach"), fachVon(s.value(QStringLiteral("BLLFach")).toString()).name);
                m_erg->setValue(QStringLiteral("bllSchriftl"), zweistellig(s.value(QStringLiteral("BLLSchriftl"))));
                m_erg->setValue(QStringLiteral("bllKoll"), zweistellig(s.value(QStringLiteral("BLLKolloqium"))));
            }
            const bool vogo2002 = GeltendeVOGOVonName(s.value(QStringLiteral("VOGO")).toString()) == VOGO2002;
            // The older regulation counts four exams from PLK1, the others five from pkP1. The
            // distance from that start picks the column group: an exam equal to pkP1 has distance
            // 0 and lands in the LK1 columns, the next one in LK2.
            const int erste = vogo2002 ? PLK1 : pkP1;
            const int anzahl = vogo2002 ? 4 : 5;
            const bool attest = s.value(QStringLiteral("SportAttest")).toBool();
            for (const PK& r : pruefungenVon(nr)) {
                const int pos = r.kennung - erste;
                // Drops exams outside the range of this regulation; the check also keeps the index
                // within the gruppen array.
                if (pos < 0 || pos >= anzahl)
                    continue;
                const QString g = QLatin1String(gruppen[pos]);
                const F fach = fachVon(r.fach);
                m_erg->setValue(g + QStringLiteral("Fach"), fach.name);
                // A sports exam has its own mark layout because of the practical part. With a
                // medical certificate (SportAttest) it is treated like any other subject.
                const bool sport = fach.kategorie == fkSport && !attest;
                const bool keineMdl = r.mpa.isNull() || r.mpa.toInt() == mpaKeine;
                const QString mdl = keineMdl ? QStringLiteral("--") : zweistellig(r.mdl);
                if (vogo2002) {
                    // Recovers a single mark from the weighted points by integer division: 44 / 4
                    // gives "11", and with a BesondLL 36 / 3 gives "12". A null Mehrfach counts as
                    // 0 and gives "00", not an empty text. Only sports exams use the result.
                    const QString mehrfachTeil = zweistellig(r.mehrfach.toInt() / (bll ? 3 : 4));
                    // The fourth exam has a single mark, written to the oral column; its Klausur
                    // cell stays empty.
                    if (r.kennung == PP4)
                        m_erg->setValue(g + QStringLiteral("mdl"), sport ? mehrfachTeil : zweistellig(r.mdl));
                    else {
                        m_erg->setValue(g + QStringLiteral("Klausur"), sport ? mehrfachTeil : zweistellig(r.klausur));
                        m_erg->setValue(g + QStringLiteral("mdl"), mdl);
                    }
                    continue;
                }
                QVariant mehrfach = r.mehrfach;
                // With a BesondLL the weighted points of the fourth exam come from the student
                // record instead of the exam row.
                if (r.kennung == pkP4 && bll)
                    mehrfach = s.value(QStringLiteral("BLLMehrfach"));
                m_erg->setValue(g + QStringLiteral("Mehrfach"), mehrfach);
                const QString praktisch = zweistellig(s.value(QStringLiteral("SportPraktisch")));
                if (r.kennung == pkP5) {
                    // For sport both parts share the cell, practical first: 12 and 9 give "12/09".
                    // A missing part leaves its side of the slash empty.
                    m_erg->setValue(g + QStringLiteral("mdl"),
                                    sport ? praktisch + u'/' + zweistellig(r.mdl) : zweistellig(r.mdl));
                } else if (sport) {
                    // The oral column is needed for the practical mark here, so an oral exam is
                    // merged into the written one at 2 to 1, with the fraction cut off: written 11
                    // and oral 9 give 31 / 3, printed as "10".
                    m_erg->setValue(g + QStringLiteral("Klausur"),
                                    keineMdl ? zweistellig(r.klausur)
                                             : zweistellig((2 * r.klausur.toInt() + r.mdl.toInt()) / 3));
                    m_erg->setValue(g + QStringLiteral("mdl"), praktisch);
                } else {
                    m_erg->setValue(g + QStringLiteral("Klausur"), zweistellig(r.klausur));
                    m_erg->setValue(g + QStringLiteral("mdl"), mdl);
                }
            }
        }
        m_erg->post();
        // The row number is taken after the post, when the row is in the table. If a student
        // occurs twice in tb, the later row replaces the earlier one in the map.
        m_ergZeile.insert(nr, m_erg->recNo());
    }
}

// Moves the student and exam tables to the given student and returns true only if both have a row.
// With the maps, each table is moved on its own, so one may move although the other has no match.
bool TAbiZeugnRep::Positioniere(const QString& schuelerNr)
{
    if (FLocateReferenz)
        return m_schueler->locate(QStringLiteral("SchuelerNr"), QVariantList{schuelerNr})
               && m_erg->locate(QStringLiteral("SchuelerNr"), QVariantList{schuelerNr});
    const int s = m_schuelerZeile.value(schuelerNr);
    const int e = m_ergZeile.value(schuelerNr);
    if (s > 0)
        m_schueler->setRecNo(s);
    if (e > 0)
        m_erg->setRecNo(e);
    return s > 0 && e > 0;
}

// Collects warnings about fields that would print empty, without stopping the print. It moves the
// student table and leaves tb on its first row.
void TAbiZeugnRep::LeereFelderMelden(Dataset& tb, TFehlerSammler& fehler)
{
    if (tb.isEmpty())
        return;
    // Text made only of spaces counts as empty too, since it would look blank on paper.
    const auto leer = [](const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); };
    QStringList schule;
    if (leer(TReportEnvironment::Current().GetAllgInfoString(QStringLiteral("SchulBez1"))))
        schule << QStringLiteral("Schulbezeichnung");
    if (leer(m_werte.value(QStringLiteral("zeugnort"))))
        schule << QStringLiteral("Ort der Unterschrift");
    if (leer(m_werte.value(QStringLiteral("schulleiterbez2"))))
        schule << QStringLiteral("Name der Schulleitung");
    // School-wide gaps are reported once with an empty student number, as they affect all
    // certificates alike.
    if (!schule.isEmpty())
        fehler.AddFehler({QString(), QStringLiteral("Auf den Zeugnissen bleiben leer (Allgemeine Einstellungen): %1")
                                         .arg(schule.join(QStringLiteral(", ")))});
    for (tb.first(); !tb.eof(); tb.next()) {
        const QString nr = tb.value(QStringLiteral("SchuelerNr")).toString();
        const int zeile = m_schuelerZeile.value(nr);
        // A student without a row in the map has no fields to check here.
        if (zeile <= 0)
            continue;
        m_schueler->setRecNo(zeile);
        QStringList felder;
        if (leer(m_schueler->value(QStringLiteral("Geburtsort"))))
            felder << QStringLiteral("Geburtsort");
        if (leer(m_schueler->value(QStringLiteral("ZeugnisDatum"))))
            felder << QStringLiteral("Zeugnisdatum");
        if (!felder.isEmpty())
            fehler.AddFehler({nr, QStringLiteral("Auf dem Zeugnis bleiben leer: %1").arg(felder.join(QStringLiteral(", ")))});
    }
    tb.first();
    fehler.AktiviereBeiFehler();
}

// Builds all data once, then prints each regulation group that has students. It needs the report
// data module to exist and throws std::logic_error otherwise. Any format other than exactly "A3"
// selects the A4 templates.
void TAbiZeugnRep::DruckeReport(bool direkt, const QString& format, TFortschritt* progress, const QString& filter,
                                TFehlerSammler& fehler)
{
    TAbiFrxReportDM* dm = AbiFrxReportDM();
    if (!dm)
        throw std::logic_error("report data module not created");
    TAbiFRReport& report = *dm->Report;
    Gedruckt.clear();
    // Runs on every way out, including exceptions. The report is shared with other printouts, so
    // callbacks that capture this object, and its print mode, must not stay behind. The global
    // pointer is cleared before the module is freed.
    struct CleanUp {
        TAbiZeugnRep& r;
        TAbiFRReport& report;
        ~CleanUp()
        {
            r.m_schueler->close();
            r.m_faecher->close();
            r.m_pkurse->close();
            report.A3Report = false;
            report.printMode = Report::PrintMode::Default;
            report.onGetValue = nullptr;
            report.onRowChanged = nullptr;
            SetZeugnDM(nullptr);
            r.m_zeugnDM.reset();
        }
    } cleanUp{*this, report};

    // The module must be registered and its table built before BuildErgTable can walk TB.
    m_zeugnDM = std::make_unique<TZeugnDM>(m_db, m_inFilter);
    SetZeugnDM(m_zeugnDM.get());
    m_zeugnDM->BuildTable(filter, true, progress, fehler);
    m_schueler->open();
    m_faecher->open();
    m_pkurse->open();
    TTmpTable& tb = m_zeugnDM->TB();
    BuildErgTable(tb);
    LeereFelderMelden(tb, fehler);
    auto* tbDataset = new TfrxDBDataset(this, &tb, QStringLiteral("ZeugnDM.TB"));
    // Declared after cleanUp and therefore destroyed before it: the dataset wrapping TB must go
    // before cleanUp frees the module that holds the table.
    struct Weg {
        QObject* o;
        ~Weg() { delete o; }
    } weg{tbDataset};

    report.A3Report = false;
    const bool a3 = format == u"A3";
    const SchulArten schulart = SchulArten(TReportEnvironment::Current().GetSchulart());
    for (const Gruppe& g : kGruppen) {
        const GeltendeVOGO v = GeltendeVOGO(g.index);
        const QString name = VOGOBezeichnung(v, schulart);
        // This pass matches either of two names, so VOGO2007 students are printed together with
        // VOGO2008.
        if (v == VOGO2008)
            tb.setFilter(QStringLiteral("(VOGO = '%1') OR (VOGO = '%2')")
                             .arg(sq(VOGOBezeichnung(VOGO2007, schulart)), sq(name)));
        else
            tb.setFilter(QStringLiteral("VOGO = '%1'").arg(sq(name)));
        tb.setFiltered(true);
        tb.first();
        // A group without students is passed over before the question is asked.
        if (tb.isEmpty())
            continue;
        const QString frage = *g.frage ? QString::fromUtf8(g.frage)
                                       : QStringLiteral("Es werden nun die Zeugnisse der %1 gedruckt. Wollen Sie fortfahren?")
                                             .arg(name);
        // Declining skips only this group; the following ones are still offered. With no Frage
        // set, everything prints unasked.
        if (Frage && !Frage(frage))
            continue;
        report.SetUseOnlyPages({});
        const QString id = QLatin1String(a3 ? g.a3 : g.a4);
        m_front->SetReportID(id);
        // Set anew in each pass, because the shared report would otherwise keep the mode of the
        // group before.
        report.printMode = !a3 && g.split ? Report::PrintMode::Split : Report::PrintMode::Default;
        report.onGetValue = [this](const QString& n, QVariant& val) { return Report2002GetValue(n, val); };
        // TB leads and the other two tables follow it, so row changes of other datasets are
        // ignored. The name must match the one given to tbDataset above.
        report.onRowChanged = [this](ReportDataSource& src) {
            if (src.userName().compare(QStringLiteral("ZeugnDM.TB"), Qt::CaseInsensitive) != 0)
                return;
            QVariant nr;
            QMetaType::Type t;
            if (src.value(QStringLiteral("SchuelerNr"), nr, t))
                Positioniere(nr.toString());
        };
        report.SetUseOnlyPages({});
        // Noted before the report is shown, so it records what was started. Groups that share a
        // template, such as VOGO2012 and VOGO2014, enter the same id twice.
        Gedruckt << id;
        m_front->ShowReport(direkt);
        tb.first();
    }
    tb.setFiltered(false);
}

} // namespace orvik
