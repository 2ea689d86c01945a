/*
 * Checks pupils of an open year group against the rules of the current time point and records
 * verdict, error text and points. A single or collective check takes the busy lock, deletes
 * results outside the allowed range, reloads the tables and positions m_schuelerZeile on a pupil.
 * KurseEingebrachtBestimmen then runs AktSchuelerCheck for one or more course numbers. That method
 * builds the pupil object in aktschueler, lets the data composers fill and judge it, and turns an
 * Exception into a negative result. Results change in the in-memory tables first and are written
 * pupil by pupil, or kept for a bundle while m_sammeln is set.
 */
#include "check/checkdm.h"

#include "check/checkdmcontext.h"
#include "check/checkwerte.h"
#include "check/eabiturbed2002.h"
#include "check/ephdatacomposer.h"
#include "check/qphdatacomposer.h"
#include "check/vorkursdatacomposer.h"
#include "rules/checkschueler.h"
#include "rules/echeck.h"
#include "rules/schuelervogo2016.h"

#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>

namespace orvik {

using namespace checkwert;

namespace {
// Indexed 1 to 4 when AktSchuelerCheck zeroes these columns in the pupil's `sld` rows.
const TNummerSpalten cEingebracht("Eingebracht");
} // namespace

namespace {
// Does not own the module: SetCheckDM stores the pointer, and the module's destructor clears it.
TCheckDM* g_checkDM = nullptr;

// pupils of a collective check whose results are written together
constexpr int cVorgemerkt = 50;

// Column with three states: NULL is not checked yet, false is checked negative, true is checked
// positive. Test for NULL before reading the truth value, otherwise an unchecked pupil looks like
// a negative one.
const QString cUeberprueft = QStringLiteral("Ueberprueft");

// Marks a module as busy for one check; a check started from the window
// messages it lets run does nothing.
class TLaufSperre {
public:
    // m_frei takes the flag's old value before the body sets it. A nested lock therefore finds
    // true, reports frei() as false, and its caller returns at once.
    explicit TLaufSperre(bool& flag) : m_flag(flag), m_frei(!flag) { m_flag = true; }
    ~TLaufSperre()
    {
        // Only the lock that found the flag clear resets it. If a refused inner lock did so as
        // well, the outer check would lose its protection while still running.
        if (m_frei)
            m_flag = false;
    }
    bool frei() const { return m_frei; }

private:
    bool& m_flag;
    bool m_frei;
};
} // namespace

TCheckDM* CheckDM() { return g_checkDM; }
void SetCheckDM(TCheckDM* dm) { g_checkDM = dm; }

TCheckDM::TCheckDM(TCheckDMContext& context, Hooks hooks, NotificationComponent* owner, QObject* parent)
    : TGeneralDM(owner, parent), m_ctx(context), m_hooks(std::move(hooks)),
      FLog(QString::fromLatin1(LoggerNames::Check))
{
}

TCheckDM::~TCheckDM()
{
    // The global pointer is cleared only while it names this object, so a module registered in the
    // meantime stays registered.
    AktSchuelerFreigeben();
    if (g_checkDM == this)
        g_checkDM = nullptr;
}

// ---- time points

AktSemester TCheckDM::SemesterVon(ZeitPunkte zp)
{
    // Several time points share a half-year; zpWahlen and zp112, for instance, both give as112.
    // Whatever is not listed falls to as132, for example zpSem3 and zpZulassung, so a new enum
    // value lands there too unless it gets its own case.
    switch (zp) {
    case zpJahrgAng: return asVorkurs;
    case zpVorkurse:
    case zp11Wahlen: return asVorbereitung;
    case zp11Kurse:
    case zp111: return as111;
    case zpZeugnKonf:
    case zpWahlen:
    case zpKurse:
    case zpKursverteilungFertig:
    case zp112: return as112;
    case zpVersKonf: return as121;
    case zpSem1:
    case zp13erKurse: return as122;
    case zpSem2: return as131;
    default: return as132;
    }
}

AktSemester TCheckDM::GetAktSem() const { return SemesterVon(FAktZP); }

// Relies on the numeric order of ZeitPunkte up to zp111, with two further points named singly. A
// value inserted below zp111 would count as planning as well.
bool TCheckDM::PlanungFuerVS() const { return FAktZP <= zp111 || FAktZP == zpKursverteilungFertig || FAktZP == zp112; }

// The lower bound for the current school type, with MaxKurse as the upper one; both bounds belong
// to the range. They depend on m_schulart, which OpenJahrgang and the start of each check read
// from the context.
int TCheckDM::MinKurse() const { return MinKurseBlock1[std::size_t(VOAKIndex(m_schulart))]; }
int TCheckDM::MaxKurse() const { return MaxKurseBlock1[std::size_t(VOAKIndex(m_schulart))]; }

// ---- lifecycle

void TCheckDM::OpenJahrgang()
{
    // Time point and school type are copied from the context here, and the methods below work with
    // these copies. The template is emptied because it may stem from the year group opened before.
    FAktZP = static_cast<ZeitPunkte>(m_ctx.Zeitpunkt());
    m_schulart = static_cast<SchulArten>(m_ctx.GetSchulart());
    m_vorlage.leeren();
    m_daten.oeffnen(m_ctx.connectionJahrgangDB());
}

void TCheckDM::CloseJahrgang()
{
    // Kept results go out while the tables are still open, because recording a failed write needs
    // the pupil's row. Afterwards the row index no longer means anything and becomes -1.
    VorgemerkteSchreiben();
    m_vorlage.leeren();
    m_daten.schliessen();
    m_schuelerZeile = -1;
}

void TCheckDM::PPEditorClosed() { RefreshAllTables(); }

void TCheckDM::RefreshAllTables()
{
    // a reload would drop the results kept for a later write
    VorgemerkteSchreiben();
    // The template holds what was worked out from the old rows, so it must not outlive them.
    m_vorlage.leeren();
    if (m_daten.istOffen())
        m_daten.refresh(m_ctx.connectionJahrgangDB());
}

void TCheckDM::RefreshTable(const QString& table)
{
    // Reloading even one table may touch rows with kept results, so the same order applies as for
    // a full reload: write, empty the template, then load.
    VorgemerkteSchreiben();
    m_vorlage.leeren();
    if (m_daten.istOffen())
        m_daten.refresh(m_ctx.connectionJahrgangDB(), table);
}

void TCheckDM::ZaehlerZuruecksetzen()
{
    m_daten.anzahlStatements = 0;
    m_daten.anzahlVorbereitungen = 0;
    m_daten.sqlNanosekunden = 0;
    m_regelNs = 0;
}

void TCheckDM::Regel(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    // The time is added in a destructor, so a rule that ends in an exception is measured too. That
    // is a normal way out here, since AktSchuelerCheck reads an Exception as a negative result.
    struct Messen {
        QElapsedTimer& t;
        long long& ns;
        ~Messen() { ns += t.nsecsElapsed(); }
    } messen{t, m_regelNs};
    f();
}

// Goes from the course to the row of `leisten` named in its Leiste1 and reads the hours there.
// Returns -1 when either row is not found, which callers must keep apart from a real 0.
int TCheckDM::StundenAusLeisten(const QString& kurs)
{
    const int k = m_daten.kurse.finde(kurs);
    if (k < 0)
        return -1;
    const int l = m_daten.leisten.finde(m_daten.kurse.zeile(k).value(QStringLiteral("Leiste1")));
    return l < 0 ? -1 : ganz(m_daten.leisten.zeile(l), QStringLiteral("Stunden"));
}

// The regulation is worked out once per pupil while the template is held for that same pupil; for
// another pupil, or with an empty template, it is derived afresh. When the derivation throws,
// nothing is remembered.
GeltendeVOGO TCheckDM::SchuelerVOGO()
{
    const TCheckZeile& z = m_daten.schueler.zeile(m_schuelerZeile);
    const bool gemerkt = !m_vorlage.schuelerNr().isEmpty() && text(z, QStringLiteral("SchuelerNr")) == m_vorlage.schuelerNr();
    if (gemerkt && m_vorlage.vogo)
        return *m_vorlage.vogo;
    const GeltendeVOGO vogo = GeltendeVOGOVonSchueler(TZeileFieldSource(z));
    if (gemerkt)
        m_vorlage.vogo = vogo;
    return vogo;
}

// Makes the pupil the current one for the methods that read m_schuelerZeile. An unknown number
// leaves -1 there, so callers must test the result before going on, and must position again after
// a reload because row indexes need not survive it.
bool TCheckDM::positioniere(const QString& schuelerNr)
{
    m_schuelerZeile = m_daten.schueler.finde(schuelerNr);
    return m_schuelerZeile >= 0;
}

// ---- overview

namespace {
// Sorts a copy of the row indexes by surname in the locale's order; the table itself is not
// rearranged.
QList<int> sortiertNachName(const TCheckTabelle& t, QList<int> rows)
{
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const QString na = text(t.zeile(a), QStringLiteral("Nachname"));
        const QString nb = text(t.zeile(b), QStringLiteral("Nachname"));
        const int c = QString::localeAwareCompare(na, nb);
        if (c != 0)
            return c < 0;
        // Equal surnames are ordered by number, compared as text: "10" comes before "9".
        return text(t.zeile(a), QStringLiteral("SchuelerNr")) < text(t.zeile(b), QStringLiteral("SchuelerNr"));
    });
    return rows;
}
} // namespace

