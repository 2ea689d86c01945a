#pragma once

#include "domain/abitypes.h"
#include "exams/dm/ppdm.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "ui/exams/generalppdlg.h"
#include "ui/kursplaner/generalkwdlg.h"

#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QDialog;
class QMenuBar;

namespace orvik {

class TPPGitterDlg;
class TPPPruefung;
class TPPVerbund;

// Head window of the exam-plan editor: owns the plan's data module, holds
// the year group's exclusive lock, carries the editor's menu and ends the
// editor with or without saving.
class TPPKopfDlg : public TGeneralKWDlg {
    Q_OBJECT
public:
    explicit TPPKopfDlg(QWidget* parent = nullptr);
    ~TPPKopfDlg() override;

    static TPPKopfDlg* Instanz();

    // Creates the data module for the plan type; the caption names the type.
    void init(PPlanTypen planTyp, TPPDMUmgebung umgebung, TPPDMHooks hooks);
    TPPDM* dm() const { return m_dm.get(); }
    PPlanTypen planTyp() const { return m_typ; }

    // Posts 2135 to every plan window.
    void UpdateAll();
    void AddPlanFenster(TGeneralPPDlg* fenster);
    QList<TGeneralPPDlg*> PlanFenster() const;

    void OpenJahrgang() override;
    void CloseJahrgang() override;
    void QueryCloseJahrgang() override {}
    bool SavesPosition() override { return false; }

    void GitterItemClick();
    void NichtGesetztItemClick();
    void SchuelerListeItemClick();
    void PGRListeItemClick();
    void LehrerListeItemClick();
    void allePruefungenItemClick();
    void MehrfachpruefungenItemClick();
    void BeguenstigungenLoeschenItemClick();
    void PlangroesseItemClick();
    void OptimierungsEinstellungenItemClick();
    void StatistikItemClick();
    void UndSpeichernItemClick();
    void AenderungenVerwerfenItemClick();

    bool showfirsttime = true;
    TPPVerbund* draggingverbund = nullptr;
    TPPPruefung* draggingpruefung = nullptr;

    QMenuBar* Menue;
    QAction* GitterItem;
    QAction* NichtGesetztItem;
    QAction* SchuelerListeItem;
    QAction* PGRListeItem;
    QAction* LehrerListeItem;
    QAction* allePruefungenItem;
    QAction* MehrfachpruefungenItem;
    QAction* BeguenstigungenLoeschenItem;
    QAction* PlangroesseItem;
    QAction* OptimierungsEinstellungenItem;
    QAction* StatistikItem;
    QAction* UndSpeichernItem;
    QAction* AenderungenVerwerfenItem;

    // The question boxes and modal dialogs of the editor (tests answer them).
    std::function<TModalResult(const QString&, TMsgDlgType, QMessageBox::StandardButtons, int)> Frage;
    std::function<int(QDialog&)> Modal;

    // What the editor asks of the program: the year group's exclusive lock,
    // the window layout 9 and the message that the editor has ended.
    struct Dienste {
        std::function<void(bool an)> exklusiv;
        std::function<void()> layoutSpeichern;
        std::function<void(TPPKopfDlg*)> beendet;
        // the help file at a topic
        std::function<void(const QString& datei, int kontext)> hilfe;
    };
    static Dienste& dienste();

protected:
    void showEvent(QShowEvent* e) override;
    bool CloseQuery() override;

private:
    template <typename T>
    T* zeige(QPointer<T>& var);

    std::unique_ptr<TPPDM> m_dm;
    PPlanTypen m_typ = ptP4;
    bool m_gesperrt = false;
    QList<QPointer<TGeneralPPDlg>> m_planFenster;
};

} // namespace orvik
