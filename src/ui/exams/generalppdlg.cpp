/*
 * Spreads a refresh through the exam-plan windows by posted events. Post queues one for a window;
 * when it arrives, event() queues one for every living plan window held, then rebuilds its own
 * window if there is a plan. The windows must not hold each other in a circle, or the refresh
 * would go round without end.
 */
#include "ui/exams/generalppdlg.h"

#include "exams/dm/ppdm.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"
#include "ui/exams/ppkopfdlg.h"

#include <QCoreApplication>

namespace orvik {

TGeneralPPDlg::TGeneralPPDlg(TPPKopfDlg* kopf, QWidget* parent) : TGeneralDlg(parent), m_kopf(kopf) {}

void TGeneralPPDlg::Post(TGeneralPPDlg* fenster)
{
    if (!fenster)
        return;
    QCoreApplication::removePostedEvents(fenster, msgUpdatePP);
    QCoreApplication::postEvent(fenster, new QEvent(msgUpdatePP));
}

void TGeneralPPDlg::AddPlanFenster(TGeneralPPDlg* fenster) { m_planFenster.append(fenster); }

QList<TGeneralPPDlg*> TGeneralPPDlg::PlanFenster() const
{
    QList<TGeneralPPDlg*> l;
    for (const auto& f : m_planFenster)
        if (f)
            l.append(f.data());
    return l;
}

TPPKopfDlg* TGeneralPPDlg::Kopf() const { return m_kopf.data(); }

TPPlan* TGeneralPPDlg::Plan() const { return PPDM ? PPDM->aktplan() : nullptr; }

bool TGeneralPPDlg::event(QEvent* e)
{
    if (e->type() != msgUpdatePP)
        return TGeneralDlg::event(e);
    // Copies queued since are dropped, because the rebuild below already covers them.
    QCoreApplication::removePostedEvents(this, msgUpdatePP);
    for (TGeneralPPDlg* f : PlanFenster())
        Post(f);
    ++m_aktualisierungen;
    // Without a plan the event still counts and is passed on, but nothing is rebuilt.
    if (Plan())
        Ausfuehren([this] { UpdatePP(); });
    return true;
}

void TGeneralPPDlg::Ausfuehren(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

} // namespace orvik
