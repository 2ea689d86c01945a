/*
 * Keeps the exam plan of one plan type between opening and closing a year group. Opening copies
 * the table rows into memory, and the plan reads them through the TPPGrunddaten methods; then come
 * the slot table, the optional settings files and the old positions. Leaving writes the settings
 * files first and then the tables in one transaction, while closing only frees the plan and the
 * tables. Problems on both ways gather in the error list behind m_fehler, which decides whether
 * leaving needs a question.
 */
#include "exams/dm/ppdm.h"

#include "exams/dm/editierdatenreader.h"
#include "exams/dm/editierdatenwriter.h"
#include "exams/dm/ppeditierdaten.h"
#include "exams/dm/pprueckschreiber.h"
#include "exams/pplan.h"
#include "exams/pplanfehler.h"
#include "platform/dataset/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvik {

TPPDM* PPDM = nullptr;

namespace {

const QStringList Spalten = {QStringLiteral("Schüler-Nr."), QStringLiteral("Name"), QStringLiteral("Bemerkung")};

// Copies the current row by field name, so the values survive moving the cursor or closing the
// table.
QVariantMap zeile(const Dataset& ds)
{
    QVariantMap m;
    for (int i = 0; i < ds.fieldCount(); ++i)
        m.insert(ds.field(i).name(), ds.field(i).value());
    return m;
}

// The rows of an open dataset in its order.
QList<QVariantMap> zeilen(Dataset& ds)
{
    QList<QVariantMap> out;
    for (ds.first(); !ds.eof(); ds.next())
        out << zeile(ds);
    return out;
}

// Switches the hourglass on for one scope and off again when the scope ends, also when an
// exception leaves it. It only refers to the function, which must therefore outlive it.
class Sanduhr {
public:
    explicit Sanduhr(const std::function<void(bool)>& f) : m_f(f)
    {
        if (m_f)
            m_f(true);
    }
    ~Sanduhr()
    {
        if (m_f)
            m_f(false);
    }

private:
    const std::function<void(bool)>& m_f;
};

} // namespace

// m_fehler is set from m_hooks and m_eigeneFehler, so both must stay declared before it in the
// class. The parameter hooks has already been moved from at that point.
TPPDM::TPPDM(TPPDMUmgebung umgebung, PPlanTypen typ, Hooks hooks, NotificationComponent* owner, QObject* parent)
    : TGeneralDM(owner, parent), m_umgebung(std::move(umgebung)), m_typ(typ), m_hooks(std::move(hooks)),
      m_fehler(m_hooks.fehlerliste ? m_hooks.fehlerliste : &m_eigeneFehler)
{
    struct Def {
        SqlDataset* ds;
        const char* tabelle;
        const char* ordnung;
    };
    // The second text is the sort order, which the copied rows keep: the exams of one student, for
    // instance, come in the order of Kennung.
    const Def defs[] = {{&SchuelerTable, "schueler", ""}, {&LehrerTable, "lehrer", ""},
                        {&PKurseTable, "pkurse", "SchuelerNr;Kennung"}, {&MFPTable, "mfp", "ID"},
                        {&PGRTable, "pgr", "Fach"}, {&TZRTable, "tzr", "TagZeitRaum"},
                        {&RaeumeTable, "raeume", "Kuerzel"}};
    for (const Def& d : defs) {
        d.ds->setDatabase(m_umgebung.db);
        d.ds->setTable(QString::fromLatin1(d.tabelle), QString::fromLatin1(d.ordnung));
        d.ds->setEmptyAsNull(true);
    }
    SchuelerTable.addCalcField(QStringLiteral("KomplettName"));
    SchuelerTable.onCalcFields = [](Dataset& ds) {
        ds.setValue(QStringLiteral("KomplettName"), ds.value(QStringLiteral("Vorname")).toString()
                                                        + QLatin1Char(' ') + ds.value(QStringLiteral("Nachname")).toString());
    };
}

TPPDM::~TPPDM()
{
    // Another module may have been registered in the meantime; its pointer must stay.
    if (PPDM == this)
        PPDM = nullptr;
}

QList<SqlDataset*> TPPDM::tabellen()
{
    return {&SchuelerTable, &LehrerTable, &PKurseTable, &MFPTable, &PGRTable, &TZRTable, &RaeumeTable};
}

