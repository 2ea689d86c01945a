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
    // refused with a message and changes nothing. During a run the worker
    // takes the new width at its next poll.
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
    void Erfassen() override;
    void WorkerBeendet() override;

private:
    struct Stand {
        bool da = false;
        int akts = 0, anzs = 0, gess = 0, wert = 0, auslass = 0;
        QString name;
    };
    TInfo infoProc;
    TNeueSchrittw neueSchrittwProc;
    Stand m_stand;
    int m_neueSchrittw = -1;
};

} // namespace orvik
