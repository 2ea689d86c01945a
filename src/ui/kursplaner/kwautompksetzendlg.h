#pragma once

#include <QDialog>

#include <vector>

class QListWidget;

namespace orvik {

class TDM;

// "Automatisches Setzen der Prüfungskurse": which qualification-phase-1 bars
// hold the first and which the second leading course; OK sets every
// pupil's exam subjects from them and copies them to the pupil table.
class TKWAutomPKSetzenDlg : public QDialog {
    Q_OBJECT
public:
    TKWAutomPKSetzenDlg(TDM& dm, QWidget* parent = nullptr);

    QListWidget* LK1 = nullptr;
    QListWidget* LK2 = nullptr;

    // Bar number 0..30 -> 0 (LK1), 1 (LK2) or 3.
    std::vector<quint8> Zuordnung() const;
    void OKClick();

private:
    TDM& m_dm;
};

} // namespace orvik