void TPPDM::sanduhr(bool an) const
{
    if (m_hooks.sanduhr)
        m_hooks.sanduhr(an);
}

void TPPDM::ZeigeWarnung(const QString& text)
{
    if (m_hooks.warnung)
        m_hooks.warnung(text);
}

QList<QVariantMap> TPPDM::Lehrer() const { return m_lehrer; }
QList<QVariantMap> TPPDM::Schueler() const { return m_schueler; }
// An unknown student number gives an empty list.
QList<QVariantMap> TPPDM::PKurse(const QString& schuelernr) const { return m_pkurse.value(schuelernr); }
QList<QVariantMap> TPPDM::MFP() const { return m_mfp; }

std::optional<QVariantMap> TPPDM::PGR(const QString& kuerzel) const
{
    const auto it = m_pgr.constFind(kuerzel);
    if (it == m_pgr.constEnd())
        return std::nullopt;
    return *it;
}

void TPPDM::OpenJahrgang()
{
    Sanduhr uhr(m_hooks.sanduhr);
    for (SqlDataset* ds : tabellen())
        ds->open();
    // The copies must be complete before the plan is built, since LeseGrunddaten receives this
    // module as its data source.
    m_lehrer = zeilen(LehrerTable);
    m_schueler = zeilen(SchuelerTable);
    m_mfp = zeilen(MFPTable);
    m_pkurse.clear();
    for (const QVariantMap& pk : zeilen(PKurseTable))
        m_pkurse[pk.value(QStringLiteral("SchuelerNr")).toString()] << pk;
    m_pgr.clear();
    for (const QVariantMap& g : zeilen(PGRTable)) {
        const QString k = g.value(QStringLiteral("Kuerzel")).toString();
        // If a Kuerzel occurs twice, the first row in the order of Fach wins.
        if (!m_pgr.contains(k))
            m_pgr.insert(k, g);
    }
    m_plan = std::make_unique<TPPlan>();
    try {
        VersuchAltenPlanLesen();
    } catch (...) {
        // a plan that could not be built is never written back
        m_plan.reset();
        throw;
    }
}

void TPPDM::VersuchAltenPlanLesen()
{
    // The order matters: the base data first, then the slots and preferences, and last the old
    // positions, which need both the exams and the grid.
    m_plan->LeseGrunddaten(*this);
    // The report starts before the settings files are read, so that their read errors appear in
    // it.
    m_fehler->NewBericht(QStringLiteral("Prüfungsplan aufbauen"), Spalten);
    LeseEditierDaten();
    m_plan->SetzeAufAltePositionen(m_fehler);
    m_fehler->AktiviereBeiFehler();
}

void TPPDM::LeseEditierDaten()
{
    // Comes first because it sets the size of the grid to which the settings files refer.
    LeseSlotTabelle();
    BieteDateiAn(m_umgebung.allgDatei,
                 QStringLiteral("Möchten Sie die Begünstigungen von Prüfungsplätzen und Prüfungs-Pausen einlesen?"), true);
    BieteDateiAn(m_umgebung.jahrgDatei, QStringLiteral("Möchten Sie die Schüler- und Lehrer-Begünstigungen einlesen?"),
                 false);
}

void TPPDM::LeseSlotTabelle()
{
    const QString code = CodeZeichen();
    for (const QVariantMap& row : zeilen(TZRTable)) {
        const QString key = row.value(QStringLiteral("TagZeitRaum")).toString();
        // The table holds the slots of both plan types; the first character, 4 or Z, tells them
        // apart. The six characters after it are the key within the plan.
        if (!key.startsWith(code))
            continue;
        m_plan->TagZeitRaumTabelle.AddStringEintrag(key.mid(1, 6), row.value(QStringLiteral("Tag")).toDate(),
                                                    row.value(QStringLiteral("Zeit")).toTime(),
                                                    row.value(QStringLiteral("Raum")).toString());
    }
    int t = 1, z = 1, r = 1;
    m_plan->TagZeitRaumTabelle.ErmittleGenutzteZeiten(t, z, r);
    // Keeps the grid at one day, one time and one room at least, even when the table has no slot
    // for this plan type.
    m_plan->NeueGrenzen(qMax(t, 1), qMax(z, 1), qMax(r, 1));
}

