/*
 * Gives working dialogs a common life cycle: after construction a dialog is docked, reports its
 * opening, has its controls matched against the user's rights and gets its stored geometry, which
 * the destructor writes back. The data layer is reached through one shared set of Services
 * functions, which may be left empty. Notifications enter through dispatchNotification, which
 * handles two codes itself and leaves the rest to the base class.
 */
#include "generaldlg.h"

#include "platform/db/notifications.h"
#include "platform/dataset/dataset.h"
#include "platform/util/exception.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableWidget>

#include <stdexcept>

namespace orvik {

namespace {

const QEvent::Type UpdateKWEvent = QEvent::Type(QEvent::User + 2064);

TGeneralDlg::Services& servicesRef()
{
    // Created on first use, so SetServices does not depend on the initialisation order of other
    // static objects.
    static TGeneralDlg::Services s;
    return s;
}

} // namespace

const char* const TGeneralDlg::KeineRechteMessage = "Sie haben nicht die nötigen Rechte, um diese Funktion auszuführen.";

void TGeneralDlg::SetServices(Services s) { servicesRef() = std::move(s); }
TGeneralDlg::Services& TGeneralDlg::services() { return servicesRef(); }

TGeneralDlg::TGeneralDlg(QWidget* parent) : TFormBase(parent)
{
    setWindowTitle(QStringLiteral("GeneralDlg"));
}

TGeneralDlg::~TGeneralDlg()
{
    // A virtual SavesPosition() would no longer reach the derived class here, so the answer stored
    // by AfterConstruction decides. Without that call the flag stays false and nothing is written.
    if (m_savesPosition)
        savePosition();
}

void TGeneralDlg::AfterConstruction()
{
    // The base call runs FormCreate, which may dock the window; restorePosition must come later
    // because it moves the panel if there is one.
    TFormBase::AfterConstruction();
    m_savesPosition = SavesPosition();
    if (m_savesPosition)
        restorePosition();
}

void TGeneralDlg::FormCreate()
{
    TFormBase::FormCreate();
    if (services().logFensterOeffnen)
        services().logFensterOeffnen(windowTitle());
    checkRechte();
}

QString TGeneralDlg::RechteFormName() const
{
    // "KopfDlg_2" gives "KopfDlg", so numbered instances share the same rights; a name without "_"
    // is used whole.
    const QString n = objectName();
    const int i = n.indexOf(u'_');
    return i >= 0 ? n.left(i) : n;
}

QString TGeneralDlg::ElementName(const QWidget* control) const
{
    return RechteFormName() + u'.' + control->objectName();
}

void TGeneralDlg::checkRechte()
{
    const auto& hat = services().hatRecht;
    if (!hat)
        return;
    bool warned = false;
    for (QWidget* c : findChildren<QWidget*>()) {
        // Unnamed controls have no element name to look up, and the "qt_" prefix marks Qt's
        // internal child widgets.
        if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const bool allowed = hat(ElementName(c));
        // A page of a tab widget whose tab is visible: the right shows or hides the tab.
        if (auto* stack = c->parentWidget()) {
            // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the
            // page's grandparent.
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
                const int idx = tabs->indexOf(c);
                // A tab that is already hidden is not shown again by a granted right; without the
                // right its page is disabled below.
                if (idx >= 0 && tabs->isTabVisible(idx)) {
                    tabs->setTabVisible(idx, allowed);
                    continue;
                }
            }
        }
        if (allowed)
            continue;
        // Without the right the control cannot be used; the message comes once.
        c->setEnabled(false);
        if (!warned) {
            warned = true;
            if (services().warning)
                services().warning(this, QString::fromUtf8(KeineRechteMessage));
            else
                QMessageBox::warning(this, QString(), QString::fromUtf8(KeineRechteMessage));
        }
    }
}

void TGeneralDlg::restorePosition()
{
    if (!services().readDlgInfo)
        return;
    // A left of -1 means that no position is stored, so the window stays where it is.
    int left = -1, top = -1, w = -1, h = -1;
    services().readDlgInfo(objectName(), left, top, w, h);
    if (left == -1)
        return;
    // savePosition writes exactly these four values for a maximised window; both places must
    // agree.
    if (left == 0 && top == 0 && w == 999 && h == 999) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    QWidget* target = DockPanel() ? static_cast<QWidget*>(DockPanel()) : this;
    // Equal minimum and maximum sizes mean a fixed size, so such a window is only moved.
    const bool sizeable = minimumSize() != maximumSize();
    if (sizeable && w > 0 && h > 0)
        target->setGeometry(left, top, w, h);
    else
        target->move(left, top);
}

void TGeneralDlg::savePosition()
{
    if (!services().writeDlgInfo)
        return;
    if (isMaximized()) {
        services().writeDlgInfo(objectName(), 0, 0, 999, 999);
        return;
    }
    const QWidget* source = DockPanel() ? static_cast<QWidget*>(DockPanel()) : this;
    const QRect g = source->geometry();
    services().writeDlgInfo(objectName(), g.left(), g.top(), g.width(), g.height());
}