// Rows checked with a negative outcome, limited to the pupils in the context's filter. Unchecked
// pupils are left out here and come from NichtSchueler instead.
QList<int> TCheckDM::NegSchueler()
{
    QList<int> out;
    for (int i : m_daten.schueler.alle()) {
        const TCheckZeile& z = m_daten.schueler.zeile(i);
        if (!istNull(z, cUeberprueft) && !wahr(z, cUeberprueft) && m_ctx.IsSchuelerInFilter(text(z, QStringLiteral("SchuelerNr"))))
            out << i;
    }
    return sortiertNachName(m_daten.schueler, out);
}

QList<int> TCheckDM::NichtSchueler()
{
    QList<int> out;
    for (int i : m_daten.schueler.alle()) {
        const TCheckZeile& z = m_daten.schueler.zeile(i);
        if (istNull(z, cUeberprueft) && m_ctx.IsSchuelerInFilter(text(z, QStringLiteral("SchuelerNr"))))
            out << i;
    }
    return sortiertNachName(m_daten.schueler, out);
}

void TCheckDM::ShowCheckUebers()
{
    if (m_hooks.showCheckUebers)
        m_hooks.showCheckUebers();
}

// Gathers up to two objections, pupils not yet checked and negative pupils with an error code
// outside the given set, and asks once whether to go on. Without objections it returns silently.
void TCheckDM::AssertUeberprueft(FehlerCodesSet validFehlerCodes)
{
    QString text;
    if (!NichtSchueler().isEmpty())
        text = QStringLiteral("Es sind nicht alle Schüler überprüft worden.");
    for (int i : NegSchueler()) {
        const TCheckZeile& z = m_daten.schueler.zeile(i);
        const int code = ganz(z, QStringLiteral("Fehlercode"));
        // The range test stands before the cast, so a negative or too large number from the
        // database never reaches the set as an enum value; it counts as an invalid code.
        const bool gueltig = code >= 0 && code <= 7 && code < FehlerCodesCount &&
                             validFehlerCodes.contains(static_cast<FehlerCodes>(code));
        // After zpZulassung only admitted pupils can raise the objection, since AktSchuelerCheck
        // no longer checks the others.
        if (!gueltig && (FAktZP <= zpZulassung || wahr(z, QStringLiteral("Zugelassen")))) {
            if (!text.isEmpty())
                text += QLatin1Char('\r');
            text += QStringLiteral("Es existieren Schüler mit ungültigem Fehlercode (z.B. fehlende Daten).");
            break;
        }
    }
    if (text.isEmpty())
        return;
    // Without a question hook nobody can agree, so the operation is aborted as if the answer had
    // been no.
    const bool weiter =
        m_hooks.frage && m_hooks.frage(text + QLatin1Char('\r') + QStringLiteral("Wollen Sie die Operation fortsetzen?"));
    if (!weiter)
        throw ESilentAbort();
}