void TPPDM::BieteDateiAn(const QString& datei, const QString& frage, bool allgemein)
{
    if (datei.isEmpty() || !QFileInfo::exists(datei))
        return;
    // Without a hook the answer counts as No, so the file is left unread.
    if (!m_hooks.frage || !m_hooks.frage(QStringLiteral("Es existieren gespeicherte Planungsdaten."), frage))
        return;
    // A settings file that cannot be read does not stop the opening: the error becomes a row in
    // the list and the plan is built without the rest of that file.
    try {
        TEditierDatenReader r(datei);
        if (allgemein)
            TPPEditierDaten::LeseAllgemein(*m_plan, r);
        else
            TPPEditierDaten::LeseJahrgang(*m_plan, r);
    } catch (const std::exception& e) {
        // The program's own exceptions carry their text as a QString; for others what() is taken
        // in the local 8-bit encoding.
        const QString text = dynamic_cast<const Exception*>(&e) ? static_cast<const Exception&>(e).message()
                                                                 : QString::fromLocal8Bit(e.what());
        m_fehler->AddFehler({QString(), QString(), text});
    }
}

void TPPDM::SchreibeEditierDaten()
{
    const auto schreibe = [this](const QString& datei, bool allgemein) {
        // QSaveFile does not create missing folders, so the path must exist before the writer
        // opens the file.
        QDir().mkpath(QFileInfo(datei).absolutePath());
        TEditierDatenWriter w(datei);
        if (allgemein)
            TPPEditierDaten::SchreibeAllgemein(*m_plan, w);
        else
            TPPEditierDaten::SchreibeJahrgang(*m_plan, w);
        // Without this call the writer would discard the file when the lambda ends.
        w.Commit();
    };
    schreibe(m_umgebung.allgDatei, true);
    if (m_hooks.information)
        m_hooks.information(QStringLiteral("Der Einstellungen für den Prüfungsplan wurden unter \"") + m_umgebung.allgDatei
                            + QStringLiteral("\" gespeichert."));
    schreibe(m_umgebung.jahrgDatei, false);
    if (m_hooks.information)
        m_hooks.information(QStringLiteral("Die Jahrgangs-bezogenen Einstellungen wurden unter \"")
                            + m_umgebung.jahrgDatei + QStringLiteral("\" gespeichert."));
}

void TPPDM::QueryCloseJahrgang()
{
    // There is no plan after VerwirfPlan or a failed build, and then nothing may be written.
    if (!m_plan)
        return;
    Sanduhr uhr(m_hooks.sanduhr);
    m_fehler->NewBericht(QStringLiteral("Zurückspielen von Prüfungsplan-Daten"), Spalten);
    // The files are committed before the transaction begins, so a rollback below does not take
    // them back.
    SchreibeEditierDaten();
    Transaction tr(m_umgebung.db);
    TPPRueckschreiber::SchreibeGrunddaten(*m_plan, m_typ, m_umgebung.db, *m_fehler);
    if (!m_fehler->zeilen.isEmpty()) {
        m_fehler->AktiviereBeiFehler();
        // The error rows are put to the user. Without a hook, or with any answer but Yes, the
        // tables are rolled back and leaving is refused.
        const bool ja = m_hooks.jaNeinAbbrechen
                        && m_hooks.jaNeinAbbrechen(QStringLiteral("Beim Zurückspielen der Prüfungsplan-Daten sind Fehler "
                                                                  "aufgetreten.\n\rWollen Sie den Prüfungsplaneditor so "
                                                                  "verlassen?"));
        if (!ja) {
            tr.rollback();
            // The plan stays in memory, so it can be corrected and written again.
            throw EPPlanFehler(QStringLiteral("Fehler beim Zurückspielen der Prüfungsplan-Daten"));
        }
    }
    // Also reached with error rows when the user said Yes; whatever was written by then is kept.
    tr.commit();
}

void TPPDM::CloseJahrgang()
{
    // Writes nothing itself, so QueryCloseJahrgang must have run before if changes are to be kept.
    // The copied rows remain until the next opening replaces them.
    m_plan.reset();
    for (SqlDataset* ds : tabellen())
        ds->close();
}

void TPPDM::VerwirfPlan() { m_plan.reset(); }

} // namespace orvik
