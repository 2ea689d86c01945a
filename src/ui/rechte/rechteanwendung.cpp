/*
 * Applies the current user's rights to menus and actions and enters those items in the rights
 * catalogue. Both directions use the object name as the key: CheckRechte asks tZeqRechte about it,
 * while UpdateRechte hands it with caption and parent to TdmRecht and then calls RefreshRechte.
 * Menu trees are first flattened by collect, so items of submenus are handled like top-level ones.
 * The remaining functions derive the names of forms, tab pages and parents.
 */
#include "ui/rechte/rechteanwendung.h"

#include "data/dmrecht.h"
#include "data/zeqrechte.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace orvik {

namespace {

void collect(const QList<QAction*>& actions, QList<QAction*>& out)
{
    for (QAction* a : actions) {
        out.append(a);
        if (QMenu* m = a->menu())
            collect(m->actions(), out);
    }
}

void applyToItems(const QList<QAction*>& roots)
{
    QList<QAction*> items;
    collect(roots, items);
    const tZeqRechte& rechte = GetZeqRechte();
    const bool design = rechte.IsRechteAdmin();
    for (QAction* item : items) {
        const QString name = item->objectName();
        // The test for the name keeps repeated calls from appending it again: "Drucken" with the
        // name actDruck becomes "Drucken(actDruck)" and then stays so. A caption that holds its
        // own name from the start is left alone too.
        if (design && !name.isEmpty() && !item->isSeparator() && item->text() != QLatin1String("-")
            && !item->text().contains(name, Qt::CaseInsensitive))
            item->setText(item->text() + QLatin1Char('(') + name + QLatin1Char(')'));
        // Only takes rights away: an item disabled by an earlier call is not enabled again by a
        // later one, even if the right has since been granted.
        if (item->isEnabled())
            item->setEnabled(rechte.HatRecht(0, name));
    }
}

bool registrable(const QAction* a)
{
    return !a->isSeparator() && !a->text().isEmpty() && a->text() != QLatin1String("-");
}

QString parentName(const QAction* item, const QString& ownerName)
{
    // the item's own menu, found through the menus it is shown in
    for (QObject* w : item->associatedObjects()) {
        if (auto* m = qobject_cast<QMenu*>(w)) {
            // Menus without an object name are passed over, so an item in such a menu falls back
            // to ownerName.
            if (QAction* owner = m->menuAction(); owner && owner != item && !owner->objectName().isEmpty())
                return owner->objectName();
        }
    }
    return ownerName;
}

void registerItems(TdmRecht& recht, const QList<QAction*>& roots, const QString& ownerName, bool refreshEach)
{
    QList<QAction*> items;
    collect(roots, items);
    QList<TRechtItemEintrag> rows;
    for (QAction* item : items) {
        if (registrable(item))
            rows.append({parentName(item, ownerName), item->text(), item->objectName(), item->isVisible(),
                         item->isEnabled(), riMenue});
    }
    if (!refreshEach) {
        recht.UpdateRechte(rows);
        return;
    }
    for (const TRechtItemEintrag& r : rows)
        recht.UpdateRechte(r.parent, r.caption, r.element, r.visible, r.enabled, r.type, true);
}

} // namespace

void CheckRechte(QMenuBar* menu)
{
    if (menu)
        applyToItems(menu->actions());
}

void CheckRechte(QMenu* menu)
{
    if (menu)
        applyToItems(menu->actions());
}

void CheckRechte(const QList<QAction*>& actions)
{
    const tZeqRechte& rechte = GetZeqRechte();
    for (QAction* a : actions)
        a->setEnabled(rechte.HatRecht(0, a->objectName()));
}

void UpdateRechte(TdmRecht& recht, QMenuBar* menu, const QString& ownerName)
{
    if (!menu)
        return;
    registerItems(recht, menu->actions(), ownerName, false);
    recht.RefreshRechte();
}

void UpdateRechte(TdmRecht& recht, QMenu* popup, const QString& ownerName, const QString& ownerCaption)
{
    if (!popup)
        return;
    // The popup gets its own row under the owner first; its items then name the popup as their
    // parent.
    recht.UpdateRechte(ownerName, ownerCaption, popup->objectName(), popup->isVisible(), popup->isEnabled(),
                       riPopupMenue, false);
    registerItems(recht, popup->actions(), popup->objectName(), true);
    recht.RefreshRechte();
}

void UpdateRechte(TdmRecht& recht, const QList<QAction*>& actions, const QString& ownerName)
{
    for (QAction* a : actions)
        recht.UpdateRechte(ownerName, a->text(), a->objectName(), true, true, riAction, true);
    recht.RefreshRechte();
}

QString ConvertFormToName(const QWidget* form, const QWidget* control)
{
    if (!form)
        return {};
    QString name = form->objectName();
    // "FormKunde_2" gives "FormKunde", so instances that differ only after the underscore share
    // one rights name.
    if (const int cut = name.indexOf(QLatin1Char('_')); cut >= 0)
        name = name.left(cut);
    if (const auto* pages = qobject_cast<const QTabWidget*>(control); pages && pages->currentWidget())
        name += QLatin1Char('.') + pages->currentWidget()->objectName();
    return name;
}

QWidget* SearchParentPageControl(QWidget* control)
{
    QWidget* outer = control;
    // Starts at the control itself, so a tab widget finds itself; a null control gives null.
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (qobject_cast<QTabWidget*>(w))
            return w;
        outer = w;
    }
    return outer;
}

QString ConvertFormToHelpName(const QWidget* form, const QWidget* focused)
{
    // Without a tab widget around the focus this is the outermost widget, which ConvertFormToName
    // ignores, leaving the bare form name.
    QWidget* pages = focused ? SearchParentPageControl(const_cast<QWidget*>(focused)) : nullptr;
    QString name = ConvertFormToName(form, pages);
    name.remove(QLatin1Char('.'));
    return name.left(32);
}

QString getParentOfComponent(const QObject* component)
{
    if (!component)
        return {};
    if (const auto* a = qobject_cast<const QAction*>(component)) {
        const QString p = parentName(a, QString());
        if (!p.isEmpty())
            return p;
    }
    if (const auto* w = qobject_cast<const QWidget*>(component); w && w->parentWidget())
        return w->parentWidget()->objectName();
    return component->parent() ? component->parent()->objectName() : QString();
}

} // namespace orvik
