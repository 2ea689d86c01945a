#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;

namespace orvik {

class TCheckDM;
class TDM;
class TFehlerSammler;
class TSportTheorieEingliederung;
class TZeqButtonCheck;
class TZeqButtonTimes;

// "Sporttheorie-Note eingliedern": merges the sport-theory marks of one
// half-year of the qualification phase into the practical sport marks.
class TSportTheorieEingliedernDlg : public QDialog {
    Q_OBJECT
public:
    TSportTheorieEingliedernDlg(TDM& dm, TCheckDM& check, QWidget* parent = nullptr);
    ~TSportTheorieEingliedernDlg() override;

    QLabel* InfoLabel;
    QGroupBox* SemesterRG;
    QButtonGroup* SemesterGruppe;
    QCheckBox* OnlyFilteredSchueler;
    TZeqButtonTimes* BitBtn2;
    TZeqButtonCheck* BitBtn1;

    // The selected half-year 1..4, 0 when none is selected.
    int Semester() const;
    void BitBtn1Click();

    // Where the pairs without a mark are listed (null: the program's error list).
    TFehlerSammler* Fehlerliste = nullptr;
    // The box after a change; the program's topmost box by default.
    std::function<void(const QString&)> meldung;

private:
    TDM& m_dm;
    TCheckDM& m_check;
    std::unique_ptr<TSportTheorieEingliederung> m_eingliederung;
};

} // namespace orvik
