#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace orvik {

class TMusterLauf;

class TDM;

// "Wahl-Muster auf alle Schüler überspielen": replaces the course choices
// of one phase of every other pupil in the active filter with those of the
// current pupil.
class TSLDMusterDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSLDMusterDlg(TDM& dm, QWidget* parent = nullptr);

    // Opens the dialog modally on the current pupil of dm.
    static int Zeige(TDM& dm, QWidget* parent = nullptr);

    QRadioButton* EPhaseRB = nullptr;
    QRadioButton* QPhaseRB = nullptr;
    QLabel* Info = nullptr;
    QProgressBar* Progress = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The copy (OK): one unit of work. A failing row is listed and the
    // copy goes on to list every problem, but then nothing is kept. The
    // planner is off during the copy and on again afterwards if it was.
    void Kopieren();
    // The rows of the error list of the last copy.
    QList<QStringList> Fehler;

private:
    bool uebertragen(const QString& musterNr, bool elfer);
    void fehler(const QStringList& zeile);
    TMusterLauf* m_lauf = nullptr; // the running copy

    TDM& m_dm;
};

} // namespace orvik
