/*
 * Common base of the optimisation windows: collects bars and courses, starts the runs and decides
 * what becomes of their result. The Run methods hand lauf two functions, one that computes and one
 * that words the question. lauf saves the state, computes, asks, and then either writes to the
 * database through schreiben or goes back through zuruecksetzen. An accepted run leaves a snapshot
 * that Rueckgaengig can restore. While a run lasts, m_imLauf keeps activation and update events
 * from touching the lists and counters.
 */
#include "ui/kursplaner/kwgeneraloptdlg.h"

#include "data/dm.h"
#include "data/dmcontext.h"
#include "planner/kw.h"
#include "planner/kwerrors.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"
#include "platform/dataset/transaction.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "ui/kursplaner/kwoptlauf.h"
#include "ui/kursplaner/kwungesetztewahlendlg.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// A QPointer turns null by itself when the window is destroyed, so the destructor has nothing to
// reset.
QPointer<TKWGeneralOptDlg>& offenRef()
{
    static QPointer<TKWGeneralOptDlg> w;
    return w;
}

// When set, this function replaces the message boxes. Its second argument is true for a question,
// whose answer counts, and false for a notice.
TKWGeneralOptDlg::Frage& frageHook()
{
    static TKWGeneralOptDlg::Frage f;
    return f;
}

const QString LfCr = QStringLiteral("\n\r");

// What accepting a run changes of the assignments that exist, said before
// the question; empty when none changes and no half-year grades exist.
QString Aenderungstext(const TKWPlanStand::Aenderungen& a, bool notenDa)
{
    // With half-year grades on file the text is produced even if no assignment changes; its first
    // sentence then reports 0 changed.
    if (a.geaendert == 0 && !notenDa)
        return {};
    QString t = QStringLiteral("Achtung: Die Optimierung ändert %1 von %2 bestehenden Kurszuordnungen; %3 Wahlen verlieren "
                               "dabei ihren Kurs, %4 Wahlen erhalten einen Kurs, %5 Kurse liegen auf anderen Leisten.")
                    .arg(a.geaendert)
                    .arg(a.bisherGesetzt)
                    .arg(a.ohneKurs)
                    .arg(a.neu)
                    .arg(a.kurse);
    if (notenDa)
        t += LfCr + QStringLiteral("Für den Jahrgang liegen bereits Halbjahresnoten vor.");
    return t;
}

} // namespace

void TKWGeneralOptDlg::setFrage(Frage f) { frageHook() = std::move(f); }

TKWGeneralOptDlg* TKWGeneralOptDlg::Offen() { return offenRef().data(); }

// Keeps to one optimisation window at a time and has to run before the next one is constructed.
void TKWGeneralOptDlg::CheckCanCreate()
{
    if (TKWGeneralOptDlg* w = offenRef().data()) {
        w->close();
        // With WA_DeleteOnClose, close() merely schedules the deletion for later. Deleting here
        // makes sure the old window is gone before a new one registers itself; Qt discards the
        // pending request along with the object.
        delete w;
    }
}