// ---- changing the time point

void TCheckDM::ChangeAktZP(ZeitPunkte nzp, bool SchuelerUeberpruefen, TFortschritt* pb)
{
    // Moves the year group to another time point under exclusive access and resets the verdicts
    // that no longer hold. Choosing the current time point again does nothing, not even the
    // notifications.
    if (nzp == FAktZP)
        return;
    const ZeitPunkte alt = FAktZP;
    // Remembers whether exclusive access was really obtained; if ExklusivZugriff throws, there is
    // nothing to release later.
    bool gesperrt = false;
    std::exception_ptr fehler;
    try {
        m_ctx.ExklusivZugriff();
        gesperrt = true;
        m_ctx.SetZeitpunkt(nzp);
        FAktZP = nzp;
        QStringList nummern;
        QList<int> zeilen;
        for (int i : m_daten.schueler.alle()) {
            const TCheckZeile& z = m_daten.schueler.zeile(i);
            // Moving forward, only positive verdicts are reset and negative ones stay. Moving
            // back, negative ones are reset as well, because nzp is then smaller than alt.
            if (!wahr(z, cUeberprueft) && nzp >= alt)
                continue;
            if (wahr(z, QStringLiteral("DatenStarr")))
                continue;
            // Past admission, pupils who were not admitted keep their last verdict; a later check
            // would skip them anyway.
            if (nzp > zpZulassung && !wahr(z, QStringLiteral("Zugelassen")))
                continue;
            // Reached with NULL only when moving back, as the first test already drops unchecked
            // rows when moving forward. They need no update.
            if (istNull(z, cUeberprueft))
                continue;
            nummern << text(z, QStringLiteral("SchuelerNr"));
            zeilen << i;
        }
        // An empty list would give "IN ()", which is not valid SQL. With three pupils the text
        // becomes "IN (?,?,?)", and the numbers are bound in the same order.
        if (!nummern.isEmpty()) {
            QSqlQuery q(m_ctx.connectionJahrgangDB());
            q.prepare(QStringLiteral("UPDATE schueler SET Ueberprueft = NULL WHERE SchuelerNr IN (%1)")
                          .arg(QStringList(nummern.size(), QStringLiteral("?")).join(u',')));
            for (const QString& n : nummern)
                q.addBindValue(n);
            m_daten.exec(q);
            // The statement has stored the NULL already; the loaded row follows, so memory and
            // database agree without a reload.
            for (int i : zeilen)
                m_daten.schueler.zeile(i).insert(cUeberprueft, QVariant());
        }
        // Only unchecked pupils are selected, which includes those just reset. Rows with a kept
        // verdict, such as those with DatenStarr, are not run again.
        if (SchuelerUeberpruefen)
            SammelSchuelerCheck(CheckStaendeSet{csUnbekannt}, false, pb);
    } catch (...) {
        // Held back instead of passed on, so the closing steps below still run.
        fehler = std::current_exception();
    }
    // always: the lock goes, 2034 and 2035 are sent, the year-group list is rebuilt
    auto schritt = [&](const std::function<void()>& f) {
        // Each step runs on its own: a failing one does not stop the next, and an exception is
        // kept only when none came before it. The caller thus gets the earliest cause.
        try {
            f();
        } catch (...) {
            if (!fehler)
                fehler = std::current_exception();
        }
    };
    if (gesperrt)
        schritt([&] { m_ctx.KeinExklusivZugriff(); });
    schritt([&] { m_ctx.SendeZeitpunktChanged(); });
    schritt([&] { m_ctx.AktualisiereSchuelerData(); });
    schritt([&] { m_ctx.initJahrgangsInfoTable(); });
    if (fehler)
        std::rethrow_exception(fehler);
}

// ---- checks

void TCheckDM::LoescheBereichAusserhalb()
{
    // Goes straight to the database for all pupils, past the tables in memory. It must therefore
    // run before RefreshAllTables, otherwise the deleted results would still be present in the
    // loaded rows.
    QSqlQuery q(m_ctx.connectionJahrgangDB());
    q.prepare(QStringLiteral(
        "DELETE FROM schueler_punkte WHERE KurseEingebracht < :KurseEingebrachtMin or KurseEingebracht > :KurseEingebrachtMax;"));
    q.bindValue(QStringLiteral(":KurseEingebrachtMin"), MinKurse());
    q.bindValue(QStringLiteral(":KurseEingebrachtMax"), MaxKurse());
    m_daten.exec(q);
}

