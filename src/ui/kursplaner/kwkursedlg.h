#pragma once

#include "platform/ui/modalresult.h"
#include "ui/kursplaner/generalkwdlg.h"

#include <QList>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvik {

class Dataset;
class TAbiDBGrid;
class TDatensatzNavigator;
class TDM;
class TKWKurs;
class TSearchEdit;
struct TZellFarbe;

// Whether a column of the course grid shows nothing for a course row
// (values of the row by field name); ab2016: year groups from 2016 on,
// where G2 belongs to sport and seminar subjects.
bool KursFeldVersteckt(const QString& feld, const std::function<QVariant(const QString&)>& wert, bool ab2016);
// The same for the valence grid.
bool ValenzFeldVersteckt(const QString& feld, int anfang, int ende);

// "Kurs-Kartei": the courses of the year group with their valences, the
// planner's counts of the current course, the links to its participant and
// choice lists, the course copy and the average course sizes.
class TKWKurseDlg : public TGeneralKWDlg {
    Q_OBJECT
public:
    explicit TKWKurseDlg(TDM& dm, QWidget* parent = nullptr);
    ~TKWKurseDlg() override;
    static TKWKurseDlg* Instance();
    void setFormVar(TFormBase* window) override;

    void UpdateKW() override;
    void CheckStaendeChanged() override;

    // The planner course of the current row (null without planner or course).
    TKWKurs* AktKurs() const;
    // Refreshes the information panel for the current row.
    void InfoAktualisieren();
    // "Sortierung:" 0 "Kürzel", 1 "Fach", 2 "Lehrer", 3 "SortKey, Kürzel".
    void SortierungClick(int i);
    // The planner course joins the courses to optimise (once).
    void KursZurOptimierung();
    // "<-" of half-year i: the catalogue name into the free topic text.
    void ThemaUebernehmen(int i);
    void WahllisteClick();
    void ListeClick();
    void KursstaerkenClick();
    void KopierenClick();
    // Drag state of the current course (false without one).
    bool DragStart();
    // The drag onto the current course.
    void DragDrop();

    TAbiDBGrid* KursGrid = nullptr;
    TAbiDBGrid* ValenzGrid = nullptr;
    TDatensatzNavigator* KursNavigator = nullptr;
    TDatensatzNavigator* ValenzNavigator = nullptr;
    QButtonGroup* Sortierung = nullptr;
    TSearchEdit* KuerzelSuche = nullptr;
    std::array<QLabel*, 4> ThemaLabel{};
    std::array<QLineEdit*, 4> ThemaTextEdit{};
    std::array<QLabel*, 4> ThemaBezLabel{};
    std::array<QPushButton*, 4> ThemaButton{};
    std::array<QLabel*, 4> TeilnLabel{};
    std::array<QLabel*, 4> AnwLabel{};
    std::array<QLabel*, 4> SemLabel{};
    QLabel* LegendeLabel = nullptr;
    QCheckBox* AnwahlenCB = nullptr;
    QPushButton* WahllisteButton = nullptr;
    QPushButton* ListeButton = nullptr;
    QPushButton* KursstaerkenButton = nullptr;
    QPushButton* KopierenButton = nullptr;
    QCheckBox* ZurueckstellenCB = nullptr;
    QCheckBox* HervorhebenCB = nullptr;
    QLabel* KategorieLabel = nullptr;
    QComboBox* KategorieCombo = nullptr;
    QCheckBox* ZaehlInStatCB = nullptr;
    QLineEdit* AltKursJahrgEdit = nullptr;
    QLineEdit* AltKursKuerzelEdit = nullptr;
    QLineEdit* JahrgUebergrEdit = nullptr;
    QLabel* EmpfehlungLabel = nullptr;

    // Replaces the question about old valences (tests); empty restores it.
    using Frage = std::function<TModalResult(const QString&)>;
    static void setFrage(Frage f);
    static const char* const AlteValenzenFrage;

    // Colours of a course row (row of the courses dataset, column of the grid).
    TZellFarbe Zellfarbe(int row, int column);

    // Leaving the window: the pending edits are posted; a refusal is shown
    // and the window keeps the focus.
    void Verlassen();

protected:
    void FormDeactivate() override;
    void changeEvent(QEvent* e) override;

private:
    bool m_verlassen = false;
    void kursGridAufbauen();
    void valenzGridAufbauen();
    QWidget* infoPanel();
    QWidget* themenPanel();
    void datenfelderBinden();
    void alteValenzenBereinigen();
    void themenZeigen();
    void ausfuehren(const std::function<void()>& aktion);
    int spalte(const QString& feld) const;

    TDM& m_dm;
    Dataset* m_kurse;
    Dataset* m_valenzen;
};

} // namespace orvik
