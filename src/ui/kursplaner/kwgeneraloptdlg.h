#pragma once

#include "domain/abitypes.h"
#include "planner/kwplanstand.h"
#include "platform/ui/modalresult.h"
#include "ui/kursplaner/generalkwdlg.h"

#include <functional>
#include <vector>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace orvik {

class TDM;
class TKW;
class TKWKurs;
class TKWLeiste;
struct TKWOptErgebnis;

// Shared frame of the optimisation windows: the unset counts, the bar check
// and the runs. A run first backs up the working set; Yes writes the result
// in one transaction, any other answer (and a failed run) restores the backup.
class TKWGeneralOptDlg : public TGeneralKWDlg {
    Q_OBJECT
public:
    TKWGeneralOptDlg(TDM& dm, QWidget* parent = nullptr);
    ~TKWGeneralOptDlg() override;

    // Closes the optimisation window that is open, if any.
    static void CheckCanCreate();
    static TKWGeneralOptDlg* Offen();
    // Replaces the questions and message boxes (tests); empty restores them.
    using Frage = std::function<TModalResult(const QString& text, bool frage)>;
    static void setFrage(Frage f);

    // Builds the working set (on every activation of the window).
    virtual void FillOptListen() = 0;
    virtual int OptJahrgSet() const = 0;

    void UpdateKW() override;

    // The operations of the buttons.
    void RunSOpt();
    void RunOpt(OptModi om);
    void RunKursGreedy();
    void RunHillClimbing();
    void RunEinfacheVerteilung();
    void RunDetailedZuteilung();
    void RunDynamischeZuteilung();
    void KurseFreisetzen();
    void WahlenFreisetzen();
    void KopieQ1();
    void ShowUngesetzt();
    void UngesWahlenButtonClick();
    // Puts back the bars and courses as they were before the last accepted
    // run and writes them.
    void Rueckgaengig();
    // Shows the missing bar groups in lblError; true when none is missing.
    bool LeistenCheck(bool lk, bool gk);

    QLabel* UngesKurse = nullptr;
    QLabel* UngesWahlen = nullptr;
    QPushButton* UngesWahlenButton = nullptr;
    QWidget* panelError = nullptr;
    QLabel* lblError = nullptr;
    QPushButton* RueckgaengigButton = nullptr;

protected:
    TKW& kw() const;
    TDM& dm() const { return m_dm; }
    // A button in the layout running the action, followed by the unset
    // counts unless `ohneZaehlen`.
    QPushButton* knopf(QBoxLayout* l, const QString& text, const QString& name, std::function<void()> aktion,
                       bool ohneZaehlen = false);
    // The layout the descendants fill, above the counts.
    QBoxLayout* inhalt() const { return m_inhalt; }
    // Whether activation rebuilds the working set and the counts.
    bool fuellenBeiAktivierung = true;
    bool event(QEvent* e) override;
    // Adds bars of the group and courses of the types that suit the part of
    // the years and are not in the working set yet.
    void AddLeisten(OptGruppen g);
    void AddKurse(KursTypenSet typen);

private:
    TModalResult frage(const QString& text);
    void meldung(const QString& text);
    void sichern();
    void zuruecksetzen();
    void schreiben();
    // Writes the choices and bars (those of the working set only, or all)
    // in one transaction; on a failure calls zurueck and raises again.
    void schreibeStand(bool nurOpt, const std::function<void()>& zurueck);
    // The run frame: backup, run, the question, then write or restore.
    void lauf(const std::function<TKWOptErgebnis()>& run, const std::function<QString()>& text);
    TKWOptErgebnis vorbereitet(OptModi om, const std::function<TKWOptErgebnis()>& run);
    TDM& m_dm;
    QBoxLayout* m_inhalt = nullptr;
    bool m_imLauf = false;
    std::vector<TKWLeiste*> llist1, llist2;
    std::vector<TKWKurs*> gesKurseList;
    // The state before the current run, and before the last accepted one.
    TKWPlanStand m_vorLauf;
    TKWPlanStand m_rueckgaengig;
    const TKW* m_rueckgaengigKW = nullptr;
};

} // namespace orvik