// Checks one pupil and writes the result at once. A cKurseEinzubringen of 0 or less leaves the
// number of courses to KurseEingebrachtBestimmen; a positive one is checked as given, except under
// regulations other than VOGO2016.
void TCheckDM::EinSchuelerCheck(const QString& schuelerNr, bool ValenzOptimierung, int cKurseEinzubringen)
{
    TLaufSperre sperre(m_laeuft);
    if (!sperre.frei())
        return;
    // Declared after the lock and so destroyed before it: the context refreshes its pupil data
    // while the module still counts as busy. This also happens when the pupil is not found or the
    // check throws.
    struct Danach {
        TCheckDMContext& ctx;
        ~Danach()
        {
            try {
                ctx.AktualisiereSchuelerData();
            } catch (...) {
                // a destructor must not throw; the check's own outcome is what counts
            }
        }
    } danach{m_ctx};
    m_schulart = static_cast<SchulArten>(m_ctx.GetSchulart());
    m_belBerueck = m_ctx.GetBelBeruecksichtigung();
    LoescheBereichAusserhalb();
    RefreshAllTables();
    if (!positioniere(schuelerNr))
        return;
    // written at once, also when called from the messages of a collective check
    struct Einzeln {
        // std::exchange switches collecting off and hands the former value to `vorher`; the
        // destructor puts it back on every way out.
        bool& sammeln;
        const bool vorher;
        ~Einzeln() { sammeln = vorher; }
    } einzeln{m_sammeln, std::exchange(m_sammeln, false)};
    KurseEingebrachtBestimmen(cKurseEinzubringen, ValenzOptimierung);
}

void TCheckDM::CheckAlleSchueler()
{
    TFortschritt* pb = m_hooks.progressOeffnen
                           ? m_hooks.progressOeffnen(QStringLiteral("Es werden alle Schüler überprüft. Bitte warten..."))
                           : nullptr;
    // Closes the progress display even when the check throws.
    struct Schliessen {
        Hooks& h;
        ~Schliessen()
        {
            if (h.progressSchliessen)
                h.progressSchliessen();
        }
    } schliessen{m_hooks};
    SammelSchuelerCheck(CheckStaendeSet{csPositiv, csNegativ, csUnbekannt}, false, pb);
}

// Checks the pupils whose verdict matches one of the states in `css`, as it stood before their
// turn, and reports the outcome once at the end. `pb` may be null.
void TCheckDM::SammelSchuelerCheck(CheckStaendeSet css, bool ValenzOptimierung, TFortschritt* pb)
{
    TLaufSperre sperre(m_laeuft);
    if (!sperre.frei())
        return;
    if (m_hooks.normalizeTopMosts)
        m_hooks.normalizeTopMosts();
    // Pairs with normalizeTopMosts above: the windows are restored on every way out, and a failing
    // refresh does not prevent it.
    struct Danach {
        TCheckDMContext& ctx;
        Hooks& h;
        ~Danach()
        {
            try {
                ctx.AktualisiereSchuelerData();
            } catch (...) {
                // a destructor must not throw; the check's own outcome is what counts
            }
            if (h.restoreTopMosts)
                h.restoreTopMosts();
        }
    } danach{m_ctx, m_hooks};
    m_schulart = static_cast<SchulArten>(m_ctx.GetSchulart());
    m_belBerueck = m_ctx.GetBelBeruecksichtigung();
    LoescheBereichAusserhalb();
    RefreshAllTables();
    bool negGefunden = false;
    bool negVorher = false;
    // by number: the window messages let run between pupils may reload the tables
    QStringList nummern;
    for (int i : m_daten.schueler.alle())
        nummern << text(m_daten.schueler.zeile(i), QStringLiteral("SchuelerNr"));
    if (pb)
        pb->start(int(nummern.size()));
    m_sammeln = true;
    // The failure callback of VorgemerkteSchreiben sets this when a kept result could not be
    // stored, so it must start out false for each run.
    m_vorgemerktNegativ = false;
    struct Sammeln {
        TCheckDM& dm;
        ~Sammeln() { dm.m_sammeln = false; }
    } sammeln{*this};
    try {
        for (const QString& nr : nummern) {
            // A pupil that disappeared through a reload between two turns is passed over.
            if (!positioniere(nr))
                continue;
            const int i = m_schuelerZeile;
            const TCheckZeile& z = m_daten.schueler.zeile(i);
            const bool nul = istNull(z, cUeberprueft);
            const bool pos = !nul && wahr(z, cUeberprueft);
            if (!nul && !pos)
                negVorher = true;
            const bool pruefen = (css.contains(csPositiv) && pos) || (css.contains(csNegativ) && !nul && !pos) ||
                                 (css.contains(csUnbekannt) && nul);
            if (pruefen) {
                // The 0 lets the number of courses be chosen for each pupil.
                if (!KurseEingebrachtBestimmen(0, ValenzOptimierung))
                    negGefunden = true;
                // written on the side while the next pupils are checked
                if (m_daten.anzahlVorgemerkt() >= cVorgemerkt)
                    VorgemerkteSchreiben(true);
            }
            if (pb)
                pb->step();
            m_ctx.processEvents();
        }
        // Writes the remainder and, not being on the side, also settles a bundle still under way.
        // Only after this is m_vorgemerktNegativ final, so the evaluation below must not move
        // ahead of it.
        VorgemerkteSchreiben();
    } catch (...) {
        // the pupils checked before the failure are stored; the first failure is the one passed on
        try {
            VorgemerkteSchreiben();
        } catch (const Exception& e) {
            FLog.error(QStringLiteral("Ergebnisse nicht gespeichert: ") + e.message());
        }
        // The inner handler is finished here, so this passes on the failure from the loop and not
        // the one from writing.
        throw;
    }
    m_sammeln = false;
    // A pupil may have passed the rules and still failed when its bundle was written later; the
    // loop counted it as positive, so the flag is added here.
    negGefunden = negGefunden || m_vorgemerktNegativ;
    if (negGefunden) {
        ShowCheckUebers();
        if (m_hooks.warnung)
            m_hooks.warnung(QStringLiteral("Es wurden Schüler negativ überprüft"));
        else
            FLog.warn(QStringLiteral("Es wurden Schüler negativ überprüft"));
    } else {
        // no pupil at all is no success to report
        const QString t = nummern.isEmpty() ? QStringLiteral("Es gibt keine Schüler, die überprüft werden können.")
            : negVorher ? QStringLiteral("Alle Schüler beim aktuellen Einzelschritt positiv überprüft.  \r\nEs gibt "
                                       "negativ überprüfte Schüler aus einem vorherigen Verarbeitungsschritt. Bitte "
                                       "überprüfen Sie zur Sicherheit alle Schüler neu.")
                      : QStringLiteral("Alle Schüler positiv überprüft");
        if (m_hooks.information)
            m_hooks.information(t);
        else
            FLog.info(t);
    }
    if (css.contains(csUnbekannt))
        m_ctx.SendeCheckStaendeChanged();
}

