#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace orvik {

class TGlobalDM;
class TJahrgangVerwaltung;

// "Neuen Jahrgang erstellen": a new year group from the current one.
class TNeuerJahrgDlg : public QDialog {
    Q_OBJECT
public:
    TNeuerJahrgDlg(TGlobalDM& global, TJahrgangVerwaltung& verwaltung, QWidget* parent = nullptr);

    // OK: creates the year group; the dialog stays open while it runs.
    void ok();
    int eingabe() const;

    QLineEdit* edJahrgang;
    QCheckBox* cbKurskartei;
    QPushButton* btnOk;
    QPushButton* btnAbbrechen;

private:
    TGlobalDM& m_global;
    TJahrgangVerwaltung& m_verwaltung;
};

} // namespace orvik