// ---- notifications

bool TGeneralDlg::handlesNotification(int code) const
{
    return code == msgDialogHook2028 || code == msgUpdateKW || TNotificationHooks::handlesNotification(code);
}

void TGeneralDlg::notificationHook(int code)
{
    if (code == msgDialogHook2028)
        Hook2028();
    else if (code == msgUpdateKW)
        UpdateKW();
    else
        TNotificationHooks::notificationHook(code);
}

void TGeneralDlg::dispatchNotification(int code)
{
    if (code == msgCheckAlleSchueler) {
        CheckAlleSchueler();
        for (int i = 0; i < componentCount(); ++i) {
            try {
                component(i)->dispatchNotification(code);
            } catch (const std::out_of_range&) {
                // the component left during the broadcast
            }
        }
        return;
    }
    // Three calls in a row post three events to an owned dialog. Its first event comes back here
    // through event(), removes the other two and runs UpdateKW once, then the dialog posts to its
    // own windows in the same way.
    if (code == msgUpdateKW) {
        // Several changes in a row reach the owned windows once, from the queue.
        QCoreApplication::removePostedEvents(this, UpdateKWEvent);
        for (int i = 0; i < componentCount(); ++i)
            if (auto* w = dynamic_cast<TGeneralDlg*>(component(i)))
                QCoreApplication::postEvent(w, new QEvent(UpdateKWEvent));
        UpdateKW();
        return;
    }
    NotificationComponent::dispatchNotification(code);
}

bool TGeneralDlg::event(QEvent* e)
{
    if (e->type() == UpdateKWEvent) {
        dispatchNotification(msgUpdateKW);
        return true;
    }
    return TFormBase::event(e);
}

void TGeneralDlg::QueryCloseJahrgang()
{
    bool canClose = true;
    // Asks only this window's own handler, not the owned dialogs as CloseQuery does; a refusal
    // leaves as an exception naming the window.
    FormCloseQuery(canClose);
    if (!canClose)
        throw Exception(QStringLiteral("Jahrgang kann nicht geschlossen werden.\n\rSchließung wird von Formular ")
                        + windowTitle() + QStringLiteral(" verweigert."));
}

void TGeneralDlg::CloseJahrgang() { close(); }

void TGeneralDlg::FormCloseQuery(bool& canClose)
{
    if (isActiveWindow())
        FormDeactivate();
    canClose = true;
}

bool TGeneralDlg::CloseQuery()
{
    // Owned dialogs are asked first, each with its own owned dialogs. The first refusal ends the
    // query before this window's FormCloseQuery can run its deactivate handler.
    for (int i = 0; i < componentCount(); ++i)
        if (auto* w = dynamic_cast<TGeneralDlg*>(component(i)))
            if (!w->CloseQuery())
                return false;
    bool canClose = true;
    FormCloseQuery(canClose);
    return canClose;
}

void TGeneralDlg::PostTables(const QList<Dataset*>& tables)
{
    for (Dataset* t : tables) {
        if (!t || !t->isEditing())
            continue;
        // Tables before the failing one stay posted, and those after it are not reached.
        try {
            t->post();
        } catch (...) {
            setFocus();
            throw;
        }
    }
}

void TGeneralDlg::FitGrid(TfsValue v)
{
    // Changes only the stored size; a grid takes it over when GridAnpassen is called. At 10,
    // fsDown gives 8, and at 8 it changes nothing.
    switch (v) {
    case fsRefresh: break;
    case fsUp: fActualFontSize += 2; break;
    case fsDown:
        if (fActualFontSize > 8)
            fActualFontSize -= 2;
        break;
    case fsReset: fActualFontSize = fDefaultFontSize; break;
    }
}

void TGeneralDlg::GridAnpassen(QTableWidget* grid)
{
    QFont f = grid->font();
    f.setPointSize(fActualFontSize);
    grid->setFont(f);
    const QFontMetrics fm(f);
    const int line = grid->showGrid() ? 1 : 0;
    // Starting at 0 lets the first row set every column, so columns can also shrink; a grid
    // without rows keeps its widths.
    QList<int> widest(grid->columnCount(), 0);
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* it = grid->item(r, c);
            // A text 40 pixels wide needs 44 with grid lines and 43 without; a missing item counts
            // as empty text.
            const int w = fm.horizontalAdvance(it ? it->text() : QString()) + line + 3;
            if (w > widest[c]) {
                widest[c] = w;
                grid->setColumnWidth(c, w);
            }
        }
        const QTableWidgetItem* first = grid->item(r, 0);
        // Only the first column decides the row height; "Ag" stands in for a missing item because
        // it has both an ascender and a descender.
        grid->setRowHeight(r, fm.boundingRect(first ? first->text() : QStringLiteral("Ag")).height() + 2);
    }
    grid->viewport()->update();
}

} // namespace orvik