namespace {
bool istRegelung2016(const TCheckZeile& z)
{
    // A pupil without an entry is treated as belonging to the 2016 regulation.
    if (istNull(z, QStringLiteral("VOGO")))
        return true;
    try {
        return GeltendeVOGOVonSchueler(TZeileFieldSource(z)) == VOGO2016;
    } catch (const Exception&) {
        return false; // the check itself reports the unknown regulation
    }
}
} // namespace

// Settles the number of courses for the current pupil, runs the check with it and writes the
// result or keeps it for the bundle. Needs a valid m_schuelerZeile. Returns true only when the
// last run passed and no immediate write failed; a kept result can still fail later.
bool TCheckDM::KurseEingebrachtBestimmen(int a, bool ValenzOptimierung)
{
    const int zeile = m_schuelerZeile;
    const QString nr = text(m_daten.schueler.zeile(zeile), QStringLiteral("SchuelerNr"));
    const int mn = MinKurse();
    const int mx = MaxKurse();
    bool ok = false;
    // the runs of this pupil share what composing gives alike in each
    m_vorlage.leeren();
    if (m_vorlageNutzen)
        m_vorlage.fuer(nr);
    // Empties the template on every way out, as it is valid for this one pupil's runs only.
    struct Vergessen {
        TDataComposerVorlage& v;
        ~Vergessen() { v.leeren(); }
    } vergessen{m_vorlage};
    try {
        // Other regulations get a single run with the maximum; the positive `a` also switches off
        // the trial over the whole range.
        if (!istRegelung2016(m_daten.schueler.zeile(zeile)))
            a = mx;
        int n = a;
        if (a <= 0) {
            // A stored number counts only inside the range. If the range were 35 to 40, a stored
            // 37 would stay, while 0, 34 or 42 would become 40.
            const int gespeichert = ganz(m_daten.schueler.zeile(zeile), QStringLiteral("kurse_eingebracht"));
            n = (gespeichert <= 0 || gespeichert > mx || gespeichert < mn) ? mx : gespeichert;
        }
        m_daten.schueler.setze(zeile, QStringLiteral("kurse_eingebracht"), n);
        if (FAktZP >= zpWahlen && a <= 0) {
            // Tries each number in the range; each run that reaches the rules concerns its own
            // number and leaves the results of the others in range for the comparison below.
            for (int k = mn; k <= mx; ++k) {
                AktSchuelerCheck(ValenzOptimierung, k);
                m_ctx.processEvents();
            }
            if (wahr(m_daten.schueler.zeile(zeile), QStringLiteral("kurse_eingebracht_automatisch"))) {
                QList<TPunkteVersuch> versuche;
                for (int p : m_daten.schuelerPunkte.zeilenVon(nr)) {
                    const TCheckZeile& pz = m_daten.schuelerPunkte.zeile(p);
                    versuche.append({ganz(pz, QStringLiteral("KurseEingebracht")), ganz(pz, QStringLiteral("Block1")),
                                     ganz(pz, QStringLiteral("Fehlercode"))});
                }
                // The present number is handed in as the fallback for the case that no trial
                // qualifies.
                m_daten.schueler.setze(zeile, QStringLiteral("kurse_eingebracht"),
                                       WaehleKurseEingebracht(versuche, ganz(m_daten.schueler.zeile(zeile), QStringLiteral("kurse_eingebracht"))));
            }
        }
        // The trials overwrite the same pupil row, so after the loop it reflects the highest
        // number. Running the chosen number again brings verdict and texts in line with it.
        ok = AktSchuelerCheck(ValenzOptimierung, ganz(m_daten.schueler.zeile(zeile), QStringLiteral("kurse_eingebracht")));
        m_ctx.processEvents();
        // Read before writing, because a failed write reloads the pupil's rows and the chosen
        // number would be gone.
        const int ke = ganz(m_daten.schueler.zeile(zeile), QStringLiteral("kurse_eingebracht"));
        try {
            // vormerken refuses changes that cannot wait, and the pupil is then written at once.
            // For a kept pupil the number is remembered, since a failure may be reported only many
            // pupils later.
            if (m_sammeln && m_daten.vormerken(nr))
                m_vorgemerktKurse.insert(nr, ke);
            else
                Schreiben();
        } catch (const Exception& e) {
            // the pupil's writes are rolled back; the pupil fails with the server's text
            SchreibfehlerFesthalten(e.message(), ke);
            ok = false;
        }
    } catch (...) {
        // Reached by whatever the rules did not turn into a negative result, and also when
        // recording a write failure fails itself.
        AktSchuelerFreigeben();
        // drop what was not written and read the pupil's rows again
        const QSqlDatabase db = m_ctx.connectionJahrgangDB();
        // (the reload drops the pupil's own pending changes, not those of pupils kept for a later write)
        for (TCheckTabelle* t : {&m_daten.schueler, &m_daten.schuelerPunkte, &m_daten.pkurse, &m_daten.sld,
                                 &m_daten.sprachen}) {
            try {
                t->ladenFuer(db, m_daten.ausfuehren(), nr);
            } catch (...) {
                // a table left unloaded stays forgotten; the check's own outcome is what counts
            }
        }
        // The reload may have moved the row; -1 if the pupil is no longer there.
        m_schuelerZeile = m_daten.schueler.finde(nr);
        throw;
    }
    return ok;
}

