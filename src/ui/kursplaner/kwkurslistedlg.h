#pragma once

#include "ui/kursplaner/generalkwdlg.h"

#include <QList>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace orvik {

class TDM;
class TKWKurs;
class TSearchEdit;

// "Kursliste": the planner's courses with types, bars and participant
// counts, filtered by subject, phase and type; a drag source and drop
// target for choices, bars and courses.
class TKWKursListeDlg : public TGeneralKWDlg {
    Q_OBJECT
public:
    explicit TKWKursListeDlg(TDM& dm, QWidget* parent = nullptr);
    ~TKWKursListeDlg() override;
    static TKWKursListeDlg* Instance();
    void setFormVar(TFormBase* window) override;

    void UpdateKW() override { Neuaufbau(); }
    bool SavesPosition() override { return false; }

    void Neuaufbau();
    // The course of a grid row (null for the heading and the blank row).
    TKWKurs* KursInZeile(int row) const;
    std::vector<TKWKurs*> SelektierteKurse() const;
    // "festlegen:" OK: the subject of the search becomes the filter.
    void FachFestlegen();
    bool DragStart();
    // The drag onto the course of the row.
    void DragDrop(int row);
    void ListeClick();
    void WahllisteClick();
    void Drucken();

    QRadioButton* AlleFaecherRB = nullptr;
    QRadioButton* EinFachRB = nullptr;
    QLabel* FachLabel = nullptr;
    TSearchEdit* FachSuche = nullptr;
    QLabel* FachNameLabel = nullptr;
    QPushButton* FachOK = nullptr;
    QList<QCheckBox*> TypBoxen;
    QCheckBox* EPhaseCB = nullptr;
    QCheckBox* QPhaseCB = nullptr;
    QButtonGroup* Sortierung = nullptr;
    QCheckBox* Mehrfach = nullptr;
    QPushButton* AllesButton = nullptr;
    QCheckBox* KarteiCB = nullptr;
    QPushButton* ListeButton = nullptr;
    QPushButton* WahllisteButton = nullptr;
    QPushButton* DruckButton = nullptr;
    QTableWidget* Grid = nullptr;

private:
    QWidget* kopfPanel();
    QWidget* knopfPanel();
    std::vector<TKWKurs*> gefilterteKurse() const;
    void zeileFuellen(int row, TKWKurs* k);
    void ausfuehren(const std::function<void()>& aktion);

    TDM& m_dm;
};

} // namespace orvik
