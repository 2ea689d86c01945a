#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvik {

class TMusterLauf;

class TDM;

// "Wahl-Muster des Unterrichts im Klassenverband übertragen": gives every
// other pupil of the current pupil's class (in the active filter) the
// current pupil's class-taught subjects, without grades.
class TLeistg11MusterDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLeistg11MusterDlg(TDM& dm, QWidget* parent = nullptr);

    QLabel* KlasseLabel = nullptr;
    QLabel* InfoLabel = nullptr;
    QProgressBar* Fortschritt = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* AbbrechenButton = nullptr;

    // The copy (OK): one unit of work; a failing row is listed and skipped,
    // any other failure undoes everything. The planner is switched off for
    // the copy and on again afterwards.
    void Kopieren();
    // The rows of the error list of the last copy.
    QList<QStringList> Fehler;

private:
    void uebertragen(const QString& musterNr, const QString& klasse);
    void fehler(const QStringList& zeile);
    TMusterLauf* m_lauf = nullptr; // the running copy

    TDM& m_dm;
};

} // namespace orvik