TKWGeneralOptDlg::TKWGeneralOptDlg(TDM& dm, QWidget* parent) : TGeneralKWDlg(parent), m_dm(dm)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Genereller Optimierungs-Dlg"));
    auto* haupt = new QVBoxLayout(this);
    m_inhalt = new QVBoxLayout;
    haupt->addLayout(m_inhalt, 1);
    auto* zaehler = new QHBoxLayout;
    auto* kurse = new QGroupBox(QStringLiteral("ungesetzte Kurse"), this);
    auto* kl = new QHBoxLayout(kurse);
    UngesKurse = new QLabel(kurse);
    UngesKurse->setObjectName(QStringLiteral("UngesKurse"));
    kl->addWidget(UngesKurse);
    auto* wahlen = new QGroupBox(QStringLiteral("ungesetzte Wahlen"), this);
    auto* wl = new QHBoxLayout(wahlen);
    UngesWahlen = new QLabel(wahlen);
    UngesWahlen->setObjectName(QStringLiteral("UngesWahlen"));
    wl->addWidget(UngesWahlen, 1);
    UngesWahlenButton = new QPushButton(QStringLiteral("Anzeigen"), wahlen);
    UngesWahlenButton->setObjectName(QStringLiteral("UngesWahlenButton"));
    wl->addWidget(UngesWahlenButton);
    connect(UngesWahlenButton, &QPushButton::clicked, this, [this] { UngesWahlenButtonClick(); });
    zaehler->addWidget(kurse);
    zaehler->addWidget(wahlen);
    RueckgaengigButton = new QPushButton(QStringLiteral("Rückgängig"), this);
    RueckgaengigButton->setObjectName(QStringLiteral("RueckgaengigButton"));
    RueckgaengigButton->setToolTip(QStringLiteral("Stellt die Kursverteilung und die Kurszuordnungen vor der letzten "
                                                  "übernommenen Optimierung wieder her"));
    // Enabled by lauf once a run has been accepted and written.
    RueckgaengigButton->setEnabled(false);
    connect(RueckgaengigButton, &QPushButton::clicked, this, [this] {
        Rueckgaengig();
        if (m_dm.aktkw)
            ShowUngesetzt();
    });
    zaehler->addWidget(RueckgaengigButton, 0, Qt::AlignBottom);
    haupt->addLayout(zaehler);
    panelError = new QWidget(this);
    panelError->setObjectName(QStringLiteral("panelError"));
    auto* el = new QHBoxLayout(panelError);
    el->setContentsMargins(0, 0, 0, 0);
    lblError = new QLabel(panelError);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setWordWrap(true);
    lblError->setStyleSheet(QStringLiteral("color: red"));
    el->addWidget(lblError);
    haupt->addWidget(panelError);
    offenRef() = this;
}

TKWGeneralOptDlg::~TKWGeneralOptDlg() = default;

// Throws when no planner is active, so callers can use the reference without a test. Code that may
// run without a planner checks m_dm.aktkw first.
TKW& TKWGeneralOptDlg::kw() const
{
    if (!m_dm.aktkw)
        throw EKWError(QStringLiteral("Der Kursplaner ist nicht aktiv"));
    return *m_dm.aktkw;
}

// Creates a button that runs its action and then refreshes the counters, unless ohneZaehlen is
// set. The planner is tested after the action because the action may have ended it. If the action
// throws, the refresh is skipped.
QPushButton* TKWGeneralOptDlg::knopf(QBoxLayout* l, const QString& text, const QString& name,
                                     std::function<void()> aktion, bool ohneZaehlen)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    l->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, aktion = std::move(aktion), ohneZaehlen] {
        aktion();
        if (!ohneZaehlen && m_dm.aktkw)
            ShowUngesetzt();
    });
    return b;
}

bool TKWGeneralOptDlg::event(QEvent* e)
{
    // Message boxes and run windows closing during a run activate this window again. Refilling the
    // lists at that point would change them under the run and its backup, hence the test of
    // m_imLauf.
    if (e->type() == QEvent::WindowActivate && fuellenBeiAktivierung && !m_imLauf && m_dm.aktkw) {
        FillOptListen();
        ShowUngesetzt();
    }
    return TGeneralKWDlg::event(e);
}

void TKWGeneralOptDlg::UpdateKW()
{
    if (m_dm.aktkw && !m_imLauf)
        ShowUngesetzt();
}

// Offers Yes, No and Cancel; lauf accepts on Yes and treats both other answers as a refusal.
TModalResult TKWGeneralOptDlg::frage(const QString& text)
{
    if (frageHook())
        return frageHook()(text, true);
    return MessageDlgDefaultButton(text, mtConfirmation, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, 1, 0,
                                   this);
}

void TKWGeneralOptDlg::meldung(const QString& text)
{
    if (frageHook()) {
        frageHook()(text, false);
        return;
    }
    QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok, this);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

void TKWGeneralOptDlg::AddLeisten(OptGruppen g)
{
    TKW& k = kw();
    // Adds the bars of one group that suit the year set. Those already in the list are skipped, so
    // repeated calls add no duplicates.
    for (TKWLeiste* l : k.leistenliste)
        if (l->SuitableForOpt(OptJahrgSet()) && l->optgruppe == g && !k.optleisten.Contains(l))
            k.optleisten.Append(l);
}