// Picks the smallest number of courses with the highest Block1. For 35 with 400 points, 36 with
// 420 and 37 with 420 the answer is 36. If no trial scored, the largest number whose error is not
// fcKeineZulassung wins; if there is none, `bisher` stays.
int TCheckDM::WaehleKurseEingebracht(QList<TPunkteVersuch> versuche, int bisher)
{
    // The loop takes the first of several equal scores, so only ascending order makes that the
    // smallest number.
    std::stable_sort(versuche.begin(), versuche.end(), [](const TPunkteVersuch& x, const TPunkteVersuch& y) {
        return x.KurseEingebracht < y.KurseEingebracht;
    });
    int best = 0;
    int gewaehlt = bisher;
    for (const TPunkteVersuch& v : versuche) {
        if (v.Block1 > best) {
            best = v.Block1;
            gewaehlt = v.KurseEingebracht;
        } else if (v.Block1 == 0 && v.Fehlercode != fcKeineZulassung && best == 0) {
            // a failing number never replaces one that passed
            gewaehlt = v.KurseEingebracht;
        }
    }
    return gewaehlt;
}

// Turns a failed write into a negative result that can itself be stored: points zero, code
// fcSonstiges and the server's text. If this second write fails too, the exception goes to the
// caller.
void TCheckDM::SchreibfehlerFesthalten(const QString& meldung, int ke)
{
    const QString nr = text(m_daten.schueler.zeile(m_schuelerZeile), QStringLiteral("SchuelerNr"));
    // The failed write has reloaded the pupil's rows, so the index is looked up again; without a
    // row there is nowhere to record the error.
    m_schuelerZeile = m_daten.schueler.finde(nr);
    if (m_schuelerZeile < 0)
        throw Exception(meldung);
    const QString fehler = QStringLiteral("Die Ergebnisse konnten nicht gespeichert werden: %1").arg(meldung.trimmed());
    FLog.warn(nr + QStringLiteral(": ") + fehler);
    TCheckTabelle& st = m_daten.schueler;
    st.setze(m_schuelerZeile, QStringLiteral("kurse_eingebracht"), ke);
    // The reload may have dropped the result row for this number, so it is created when not found.
    const int p = PunkteZeile(ke, true);
    TCheckTabelle& pt = m_daten.schuelerPunkte;
    for (const char* f : {"Block1", "Block2", "PSBlock1", "Fehlercode"})
        pt.setze(p, QString::fromLatin1(f), 0);
    pt.setze(p, QStringLiteral("Fehlertext"), fehler);
    st.setze(m_schuelerZeile, cUeberprueft, false);
    // At the admission step the verdict and the admission go together, so a result that was not
    // stored also withdraws the admission.
    if (FAktZP == zpZulassung)
        st.setze(m_schuelerZeile, QStringLiteral("Zugelassen"), false);
    st.setze(m_schuelerZeile, QStringLiteral("Fehlercode"), int(fcSonstiges));
    st.setze(m_schuelerZeile, QStringLiteral("Fehlertext"), fehler + QLatin1Char('.'));
    Schreiben();
}

// Writes the kept results as a bundle; with `nebenher` the caller goes on meanwhile, and the
// outcome is handled at a later call.
void TCheckDM::VorgemerkteSchreiben(bool nebenher)
{
    // the numbers of courses stay until the pupil's bundle is handled
    m_daten.schreibeVorgemerkte(
        m_ctx.connectionJahrgangDB(),
        [&](const QString& nr, const QString& meldung) {
            m_vorgemerktNegativ = true;
            const int ke = m_vorgemerktKurse.value(nr);
            // This moves the current row to the failed pupil, possibly in the middle of a
            // collective check. The loop there positions itself anew for each pupil and so does
            // not depend on the old row.
            if (!positioniere(nr))
                throw Exception(meldung);
            SchreibfehlerFesthalten(meldung, ke);
        },
        nebenher);
    if (!nebenher)
        m_vorgemerktKurse.clear();
}

void TCheckDM::Schreiben()
{
    const int zeile = m_schuelerZeile;
    const QString nr = text(m_daten.schueler.zeile(zeile), QStringLiteral("SchuelerNr"));
    m_daten.schreibeSchueler(m_ctx.connectionJahrgangDB(), nr);
}

// Replaces the pupil object by a fresh one of the class that fits the pupil's regulation. Pointers
// to the former object become invalid. If the regulation cannot be determined, this throws with
// aktschueler already null, which the error handling allows for.
void TCheckDM::AktSchuelerErzeugen(int k)
{
    AktSchuelerFreigeben();
    const TCheckZeile& z = m_daten.schueler.zeile(m_schuelerZeile);
    const TCheckSchuelerClass& klasse = TCheckSchueler::GetVOGOSchuelerClass(SchuelerVOGO());
    m_klassenName = QString::fromLatin1(klasse.ClassName);
    m_pupil = klasse.Create(text(z, QStringLiteral("SchuelerNr")));
    aktschueler = m_pupil.get();
    // With 0 or less the object keeps the number it was created with.
    if (k > 0)
        aktschueler->setKurseEinzubringen(k);
    if (auto* p = dynamic_cast<TSchuelerVOGO2016*>(aktschueler))
        p->AktZeitPunkt = FAktZP;
}

void TCheckDM::AktSchuelerFreigeben()
{
    // m_pupil owns the object and aktschueler only points to it, so the pointer is cleared before
    // the object goes.
    aktschueler = nullptr;
    m_pupil.reset();
}

