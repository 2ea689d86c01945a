/*
 * Turns the rows of the menu table into actions and menus in one pass, then keeps their state and
 * runs them. UpdateMenuState combines the rules, the registered openers and the user's rights and
 * records the outcome in m_enabled, which Click and ausfuehren consult because Qt reports hidden
 * actions as disabled. A mouse click, a shortcut and a call of Click all end in ausfuehren.
 * Nothing can be run before the first UpdateMenuState.
 */
#include "ui/main/hauptmenue.h"

#include "data/dmrecht.h"
#include "data/zeqrechte.h"
#include "platform/ui/formbase.h"
#include "ui/main/hauptmenueoeffner.h"
#include "ui/main/hauptmenuetabelle.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace orvik {

namespace {

// Names the submenus whose visibility UpdateMenuState must leave alone; their caption and enabled
// state still come from the rules.
bool abfrageMenue(const QString& name)
{
    return name == QLatin1String("StandardAbfrageItem") || name == QLatin1String("BenutzerdefinierteAbfrageItem")
           || name == QLatin1String("abiturVorbereitungItem") || name == QLatin1String("abiturVorbereitungCopyItem");
}

} // namespace

// The bar becomes the QObject parent, so this object lives no longer than the bar.
THauptmenue::THauptmenue(QMenuBar* bar, QWidget* fenster, Hooks hooks)
    : QObject(bar), m_bar(bar), m_fenster(fenster), m_hooks(std::move(hooks))
{
    // One pass suffices because the table lists each menu before the rows that name it as parent.
    for (const THauptmenueEintrag& e : THauptmenueTabelle::Eintraege()) {
        const QString name = e.Name();
        const QString caption = THauptmenueTabelle::Caption(e);
        QAction* a = nullptr;
        if (e.Art() == TMenueArt::Menue) {
            // A top-level row has an empty parent name, finds nothing here and goes straight into
            // the bar.
            QMenu* parent = m_menus.value(e.Parent());
            QMenu* m = parent ? parent->addMenu(caption) : bar->addMenu(caption);
            m->setObjectName(name);
            a = m->menuAction();
            m_menus.insert(name, m);
            if (name == QLatin1String("ListenItem"))
                connect(m, &QMenu::aboutToShow, this, [this] {
                    // The hook is looked up when the menu opens, so one set later through SetHooks
                    // still takes effect.
                    if (m_hooks.berichteOeffnen)
                        m_hooks.berichteOeffnen();
                });
        } else {
            QMenu* parent = m_menus.value(e.Parent());
            Q_ASSERT(parent);
            a = e.Art() == TMenueArt::Trenner ? parent->addSeparator() : parent->addAction(caption);
            if (e.Art() == TMenueArt::Eintrag)
                connect(a, &QAction::triggered, this, [this, name] { ausfuehren(name); });
        }
        a->setObjectName(name);
        a->setCheckable(THauptmenueTabelle::HatFlag(e, THauptmenueEintrag::Abhakbar));
        a->setVisible(!e.versteckt());
        if (*e.shortcut) {
            const QKeySequence key(QString::fromLatin1(e.shortcut));
            if (e.versteckt()) {
                // A hidden action answers no key; a window action stands in for it.
                auto* kurzwahl = new QAction(fenster);
                kurzwahl->setObjectName(name + QStringLiteral("_Kurzwahl"));
                kurzwahl->setShortcut(key);
                kurzwahl->setShortcutContext(Qt::WindowShortcut);
                fenster->addAction(kurzwahl);
                connect(kurzwahl, &QAction::triggered, this, [this, name] { Click(name); });
            } else {
                a->setShortcut(key);
                fenster->addAction(a);
            }
        }
        if (name == QLatin1String("btnPeltoWebsite"))
            a->setToolTip(QStringLiteral("Aufruf der pelto-Seite"));
        // Everything starts disabled and m_enabled stays empty, so IsEnabled is false for each
        // entry until the first UpdateMenuState.
        a->setEnabled(false);
        m_items.insert(name, a);
    }
}

QAction* THauptmenue::Item(const QString& name) const { return m_items.value(name); }

QMenu* THauptmenue::Menu(const QString& name) const { return m_menus.value(name); }