void TKWGeneralOptDlg::AddKurse(KursTypenSet typen)
{
    TKW& k = kw();
    // A course qualifies if its type filter shares at least one type with the requested set.
    for (TKWKurs* c : k.kursliste)
        if (!(c->TypFilter() & typen).isEmpty() && c->SuitableForOpt(OptJahrgSet()) && !k.optkurse.Contains(c))
            k.optkurse.Add(c);
}

// Saves the state twice for different ends: the lists let zuruecksetzen go back after a failed or
// refused run, and the snapshot is used for the comparison before the question and later for the
// undo.
void TKWGeneralOptDlg::sichern()
{
    kw().BackupOptListen(llist1, llist2, gesKurseList);
    m_vorLauf = TKWPlanStand::Erfassen(kw());
}

// Emptying the lists afterwards ends the life of this backup; the next run has to call sichern
// again.
void TKWGeneralOptDlg::zuruecksetzen()
{
    kw().RestoreOptListen(llist1, llist2, gesKurseList);
    llist1.clear();
    llist2.clear();
    gesKurseList.clear();
}

// Writes course assignments and bar positions in one transaction, so one is not committed without
// the other. If a step throws, commit is not reached; the caller's function then brings the
// planner back in line with the database, the views are updated and the exception goes on.
void TKWGeneralOptDlg::schreibeStand(bool nurOpt, const std::function<void()>& zurueck)
{
    try {
        Transaction tx(m_dm.context().connectionJahrgangDB());
        m_dm.SetSLDKurs(nurOpt);
        m_dm.SetKursLeisten(nurOpt);
        tx.commit();
    } catch (...) {
        zurueck();
        m_dm.UpdateKW();
        throw;
    }
}

void TKWGeneralOptDlg::schreiben()
{
    // The backup lists are still needed while writing, as the way back if it fails, and are
    // emptied after success.
    schreibeStand(true, [this] { zuruecksetzen(); });
    llist1.clear();
    llist2.clear();
    gesKurseList.clear();
    m_dm.UpdateKW();
}

// Runs one optimisation from backup to decision. An exception, a reported error and an incomplete
// result all restore the earlier state and ask nothing. Otherwise the result is already in the
// planner when the question appears, so a refusal has to undo it as well.
void TKWGeneralOptDlg::lauf(const std::function<TKWOptErgebnis()>& run, const std::function<QString()>& text)
{
    m_imLauf = true;
    // The destructor resets the flag on every way out, exceptions included; a flag left set would
    // block the refresh of the counters for good.
    struct Ende {
        bool& f;
        ~Ende() { f = false; }
    } ende{m_imLauf};
    sichern();
    TKWOptErgebnis erg;
    try {
        erg = run();
    } catch (...) {
        zuruecksetzen();
        throw;
    }
    if (erg.fehler) {
        // A run that failed wrote nothing; its state is not offered.
        zuruecksetzen();
        meldung(erg.fehlertext);
        m_dm.UpdateKW();
        return;
    }
    if (erg.unvollstaendig) {
        // A half-made state is never offered.
        zuruecksetzen();
        meldung(QStringLiteral("Die Optimierung wurde abgebrochen, bevor sie einen vollständigen Stand erreicht hatte.")
                + LfCr + QStringLiteral("Kursverteilung und Kurszuordnungen bleiben wie vor der Optimierung."));
        m_dm.UpdateKW();
        return;
    }
    // Called after the run because the wording depends on its result.
    QString t = text();
    // Compares the snapshot from before the run with the planner as it is now, so it has to come
    // before any writing or resetting.
    const QString aenderung = Aenderungstext(m_vorLauf.Vergleiche(kw()), m_dm.context().AktZeitpunkt() >= zpSem1);
    if (!aenderung.isEmpty())
        t = aenderung + LfCr + (t.isNull() ? QStringLiteral("Wollen Sie den Stand übernehmen?") : t);
    // A null text means that there is nothing to ask, and the state is stored at once. If a
    // warning exists, it is put in front and a general question stands in for the missing one, so
    // existing assignments are not changed unasked.
    if (t.isNull() || frage(t) == mrYes) {
        const TKWPlanStand vorher = m_vorLauf;
        schreiben();
        // Set after schreiben has returned: if writing throws, the undo state of the previous
        // accepted run stays in place.
        m_rueckgaengig = vorher;
        // Remembers which planner the snapshot belongs to; Rueckgaengig does nothing for a
        // different one.
        m_rueckgaengigKW = &kw();
        RueckgaengigButton->setEnabled(true);
    } else {
        zuruecksetzen();
        m_dm.UpdateKW();
    }
}