// Finds the current pupil's result row for a number of courses. Without one it returns -1, or with
// `anlegen` adds a row holding just the pupil and the number; the caller fills in the rest.
int TCheckDM::PunkteZeile(int kurseEingebracht, bool anlegen)
{
    const QString nr = text(m_daten.schueler.zeile(m_schuelerZeile), QStringLiteral("SchuelerNr"));
    for (int i : m_daten.schuelerPunkte.zeilenVon(nr))
        if (ganz(m_daten.schuelerPunkte.zeile(i), QStringLiteral("KurseEingebracht")) == kurseEingebracht)
            return i;
    if (!anlegen)
        return -1;
    TCheckZeile z;
    z.insert(QStringLiteral("SchuelerNr"), nr);
    z.insert(QStringLiteral("KurseEingebracht"), kurseEingebracht);
    return m_daten.schuelerPunkte.neu(z);
}

// One run of the rules for the current pupil with `k` courses. Changes only the tables in memory;
// writing is up to the caller. An Exception from the rules becomes a stored negative result and
// false, anything else is passed on.
bool TCheckDM::AktSchuelerCheck(bool ValenzOptimierung, int k)
{
    const int zeile = m_schuelerZeile;
    TCheckTabelle& st = m_daten.schueler;
    const QString nr = text(st.zeile(zeile), QStringLiteral("SchuelerNr"));
    // Frozen pupils, and after admission those not admitted, count as passed without a run, and
    // their stored verdict stays untouched.
    if (wahr(st.zeile(zeile), QStringLiteral("DatenStarr")) ||
        (FAktZP > zpZulassung && !wahr(st.zeile(zeile), QStringLiteral("Zugelassen"))))
        return true;
    bool ok = true;

    // the pupil's result of this number and every result outside the range
    for (int i : m_daten.schuelerPunkte.zeilenVon(nr)) {
        const int ke = ganz(m_daten.schuelerPunkte.zeile(i), QStringLiteral("KurseEingebracht"));
        // With k = 37 in a range of 35 to 40, rows 37 and 34 go, while row 36 stays for
        // WaehleKurseEingebracht to compare.
        if (ke == k || ke < MinKurse() || ke > MaxKurse())
            m_daten.schuelerPunkte.loesche(i);
    }
    if (m_ctx.AbiDatenLoeschen()) {
        // (literal names: the row finds their slots without hashing)
        static const QString ergebnisse[] = {QStringLiteral("ErfuellteBedingungen"), QStringLiteral("Block1"),
                                             QStringLiteral("PSBlock1"),           QStringLiteral("Block2"),
                                             QStringLiteral("Block3"),             QStringLiteral("GesamtPunkte"),
                                             QStringLiteral("Durchschnitt")};
        for (const QString& f : ergebnisse)
            st.setzeGanz(zeile, f, 0);
        // The marks of the courses are cleared only when the blocks are assigned automatically;
        // otherwise the present choice stays.
        if (wahr(st.zeile(zeile), QStringLiteral("AutomatikBloecke")))
            for (int i : m_daten.sld.zeilenVon(nr))
                for (int s = 1; s <= 4; ++s)
                    m_daten.sld.setzeGanz(i, cEingebracht[s], 0);
    }
    const bool j11 = wahr(st.zeile(zeile), QStringLiteral("Jahrgang11Teilgenommen"));
    // Rules run from zpWahlen on, and already from zp11Wahlen when the setting is belAusElf and
    // the pupil took part in year 11. In other cases `ok` stays true and the pupil is marked
    // positive without a rule having run.
    const bool laden = (FAktZP >= zp11Wahlen && m_belBerueck == belAusElf && j11) || FAktZP >= zpWahlen;
    if (!laden) {
        st.setze(zeile, QStringLiteral("InfoText"), QVariant());
    } else {
        QString fehler;
        // Two levels: the inner handler turns an Exception into a negative result, the outer one
        // frees the pupil for whatever else escapes, including a failure inside that handler.
        try {
            try {
                AktSchuelerErzeugen(k);
                // Year 11 is judged first for pupils not yet moved up, and the preliminary course
                // before it if they attended one. A failure in either stage skips the later ones.
                if (FAktZP <= zpVersKonf && m_belBerueck == belAusElf && j11 &&
                    !wahr(st.zeile(zeile), QStringLiteral("Versetzt11"))) {
                    if (wahr(st.zeile(zeile), QStringLiteral("VorkursTeilgenommen"))) {
                        TVorkursDataComposer vk(this, aktschueler);
                        vk.DatenZusammenstellen(FAktZP);
                        Regel([&] { aktschueler->VorKurseCheckBelegung(); });
                        KorrigiereFremdsprachenTable();
                        AktSchuelerErzeugen(k);
                    }
                    TEPhDataComposer eph(this, aktschueler);
                    eph.DatenZusammenstellen(FAktZP);
                    Regel([&] { aktschueler->EPhCheckBelegung(); });
                    KorrigiereFremdsprachenTable();
                    // The next stage starts with a fresh pupil, without the data of the previous
                    // one. The following composer is created only after this, because the object
                    // given to the former one no longer exists.
                    AktSchuelerErzeugen(k);
                }
                std::unique_ptr<TQPhDataComposer> dc = TQPhDataComposer::GetInstance(this, aktschueler);
                if (FAktZP >= zpWahlen) {
                    dc->StandardStunden(FAktZP);
                    Regel([&] { aktschueler->PruefePFachUndKurswahlenKonsistenz(); });
                    if (m_schulart != saAbendGymnasium)
                        dc->UebertrageFacharbeit(FAktZP);
                }
                // Time points before zpWahlen that are not listed end in the default branch: only
                // the year 11 stages above have judged the pupil then.
                switch (FAktZP) {
                case zpWahlen: case zpKurse: case zpKursverteilungFertig: case zp112: case zpVersKonf:
                case zpSem1: case zp13erKurse: case zpSem2: case zpSem3: case zpSem4:
                    dc->CheckWahlenBisSem4(ValenzOptimierung);
                    break;
                case zpZulassung: dc->CheckZulassung(ValenzOptimierung); break;
                case zpP4Noten: dc->CheckP4Noten(ValenzOptimierung); break;
                case zpKlausurNoten: dc->CheckKlausurNoten(ValenzOptimierung); break;
                case zpAngesetzteP: dc->CheckAngesetzteP(ValenzOptimierung); break;
                case zpFreiwilligeP:
                case zpAbgeschlossen: dc->CheckFreiwBisAbgeschl(ValenzOptimierung); break;
                default: break;
                }
            } catch (const Exception& e) {
                ok = false;
                fehler = e.message();
                const FehlerCodes code = FehlerCodeVon(e);
                // The pupil object is null when creating it failed, for instance because of an
                // unknown regulation; the requested number then names the result row.
                const int ke = aktschueler ? aktschueler->KurseEinzubringen() : k;
                const int p = PunkteZeile(ke, true);
                TCheckTabelle& pt = m_daten.schuelerPunkte;
                pt.setze(p, QStringLiteral("SchuelerNr"), nr);
                pt.setze(p, QStringLiteral("KurseEingebracht"), ke);
                pt.setze(p, QStringLiteral("Block1"), 0);
                pt.setze(p, QStringLiteral("Block2"), 0);
                pt.setze(p, QStringLiteral("PSBlock1"), 0);
                pt.setze(p, QStringLiteral("Fehlercode"), int(code));
                pt.setze(p, QStringLiteral("Fehlertext"), fehler);
                st.setze(zeile, cUeberprueft, false);
                if (FAktZP == zpZulassung)
                    st.setze(zeile, QStringLiteral("Zugelassen"), false);
                st.setze(zeile, QStringLiteral("Fehlertext"), fehler + QLatin1Char('.'));
                st.setze(zeile, QStringLiteral("InfoText"), aktschueler ? aktschueler->erg.InfoText : QString());
                st.setze(zeile, QStringLiteral("Fehlercode"), int(code));
                // Some exceptions also carry the conditions met so far. The cast from Exception to
                // this second interface finds them through the real type, which is why the
                // exception must be caught by reference.
                if (const auto* info = dynamic_cast<const IAbiturBedInfo*>(&e); info && info->HatBedingungen())
                    st.setze(zeile, QStringLiteral("ErfuellteBedingungen"), AbiBedingungenToInt(info->ErfBed()));
            }
        } catch (...) {
            // The log line reads the pupil's results, so it has to come before the object is
            // freed.
            if (aktschueler && FLog.isInfoEnabled())
                SchreibeLogZeile(fehler);
            AktSchuelerFreigeben();
            throw;
        }
        if (aktschueler && FLog.isInfoEnabled())
            SchreibeLogZeile(fehler);
        AktSchuelerFreigeben();
    }
    // A negative run has stored its verdict and texts in the handler already. Here a positive one
    // clears the error text left by an earlier run or trial.
    if (ok) {
        st.setze(zeile, cUeberprueft, true);
        if (FAktZP == zpZulassung)
            st.setze(zeile, QStringLiteral("Zugelassen"), true);
        st.setze(zeile, QStringLiteral("Fehlertext"), QVariant());
    }
    return ok;
}

