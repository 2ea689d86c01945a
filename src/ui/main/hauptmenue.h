#pragma once

#include "ui/main/hauptmenueregeln.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace orvik {

struct TRechtItemEintrag;

// The main menu built from the menu table into a menu bar: entries, their
// shortcuts (also of hidden entries), the state rules, the openers and the
// frame that runs an entry (guard, window / modal / command, log row).
class THauptmenue : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The check-state guard with the accepted error codes; false aborts.
        std::function<bool(std::uint64_t codes)> assertUeberprueft;
        // The log row of an entry (its caption).
        std::function<void(const QString& caption)> log;
        // The user's rights on the whole menu (only with a year group open).
        std::function<void(QMenuBar*)> rechteAnwenden;
        // A failure of a command (default: rethrown).
        std::function<void(const std::exception&)> fehler;
        // "Be&richte" is about to open (the query submenus are rebuilt).
        std::function<void()> berichteOeffnen;
    };

    // Builds the entries into `bar`; the shortcuts work in `fenster`, which
    // is also the owner of the windows the entries open.
    THauptmenue(QMenuBar* bar, QWidget* fenster, Hooks hooks = {});

    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    Hooks& hooks() { return m_hooks; }

    QAction* Item(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    QMenuBar* Bar() const { return m_bar; }
    const TMenueLage& Lage() const { return m_lage; }

    // Enabled, visible and ticked as the rules, the openers and the rights say.
    void UpdateMenuState(const TMenueLage& lage);
    // Enabled by the state (also for hidden entries, whose actions Qt keeps
    // disabled while invisible).
    bool IsEnabled(const QString& name) const { return m_enabled.value(name); }
    // Runs an entry as a click does; a disabled entry ignores it.
    void Click(const QString& name);

    // The rows every entry with a caption other than "-" is registered with
    // (depth-first, menus before their entries).
    QList<TRechtItemEintrag> RechteEintraege(const QString& ownerName) const;

private:
    void ausfuehren(const QString& name);

    QMenuBar* m_bar;
    QWidget* m_fenster;
    Hooks m_hooks;
    TMenueLage m_lage;
    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, bool> m_enabled;
};

} // namespace orvik