// Works in three steps: top-level menus, then every row by rule and opener, then the user's
// rights. The order matters because the rights have the last word over what the rules allow.
void THauptmenue::UpdateMenuState(const TMenueLage& lage)
{
    m_lage = lage;
    const bool aktiv = THauptmenueRegeln::MenueleisteAktiv(lage);
    for (const THauptmenueEintrag& e : THauptmenueTabelle::Eintraege()) {
        if (!*e.parent) {
            const bool on = aktiv && THauptmenueRegeln::Zustand(e, lage).enabled;
            m_items.value(e.Name())->setEnabled(on);
            m_enabled.insert(e.Name(), on);
        }
    }
    // With the bar inactive, the entries below keep their previous state, and m_enabled keeps its
    // values for them too.
    if (!aktiv)
        return;
    for (const THauptmenueEintrag& e : THauptmenueTabelle::Eintraege()) {
        QAction* a = m_items.value(e.Name());
        const TMenueZustand s = THauptmenueRegeln::Zustand(e, lage);
        bool enabled = s.enabled;
        if (e.Art() == TMenueArt::Eintrag) {
            const TMenueOeffner* o = THauptmenueOeffner::FuerEintrag(e.Name());
            // A missing verfuegbar function counts as available, while a missing opener always
            // disables the entry.
            enabled = enabled && o && (!o->verfuegbar || o->verfuegbar());
        }
        // The "-" of a separator row is only a marker in the table and must not become the
        // action's text.
        if (e.Art() != TMenueArt::Trenner)
            a->setText(s.caption);
        // the query submenus show as their folders exist
        if (!abfrageMenue(e.Name()))
            a->setVisible(s.visible);
        // Top-level menus got their enabled state in the first loop, which also covers the
        // inactive bar.
        if (*e.parent) {
            a->setEnabled(enabled);
            m_enabled.insert(e.Name(), enabled);
        }
        if (a->isCheckable())
            a->setChecked(s.checked);
    }
    if (!lage.jahrgangOffen || !m_hooks.rechteAnwenden)
        return;
    m_hooks.rechteAnwenden(m_bar);
    const tZeqRechte& rechte = GetZeqRechte();
    // Brings m_enabled into line with the rights. A visible action is simply read back. A hidden
    // one would read as disabled, so its right is asked by name, and only if the rules enabled it;
    // rights never enable a hidden entry that the rules have disabled.
    for (auto it = m_enabled.begin(); it != m_enabled.end(); ++it) {
        const QAction* a = m_items.value(it.key());
        if (a->isVisible())
            *it = a->isEnabled();
        else if (*it)
            *it = rechte.HatRecht(0, it.key());
    }
}

// For a visible entry trigger() does everything, including the tick. For a hidden one both steps
// are done by hand: Shift+Ctrl+F10 on FensterMechanismusDockingItem flips its tick first and then
// runs its opener.
void THauptmenue::Click(const QString& name)
{
    QAction* a = Item(name);
    if (!a || !IsEnabled(name))
        return;
    if (a->isVisible()) {
        a->trigger();
        return;
    }
    // a hidden action does not trigger
    if (a->isCheckable())
        a->setChecked(!a->isChecked());
    ausfuehren(name);
}

// The state is checked again here because a triggered signal arrives without passing through
// Click. A guard that refuses, or a window that cannot be created, ends the run without a log row.
void THauptmenue::ausfuehren(const QString& name)
{
    QAction* a = Item(name);
    const THauptmenueEintrag* e = THauptmenueTabelle::Eintrag(name);
    const TMenueOeffner* o = THauptmenueOeffner::FuerEintrag(name);
    if (!a || !IsEnabled(name) || !e || !o)
        return;
    try {
        if (THauptmenueTabelle::HatFlag(*e, THauptmenueEintrag::Guard) && m_hooks.assertUeberprueft
            && !m_hooks.assertUeberprueft(THauptmenueTabelle::GuardCodes(*e)))
            return;
        const TMenueAktionsArt art = THauptmenueTabelle::Art(*e);
        if (art == TMenueAktionsArt::Fenster && o->fenster) {
            // An existing instance is reused, so vorDemErzeugen runs only when a new window is
            // about to be created.
            TFormBase* w = o->instanz ? o->instanz() : nullptr;
            if (!w) {
                if (o->vorDemErzeugen)
                    o->vorDemErzeugen();
                w = o->fenster(m_fenster);
            }
            if (!w)
                return;
            if (!THauptmenueTabelle::HatFlag(*e, THauptmenueEintrag::OhneWiederherstellen))
                w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
            if (o->vorDemZeigen)
                o->vorDemZeigen(w);
            w->Show();
        } else if (art == TMenueAktionsArt::Modal && o->dialog) {
            // The unique_ptr deletes the dialog right after it closes instead of leaving it to its
            // owner window.
            std::unique_ptr<QDialog> d(o->dialog(m_fenster));
            if (d)
                d->exec();
        } else if (o->befehl) {
            // Reports and plain commands both arrive here, as neither kind has a branch of its
            // own.
            o->befehl(m_fenster);
        }
        // Reached after the opener has returned, so a modal dialog is logged once closed, whether
        // accepted or cancelled. An exception skips the log row.
        if (THauptmenueTabelle::HatFlag(*e, THauptmenueEintrag::Log) && m_hooks.log)
            m_hooks.log(THauptmenueTabelle::Caption(*e));
    } catch (const std::exception& ex) {
        if (!m_hooks.fehler)
            throw;
        m_hooks.fehler(ex);
    }
}

QList<TRechtItemEintrag> THauptmenue::RechteEintraege(const QString& ownerName) const
{
    QList<TRechtItemEintrag> rows;
    for (const THauptmenueEintrag& e : THauptmenueTabelle::Eintraege()) {
        if (e.Art() == TMenueArt::Trenner)
            continue;
        const QString caption = THauptmenueTabelle::Caption(e);
        // Top-level menus have no parent in the table and are listed under ownerName. Hidden rows
        // are included too, marked as not visible.
        rows.append({*e.parent ? e.Parent() : ownerName, caption, e.Name(), !e.versteckt(), true, riMenue});
    }
    return rows;
}

} // namespace orvik