// Builds one log line from the pupil's results and courses, grouped by subject. Needs a non-null
// aktschueler, which both callers test.
void TCheckDM::SchreibeLogZeile(const QString& fehler)
{
    const TCheckSchueler& p = *aktschueler;
    QString zeile = QString::asprintf("%s(%s): \"%s\" BlockI: %3d Block2: %3d ", qUtf8Printable(p.SchuelerNr),
                                      qUtf8Printable(m_klassenName.right(4)), qUtf8Printable(fehler), p.erg.block1,
                                      p.erg.block2);
    switch (p.erg.latinum) {
    case laklein: zeile += QStringLiteral("lk"); break;
    case lanormal: zeile += QStringLiteral("ln"); break;
    case lagross: zeile += QStringLiteral("lg"); break;
    default: zeile += QStringLiteral("--"); break;
    }
    zeile += p.erg.graecum ? QStringLiteral("g") : QStringLiteral("-");
    zeile += p.erg.hebraicum ? QStringLiteral("h ") : QStringLiteral("- ");
    QStringList faecher;
    // Collects each subject once, in the order of its first course; courses without `v` have no
    // subject to list and are left out.
    for (TCheckKurs* k : const_cast<TCheckSchueler&>(p).AlleKurse())
        if (k->v && !faecher.contains(k->v->fach))
            faecher << k->v->fach;
    for (const QString& f : faecher) {
        zeile += f + QLatin1Char('(');
        for (TCheckKurs* k : const_cast<TCheckSchueler&>(p).AlleKurse()) {
            if (!k->v || k->v->fach != f)
                continue;
            QStringList b;
            // The blocks are numbered from 0 in the enum and from 1 in the log. A course D1 with
            // `sem` 3 counted in the first block appears as "[D1:3:1]", and one counted nowhere as
            // "[D1:3:-]".
            for (AbiBloecke x : k->eingebracht())
                b << QString::number(int(x) + 1);
            zeile += QStringLiteral("[%1:%2:%3] ").arg(k->kuerzel).arg(k->sem).arg(b.isEmpty() ? QStringLiteral("-")
                                                                                              : b.join(QStringLiteral(", ")));
        }
        zeile += QStringLiteral(") ");
    }
    FLog.info(zeile);
}

} // namespace orvik