// Takes back the last accepted run, one step deep: after success the snapshot is cleared and the
// button disabled.
void TKWGeneralOptDlg::Rueckgaengig()
{
    TKW& k = kw();
    if (m_rueckgaengig.leer() || m_rueckgaengigKW != &k)
        return;
    // The present state is kept so that a failed database write can return the planner to it.
    const TKWPlanStand nachher = TKWPlanStand::Erfassen(k);
    if (!m_rueckgaengig.Wiederherstellen(k)) {
        meldung(QStringLiteral("Der Stand vor der letzten Optimierung kann nicht wiederhergestellt werden, weil "
                               "inzwischen Kurse, Leisten oder Wahlen entfernt wurden."));
        return;
    }
    // The pupils and courses of the record may have left the working set.
    schreibeStand(false, [&] { nachher.Wiederherstellen(k); });
    m_rueckgaengig = TKWPlanStand();
    m_rueckgaengigKW = nullptr;
    RueckgaengigButton->setEnabled(false);
    m_dm.UpdateKW();
}

TKWOptErgebnis TKWGeneralOptDlg::vorbereitet(OptModi om, const std::function<TKWOptErgebnis()>& run)
{
    // The mode's bars are checked before the run window opens: a missing
    // partner bar ends the run here, with nothing changed and nothing asked.
    kw().optModus = om;
    kw().PreparePass13Leisten();
    return run();
}

void TKWGeneralOptDlg::RunSOpt()
{
    // The mode is derived from the year set once and used for both the preparation and the run.
    TKW& k = kw();
    const OptModi om = TKW::OJ2OM(OptJahrgSet());
    lauf([&] { return vorbereitet(om, [&] { return TKWOptLauf::SOpt(k, om, this); }); },
         [&] {
             // Counted on the result: pupils served before the run, or whose
             // choices all had courses, are not "not distributed".
             int offen = 0;
             for (TKWSchueler* s : k.optschueler)
                 for (TKWKursWahl* w : s->optwahlen)
                     if (!w->Kurs()) {
                         // Counts pupils, not choices: one with three choices of which two lack a
                         // course adds 1, because the loop ends at the first gap.
                         ++offen;
                         break;
                     }
             return QStringLiteral("Es konnten bei der Schnell-Optimierung ") + QString::number(offen)
                 + QStringLiteral(" Schüler nicht verteilt werden") + LfCr
                 + QStringLiteral("Wollen Sie die Optimierung übernehmen?");
         });
}

