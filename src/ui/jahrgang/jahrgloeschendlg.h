#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace orvik {

class TJahrgangVerwaltung;

// "Löschen des aktuellen Jahrgang": drops a year group after two questions.
class TJahrgLoeschenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TJahrgLoeschenDlg(TJahrgangVerwaltung& verwaltung, QWidget* parent = nullptr);

    // "&Ja": throws "Wählen Sie einen Jahrgang aus" without a selection.
    void ja();
    void fill();

    QListWidget* lbJahrgaenge;
    QPushButton* btnJa;
    QPushButton* btnNein;

private:
    TJahrgangVerwaltung& m_verwaltung;
};

} // namespace orvik
