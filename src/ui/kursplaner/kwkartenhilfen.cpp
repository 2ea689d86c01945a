/*
 * Connects mouse gestures in item views with the planner's drag state and turns drops into
 * database writes. TKWZiehen filters a view's viewport and leaves the decisions to its three
 * callbacks, while the dragged objects themselves travel in dm.dragModus and dm.dragObj. The drop
 * functions send their TKWSchreiber writes through KWAlsEinheit, which commits them together or
 * rolls back, re-reads and throws again. The remaining helpers fill pickers for grid columns, post
 * data when a window is left and give the text of a course type.
 */
#include "ui/kursplaner/kwkartenhilfen.h"

#include "data/dm.h"
#include "data/globaldm.h"
#include "domain/abitypes.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"
#include "plannerlink/kwschreiber.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"
#include "ui/kursplaner/generalkwdlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace orvik {

namespace {

// Only marks the drag for Qt; the data stored under it is empty because the objects are found
// through the drag state in TDM.
const char* const PlanerMime = "application/x-orvik-planer";

} // namespace

// The view is the parent, so the filter lives as long as the view. Mouse and drop events of an
// item view arrive at its viewport, which is why the filter sits there.
TKWZiehen::TKWZiehen(QAbstractItemView* view, TDM& dm) : QObject(view), m_view(view), m_dm(dm)
{
    view->setAcceptDrops(true);
    view->viewport()->setAcceptDrops(true);
    view->viewport()->installEventFilter(this);
}