void TKWGeneralOptDlg::RunOpt(OptModi om)
{
    TKW& k = kw();
    // These checks stand before lauf, so a violated condition ends the call before anything is
    // backed up or any window opens.
    for (TKWSchueler* s : k.optschueler)
        for (TKWKursWahl* w : s->optwahlen)
            if (w->Kurs())
                throw EKWError(QStringLiteral("Sie haben eine Wahl in die Optimierung eingebracht, der bereits ein Kurs "
                                              "zugeordnet ist\r\nSetzen Sie diese Wahl frei oder entfernen Sie die Wahl "
                                              "aus der Optimierung"));
    if (k.optkurse.Count() == 0)
        throw EKWError(QStringLiteral("Sie müssen Kurse in die Optimierung einbringen"));
    if (k.optleisten.Count() == 0)
        throw EKWError(QStringLiteral("Für die ausführliche Kursverteilung müssen Sie Leisten in die Optimierung einbringen"));
    // Set by the first function and read by the second; lauf calls the second after the first has
    // returned, and not at all after an error.
    bool nichtGefunden = false;
    lauf(
        [&] {
            TKWOptErgebnis erg = vorbereitet(om, [&] { return TKWOptLauf::Opt(k, om, this); });
            nichtGefunden = !erg.fehler && !k.OptGefunden;
            return erg;
        },
        [&] {
            if (nichtGefunden) {
                meldung(QStringLiteral("Es konnte keine Verteilung der Kurse auf die Leisten gefunden werden, die nicht zu "
                                       "Kollisionen führt.")
                        + LfCr
                        + QStringLiteral("Dies kann z.B. damit zusammenhängen, dass sich in nicht-platzierten Kursen "
                                         "bereits Schüler befinden,")
                        + LfCr + QStringLiteral("die eine Positionierung auf einer Leiste verhindern.") + LfCr
                        + QStringLiteral("Versuchen Sie, die eindeutigen Kurse nicht vorab zu belegen!"));
                // A null string tells lauf that this text has no question; the notice above has
                // already been shown.
                return QString();
            }
            // Without pupils in the run just the courses were distributed, so there is no number
            // of unserved pupils to report.
            if (k.optschueler.Count() > 0)
                return QStringLiteral("Die Wahl von ") + QString::number(k.OptBestFreieSchueler)
                    + QStringLiteral(" Schülern konnte nicht erfüllt werden.") + LfCr
                    + QStringLiteral("Wollen Sie die Optimierung übernehmen?");
            return QStringLiteral("Es wurde eine kollisionsfreie Verteilung der Kurse gefunden.\r\n"
                                  "Wollen Sie die Optimierung übernehmen?");
        });
}

namespace {

// Never null, so lauf always asks for the runs that use it.
const QString ErgebnisFrage = QStringLiteral("Wollen Sie das Ergebnis der Optimierung übernehmen?");

} // namespace

void TKWGeneralOptDlg::RunKursGreedy()
{
    TKW& k = kw();
    const OptModi om = TKW::OJ2OM(OptJahrgSet());
    lauf([&] { return vorbereitet(om, [&] { return TKWOptLauf::KursGreedy(k, om, this); }); }, [] { return ErgebnisFrage; });
}

void TKWGeneralOptDlg::RunHillClimbing()
{
    TKW& k = kw();
    const OptModi om = TKW::OJ2OM(OptJahrgSet());
    lauf([&] { return vorbereitet(om, [&] { return TKWOptLauf::HillClimbingOpt(k, om, this); }); }, [] { return ErgebnisFrage; });
}

void TKWGeneralOptDlg::RunEinfacheVerteilung()
{
    TKW& k = kw();
    lauf(
        [&] {
            // no run window: the run reports in two information boxes
            struct Monitor : TKWSimpleMonitor {
                std::vector<QString> meldungen;
                void Meldung(const QString& s) override { meldungen.push_back(s); }
                void Hinweis(const QString& s) override { meldungen.push_back(s); }
            } mon;
            TKWOptErgebnis erg = k.EinfacheSchuelerVerteilung(mon);
            // The messages are collected during the run and shown once it has returned, before
            // lauf looks at the result. If the run throws, they are not shown.
            for (const QString& m : mon.meldungen)
                meldung(m);
            return erg;
        },
        [] { return ErgebnisFrage; });
}

void TKWGeneralOptDlg::RunDetailedZuteilung()
{
    TKW& k = kw();
    // Goes directly to the run without vorbereitet, so neither the mode nor the bar check is
    // applied here; RunDynamischeZuteilung does the same.
    lauf([&] { return TKWOptLauf::DetailedKursZuteilung(k, this); }, [] { return ErgebnisFrage; });
}

void TKWGeneralOptDlg::RunDynamischeZuteilung()
{
    TKW& k = kw();
    lauf([&] { return TKWOptLauf::DynamischeKurszuteilung(k, this); }, [] { return ErgebnisFrage; });
}

