#pragma once

#include "ui/kursplaner/kwgeneraloptstatdlg.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QSpinBox;

namespace orvik {

// The run window of the quick optimisation: pupils served, score, the step
// width the user may change during the run, and the current pupil.
class TKWVorstossOptStatDlg : public TKWGeneralOptStatDlg {
    Q_OBJECT
public:
    // akts, anzs, gess, wert, auslassS, name
    using TInfo = std::function<void(int&, int&, int&, int&, int&, QString&)>;
    using TNeueSchrittw = std::function<void(int)>;

    explicit TKWVorstossOptStatDlg(QWidget* owner = nullptr);
    void Init(TWorker worker, TInfo info, TNeueSchrittw neueSchrittw, int anfSchrittw, const QString& titel);

    // Takes the step width from the edit; a text that is no integer is
    // refused with a message and changes nothing.
    void UebernehmenClick();

    QLabel* FreieSchueler = nullptr;
    QLabel* Wertung = nullptr;
    QLabel* NichtKomp = nullptr;
    QLabel* aktSchuelerNr = nullptr;
    QLabel* AnzSchueler = nullptr;
    QLabel* SchuelerName = nullptr;
    QSpinBox* SchrittwUD = nullptr;
    QLineEdit* SchrittwEdit = nullptr;
    QProgressBar* Progress = nullptr;
    QString letzterFehler;

protected:
    void Aktualisieren() override;

private:
    TInfo infoProc;
    TNeueSchrittw neueSchrittwProc;
};

} // namespace orvik