bool TKWZiehen::eventFilter(QObject* o, QEvent* e)
{
    if (o != m_view->viewport())
        return QObject::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        m_druck = m->position().toPoint();
        m_bereit = m->button() == Qt::LeftButton;
        break;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        // The distance is the sum of both axes: with a start distance of 10, a move of 6 right and
        // 4 down begins the drag, 6 and 3 does not.
        if (m_bereit && (m->buttons() & Qt::LeftButton)
            && (m->position().toPoint() - m_druck).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before Start is asked, so one press leads to at most one attempt, even when
            // Start refuses.
            m_bereit = false;
            if (Start && Start()) {
                auto* drag = new QDrag(m_view);
                auto* mime = new QMimeData;
                mime->setData(QString::fromLatin1(PlanerMime), QByteArray());
                drag->setMimeData(mime);
                drag->exec(Qt::MoveAction);
                return true;
            }
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* d = static_cast<QDropEvent*>(e);
        if (TGeneralKWDlg::VonPlanerFenster(d->source()) && Annehmen && Annehmen())
            d->acceptProposedAction();
        else
            d->ignore();
        // Handled here in both cases, so the view's own drag handling does not overrule the
        // answer.
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        // The conditions are checked again at the drop, since Ablegen relies on them.
        if (!TGeneralKWDlg::VonPlanerFenster(d->source()) || !Annehmen || !Annehmen() || !Ablegen)
            return true;
        d->acceptProposedAction();
        try {
            Ablegen(d->position().toPoint());
        } catch (const Exception& x) {
            ShowErrorBox(m_view, x.message());
        }
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}

void KWAlsEinheit(TDM& dm, const std::function<void()>& schreiben)
{
    // Mode and objects are copied before the writes, so the failure path re-reads what was dragged
    // at the start even if the drag state changes meanwhile.
    const TDragModus modus = dm.dragModus;
    const std::vector<void*> obj = dm.dragObj;
    Transaction tx(dm.context().connectionJahrgangDB());
    try {
        schreiben();
        tx.commit();
    } catch (...) {
        // Only what the drop touched is read again.
        tx.rollback();
        // Follows the rollback so that the restored values are read, and precedes the object
        // re-reads.
        dm.KurseTable()->refresh();
        if (modus == dmWahl) {
            dm.SLDTable()->refresh();
            for (void* o : obj)
                TKWSchreiber::WahlNeuLesen(dm, *static_cast<TKWKursWahl*>(o));
        } else if (modus == dmKurs) {
            for (void* o : obj)
                TKWSchreiber::KursNeuLesen(dm, *static_cast<TKWKurs*>(o));
        }
        dm.UpdateKW();
        throw;
    }
    dm.UpdateKW();
}

void KWAufKursAblegen(TDM& dm, TKWKurs& kurs)
{
    const std::vector<void*> obj = dm.dragObj;
    // dragObj holds untyped pointers; the mode alone tells which cast is valid.
    if (dm.dragModus == dmWahl) {
        KWAlsEinheit(dm, [&] {
            for (void* o : obj)
                TKWSchreiber::SetDataKurs(dm, *static_cast<TKWKursWahl*>(o), &kurs);
        });
    } else if (dm.dragModus == dmLeiste && !obj.empty()) {
        auto* l = static_cast<TKWLeiste*>(obj.front());
        try {
            KWAlsEinheit(dm, [&] { TKWSchreiber::SetDataLeiste(dm, kurs, l->jahrg == jgsQPh2 ? 2 : 1, l); });
        } catch (...) {
            // For a dragged bar KWAlsEinheit re-reads no planner object, as its list holds bars,
            // so the target course is restored here.
            TKWSchreiber::KursNeuLesen(dm, kurs);
            throw;
        }
    }
}

void KWKurseAufLeisteAblegen(TDM& dm, TKWLeiste& leiste)
{
    if (dm.dragModus != dmKurs)
        return;
    const std::vector<void*> obj = dm.dragObj;
    KWAlsEinheit(dm, [&] {
        for (void* o : obj)
            TKWSchreiber::SetDataLeiste(dm, *static_cast<TKWKurs*>(o), leiste.jahrg == jgsQPh2 ? 2 : 1, &leiste);
    });
}

void KWAuswahlFuellen(QComboBox* c, Dataset* ds, const QString& key, const QStringList& shown, bool leer)
{
    c->clear();
    if (leer)
        c->addItem(QString(), QVariant());
    if (!ds || !ds->isActive())
        return;
    // The joined text is trimmed, so an empty second field leaves "M1" and not "M1 ".
    for (int r = 0; r < ds->recordCount(); ++r) {
        QStringList teile;
        for (const QString& f : shown)
            teile << ds->displayTextAt(r, ds->fieldByName(f).index());
        c->addItem(teile.join(u' ').trimmed(), ds->valueAt(r, ds->fieldByName(key).index()));
    }
}

QComboBox* KWDatensatzAuswahl(QWidget* owner, Dataset* ds, const QString& key, const QStringList& shown, bool leer)
{
    auto* c = new QComboBox(owner);
    c->hide();
    KWAuswahlFuellen(c, ds, key, shown, leer);
    // rows added, changed or read again: the picker follows
    if (ds)
        QObject::connect(ds, &Dataset::contentChanged, c, [c, quelle = QPointer<Dataset>(ds), key, shown, leer] {
            if (quelle)
                KWAuswahlFuellen(c, quelle, key, shown, leer);
        });
    return c;
}

QComboBox* KWTextAuswahl(QWidget* owner, const QStringList& texte)
{
    auto* c = new QComboBox(owner);
    c->hide();
    for (int i = 0; i < texte.size(); ++i)
        c->addItem(texte[i], i);
    return c;
}

void KWBeimVerlassen(QWidget* fenster, bool& laeuft, const std::function<void()>& posten)
{
    // The error box takes the activation, which can lead back here while the first call still
    // runs; that second call ends at once.
    if (laeuft)
        return;
    laeuft = true;
    try {
        posten();
    } catch (const Exception& e) {
        ShowErrorBox(fenster, e.message());
        fenster->activateWindow();
        fenster->setFocus();
    }
    laeuft = false;
}

QString KWKursTypText(TDM& dm, int typ)
{
    if (GlobalDM())
        return GlobalDM()->getKTText(typ);
    // Guards the array access below: -1 and KursTypenCount both give an empty text.
    if (typ < 0 || typ >= KursTypenCount)
        return QString();
    return abiText(dm.context().istJahrgang2019Ab2018() ? KursTypenKurzText[std::size_t(typ)]
                                                        : KursTypenKurzText2[std::size_t(typ)]);
}

} // namespace orvik