void TKWGeneralOptDlg::KurseFreisetzen()
{
    const int ojs = OptJahrgSet();
    // The year set is a bit mask. Only when it consists of the oj13 bit alone is 2 passed; a mask
    // with further bits gives 1.
    kw().OptKurseFreisetzen(ojs == (1 << oj13) ? 2 : 1);
    Transaction tx(m_dm.context().connectionJahrgangDB());
    m_dm.SetKursLeisten(true);
    tx.commit();
    m_dm.UpdateKW();
}

void TKWGeneralOptDlg::WahlenFreisetzen()
{
    kw().OptWahlenFreisetzen();
    Transaction tx(m_dm.context().connectionJahrgangDB());
    // Releasing choices changes the pupils' courses but not the bars, so only the assignments are
    // written; KurseFreisetzen does the reverse.
    m_dm.SetSLDKurs(true);
    tx.commit();
    m_dm.UpdateKW();
}

void TKWGeneralOptDlg::KopieQ1()
{
    auto schreibeLeisten = [this] {
        Transaction tx(m_dm.context().connectionJahrgangDB());
        m_dm.SetKursLeisten(true);
        tx.commit();
        m_dm.UpdateKW();
    };
    // The bars are written in both cases: if the transfer throws partway, what it has changed up
    // to then is stored too, and the exception continues afterwards.
    try {
        kw().UebertrageKursverteilung();
    } catch (...) {
        schreibeLeisten();
        throw;
    }
    schreibeLeisten();
}

void TKWGeneralOptDlg::ShowUngesetzt()
{
    TKW& k = kw();
    const OptModi om = TKW::OJ2OM(OptJahrgSet());
    int ohne = 0, ohne1 = 0, ohne2 = 0;
    // UpdateFreeCounts adds to the counters passed to it, depending on the mode. With
    // omBeideLeisten the label also shows the two partial counts, as in "5 (3 / 2) von 20";
    // otherwise it reads "5 von 20".
    for (TKWKurs* c : k.optkurse)
        c->UpdateFreeCounts(ohne, ohne1, om, ohne2);
    if (om == omBeideLeisten)
        UngesKurse->setText(QString::asprintf("%d (%d / %d) von %d", ohne, ohne1, ohne2, k.optkurse.Count()));
    else
        UngesKurse->setText(QString::asprintf("%d von %d", ohne, k.optkurse.Count()));
    int wahlen = 0, frei = 0;
    for (TKWSchueler* s : k.optschueler)
        for (TKWKursWahl* w : s->optwahlen) {
            ++wahlen;
            if (!w->Kurs())
                ++frei;
        }
    UngesWahlen->setText(QString::asprintf("%d von %d", frei, wahlen));
}

void TKWGeneralOptDlg::UngesWahlenButtonClick()
{
    TKWUngesetzteWahlenDlg::ZeigeOptWahlen(m_dm);
}

// Returns true if the requested groups have at least one bar for the year set; otherwise it names
// the missing ones in the error label. The e-Niveau test is skipped when the set contains oj11. If
// both are missing, the text reads "e-Niveau und g-Niveau".
bool TKWGeneralOptDlg::LeistenCheck(bool lk, bool gk)
{
    // Clears an earlier error first, so a successful check leaves no old message behind.
    lblError->clear();
    const int ojs = OptJahrgSet();
    QStringList fehlt;
    if (lk && !(ojs & (1 << oj11)) && kw().leistenliste.CountLeisten(ogLK, ojs) == 0)
        fehlt << QStringLiteral("e-Niveau");
    if (gk && kw().leistenliste.CountLeisten(ogGK, ojs) == 0)
        fehlt << QStringLiteral("g-Niveau");
    if (fehlt.isEmpty())
        return true;
    lblError->setText(QStringLiteral("Es wurden keine Leisten für die Optimierungsgruppe ") + fehlt.join(QStringLiteral(" und "))
                      + QStringLiteral(" gefunden. \r\nBitte weisen Sie einer Leiste die entsprechende Optimierungsgruppe zu."));
    return false;
}

} // namespace orvik
