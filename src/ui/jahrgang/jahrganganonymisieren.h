#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace orvik {

class TGlobalDM;
class TJahrgangVerwaltung;

// "Jahrgang anonymisieren": an anonymised test copy of the current year group.
class TJahrgangAnonymisieren : public QDialog {
    Q_OBJECT
public:
    TJahrgangAnonymisieren(TGlobalDM& global, TJahrgangVerwaltung& verwaltung, QWidget* parent = nullptr);

    // The proposal: + 2000 when the thousands digit is 1, else + 1000.
    static int Vorschlag(int aktJahrgang);
    void ok();

    QLineEdit* edJahrgang;
    QPushButton* btnOk;
    QPushButton* btnAbbrechen;

private:
    TJahrgangVerwaltung& m_verwaltung;
};

} // namespace orvik
