#pragma once

#include "platform/ui/generaldlg.h"

#include <QEvent>
#include <QList>
#include <QPointer>

#include <functional>

namespace orvik {

class TPPDM;
class TPPKopfDlg;
class TPPlan;

// The refresh of the plan windows, posted so that it runs once the current
// operation is back in the event loop.
constexpr QEvent::Type msgUpdatePP = QEvent::Type(QEvent::User + 2135);

// Base of the windows of the exam-plan editor: a posted 2135 rebuilds the
// window (UpdatePP) and goes on to the plan windows it holds; queued
// duplicates are dropped, so a burst of changes refreshes once.
class TGeneralPPDlg : public TGeneralDlg {
    Q_OBJECT
public:
    explicit TGeneralPPDlg(TPPKopfDlg* kopf, QWidget* parent = nullptr);

    virtual void UpdatePP() {}
    // Posts 2135 to the window, replacing one still queued.
    static void Post(TGeneralPPDlg* fenster);

    // Plan windows this one holds (the head window holds all others).
    void AddPlanFenster(TGeneralPPDlg* fenster);
    QList<TGeneralPPDlg*> PlanFenster() const;

    TPPKopfDlg* Kopf() const;
    TPPlan* Plan() const;
    // Refreshes counted since creation (2135 handled).
    int Aktualisierungen() const { return m_aktualisierungen; }

protected:
    bool event(QEvent* e) override;
    // Runs f; an error of the plan is shown in a box over this window.
    void Ausfuehren(const std::function<void()>& f);

    QPointer<TPPKopfDlg> m_kopf;

private:
    QList<QPointer<TGeneralPPDlg>> m_planFenster;
    int m_aktualisierungen = 0;
};

} // namespace orvik
