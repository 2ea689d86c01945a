/*
 * Produces a list of course topics, one record per pupil, course and half-year, and prints it.
 * Preparing builds the SQL for the chosen circle of pupils and opens the choices and the valences.
 * The filling step then spreads each choice over its half-years, looks up the valence covering
 * each one, and writes either a record to the in-memory table or an entry to the error list. Both
 * queries are closed again when preparing ends, while the in-memory table stays open, positioned
 * on its first record, as the main dataset of the report.
 */
#include "reports/schuelerthemenreport.h"

#include "data/abiquery.h"
#include "platform/dataset/memorytable.h"
#include "platform/util/fehlersammler.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"

#include <QHash>

#include <vector>

namespace orvik {

namespace {

// %1 takes the condition of the filter given to the constructor, %2 the choice of pupils. Records
// are appended to TB in the order of this query, so its ORDER BY is also the order of the
// printout.
const char* const kSchuelerthemenSql =
    "Select S.SchuelerNr, S.Vorname, S.Nachname, S.Geburtsdatum, sld.Kurs, sld.Von, sld.Bis, sld.Fach, K.ID, sld.SortKey "
    "FROM schueler S, sld, kurse K "
    "WHERE (S.SchuelerNr = sld.SchuelerNr) AND (%1) AND (sld.Elfer = false) AND (K.Kuerzel = sld.Kurs) AND "
    "((sld.Funktion = :wfNormal) OR (sld.Funktion = :wfWahlfach) OR (sld.Funktion = :wfWahlpflichtfach)) AND (%2) "
    "ORDER BY S.Nachname, S.Vorname, S.Geburtsdatum, sld.SortKey";

// The order matters to the lookups: rows of one course and subject must stand together for the
// scan in fuellen, and with overlapping ranges the one that starts first wins.
const char* const kValenzenSql =
    "SELECT KursID, Fach, Anfang, Ende, ThemaText1, ThemaText2, ThemaText3, ThemaText4 FROM valenzen "
    "ORDER BY KursID, Fach, Anfang";

QString schluessel(const QVariant& kursId, const QVariant& fach)
{
    // The separator keeps the two parts apart; without it "1" with "23" and "12" with "3" would
    // give the same key.
    return kursId.toString() + u'\x1f' + fach.toString();
}

} // namespace

TSchuelerThemenReport::TSchuelerThemenReport(const QSqlDatabase& db, TFilterBedingung filter, QObject* owner)
    : TAbiFrxHelper(owner), m_db(db), m_filter(std::move(filter))
{
    // The text stays empty here because it depends on the pupils chosen for each run; Vorbereiten
    // sets it.
    m_abfrage = std::make_unique<TAbiQuery>(db, QString());
    m_abfrage->setObjectName(QStringLiteral("Abfrage"));
    m_valenzen = std::make_unique<SqlDataset>(db, QString::fromLatin1(kValenzenSql));
    m_valenzen->setObjectName(QStringLiteral("Valenzen"));
    m_tb = std::make_unique<MemoryTable>();
    m_tb->setObjectName(QStringLiteral("TB"));
    m_tb->addField(QStringLiteral("SchuelerNr"), QMetaType::QString, 10);
    m_tb->addField(QStringLiteral("Name"), QMetaType::QString, 61);
    m_tb->addField(QStringLiteral("Geburtsdatum"), QMetaType::QDate);
    m_tb->addField(QStringLiteral("Kurs"), QMetaType::QString, 10);
    m_tb->addField(QStringLiteral("Semester"), QMetaType::Int);
    m_tb->addField(QStringLiteral("Thema"), QMetaType::QString, 80);
    new TfrxDBDataset(this, m_tb.get(), QStringLiteral("TB"));
    new TfrxDBDataset(this, m_abfrage.get(), QStringLiteral("Abfrage"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
    auto* report = new TAbiFRReport(this);
    report->setObjectName(QStringLiteral("Report"));
    report->Title = QStringLiteral("Themenübersicht");
    SetReportID(QStringLiteral("SchuelerThemenReport"));
    SetMainDataset(m_tb.get());
}

TSchuelerThemenReport::~TSchuelerThemenReport() = default;

MemoryTable& TSchuelerThemenReport::Vorbereiten(Filter filter, const QString& sf2, TFortschritt* pb,
                                                 TFehlerSammler* fehler)
{
    // A condition that is true for each row keeps the AND chain valid when nothing is to be
    // restricted.
    QString bedingung = QStringLiteral("0=0");
    if (filter == zugelasseneSchueler)
        bedingung = QStringLiteral("Zugelassen = true");
    else if (filter == einSchueler)
        bedingung = QStringLiteral("S.SchuelerNr = :SchuelerNr");
    m_abfrage->close();
    m_abfrage->setSql(QString::fromLatin1(kSchuelerthemenSql).arg(m_filter ? m_filter(QStringLiteral("S")) : QStringLiteral("0=0"),
                                                    bedingung));
    // The parameter is set after setSql, and only for the one choice whose text contains it.
    if (filter == einSchueler)
        m_abfrage->setParam(QStringLiteral("SchuelerNr"), sf2);
    // These local objects take the place of null arguments, so fuellen can work with references
    // and needs no checks.
    TFortschritt keinFortschritt;
    TFehlerSammler keineFehler;
    TFehlerSammler& fb = fehler ? *fehler : keineFehler;
    fb.NewBericht(QStringLiteral("Erstellen der Themenübersicht"),
                  {QStringLiteral("Schüler-Nr"), QStringLiteral("Name"), QStringLiteral("Kurs"), QStringLiteral("Sem."),
                   QStringLiteral("Fehler")});
    // Closes both datasets also when filling throws. TB is left out because the caller and the
    // report still read it.
    struct Schliessen {
        Dataset& a;
        Dataset& v;
        ~Schliessen()
        {
            a.close();
            v.close();
        }
    } schliessen{*m_abfrage, *m_valenzen};
    m_abfrage->open();
    m_valenzen->close();
    m_valenzen->open();
    if (!m_tb->isActive())
        m_tb->open();
    // The table is reused between runs, so the records of the last run have to go first.
    m_tb->emptyTable();
    fuellen(pb ? *pb : keinFortschritt, fb);
    fb.AktiviereBeiFehler();
    m_tb->first();
    return *m_tb;
}

void TSchuelerThemenReport::fuellen(TFortschritt& fs, TFehlerSammler& fb)
{
    // the valences of a course and subject in the order of their start
    QHash<QString, std::vector<Valenz>> index;
    // One pass over the valences replaces a table search for each half-year. The Literal mode does
    // not use the index, so it is not built then.
    if (!Literal)
        for (m_valenzen->first(); !m_valenzen->eof(); m_valenzen->next()) {
            Valenz v{m_valenzen->value(QStringLiteral("Anfang")).toInt(), m_valenzen->value(QStringLiteral("Ende")).toInt(), {}};
            for (int i = 0; i < 4; ++i)
                v.thema[i] = m_valenzen->value(QStringLiteral("ThemaText%1").arg(i + 1)).toString();
            index[schluessel(m_valenzen->value(QStringLiteral("KursID")), m_valenzen->value(QStringLiteral("Fach")))]
                .push_back(std::move(v));
        }
    auto literal = [this](const QVariant& id, const QVariant& fach, int h, QString& thema) {
        // The locate has to land on the first row of the course and subject, since the loop only
        // walks forward and stops at the first row with another key.
        if (!m_valenzen->locate(QStringLiteral("KursID;Fach"), {id, fach}))
            return false;
        for (; !m_valenzen->eof() && m_valenzen->value(QStringLiteral("KursID")) == id
             && m_valenzen->value(QStringLiteral("Fach")).toString() == fach.toString();
             m_valenzen->next())
            if (m_valenzen->value(QStringLiteral("Anfang")).toInt() <= h && h <= m_valenzen->value(QStringLiteral("Ende")).toInt()) {
                thema = h >= 1 && h <= 4 ? m_valenzen->value(QStringLiteral("ThemaText%1").arg(h)).toString() : QString();
                return true;
            }
        return false;
    };
    auto ausIndex = [&index](const QVariant& id, const QVariant& fach, int h, QString& thema) {
        const auto it = index.constFind(schluessel(id, fach));
        if (it == index.constEnd())
            return false;
        // The entries keep the query's order by Anfang, so this picks the same valence as the scan
        // above.
        for (const Valenz& v : *it)
            if (v.anfang <= h && h <= v.ende) {
                // The topic is chosen by the half-year itself, not by its position in the valence:
                // one running from 3 to 4 gives thema[2] for half-year 3. A covered half-year
                // outside 1 to 4 counts as found with an empty topic, so no error is listed.
                thema = h >= 1 && h <= 4 ? v.thema[h - 1] : QString();
                return true;
            }
        return false;
    };
    Dataset& a = *m_abfrage;
    fs.start(a.recordCount());
    for (a.first(); !a.eof(); a.next()) {
        const QString nr = a.value(QStringLiteral("SchuelerNr")).toString();
        const QString name = a.value(QStringLiteral("Vorname")).toString() + u' ' + a.value(QStringLiteral("Nachname")).toString();
        const QVariant id = a.value(QStringLiteral("ID"));
        const QVariant fach = a.value(QStringLiteral("Fach"));
        const QString kurs = a.value(QStringLiteral("Kurs")).toString();
        // Both ends count: Von 1 and Bis 3 give three lookups, and Von above Bis gives none. If
        // the only valence runs from 1 to 2, half-years 1 and 2 go to TB and half-year 3 to the
        // error list.
        for (int h = a.value(QStringLiteral("Von")).toInt(); h <= a.value(QStringLiteral("Bis")).toInt(); ++h) {
            QString thema;
            if (Literal ? literal(id, fach, h, thema) : ausIndex(id, fach, h, thema))
                m_tb->appendRecord({nr, name, a.value(QStringLiteral("Geburtsdatum")), kurs, h, thema});
            else
                fb.AddFehler({nr, name, kurs, QString::number(h),
                              QStringLiteral("Ein passender Valenzen-Eintrag konnte nicht gefunden werden.")});
        }
        fs.step();
    }
}

void TSchuelerThemenReport::DruckeReport(Filter filter, const QString& sf2, TFortschritt* pb, TFehlerSammler* fehler)
{
    Vorbereiten(filter, sf2, pb, fehler);
    UseOnlyPagesIntern.clear();
    // The handler answers no names, as the contents come from the fields of TB.
    kurslisten::Zeigen(*this, [](const QString&, QVariant&) { return false; }, {m_tb.get()});
}

} // namespace orvik
