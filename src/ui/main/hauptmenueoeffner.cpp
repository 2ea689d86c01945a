/*
 * Keeps the openers in one program-wide table that is filled at run time, apart from the fixed
 * menu table. The menu asks FuerEintrag both when it updates its state and when it runs an entry,
 * so a change here shows up at the next update.
 */
#include "ui/main/hauptmenueoeffner.h"

#include "ui/main/hauptmenuetabelle.h"

#include <QHash>
#include <QStringList>

namespace orvik {

namespace {

// A function-local static exists from its first use, so openers can be registered even during
// static initialisation.
QHash<QString, TMenueOeffner>& registry()
{
    static QHash<QString, TMenueOeffner> r;
    return r;
}

} // namespace

TMenueOeffner TMenueOeffner::Fenster(std::function<TFormBase*()> instanz, std::function<TFormBase*(QWidget*)> erzeugen)
{
    TMenueOeffner o;
    o.instanz = std::move(instanz);
    o.fenster = std::move(erzeugen);
    return o;
}

TMenueOeffner TMenueOeffner::Modal(std::function<QDialog*(QWidget*)> erzeugen)
{
    TMenueOeffner o;
    o.dialog = std::move(erzeugen);
    return o;
}

TMenueOeffner TMenueOeffner::Befehl(std::function<void(QWidget*)> befehl)
{
    TMenueOeffner o;
    o.befehl = std::move(befehl);
    return o;
}

// Registering a name again replaces its earlier opener.
void THauptmenueOeffner::Registriere(const QString& name, TMenueOeffner oeffner) { registry().insert(name, std::move(oeffner)); }

void THauptmenueOeffner::Entferne(const QString& name) { registry().remove(name); }

void THauptmenueOeffner::Leeren() { registry().clear(); }

// The pointer leads into the hash itself and must not be kept across a later Registriere, Entferne
// or Leeren.
const TMenueOeffner* THauptmenueOeffner::Finde(const QString& name)
{
    auto it = registry().constFind(name);
    return it == registry().constEnd() ? nullptr : &*it;
}

const TMenueOeffner* THauptmenueOeffner::FuerEintrag(const QString& name)
{
    // An entry's own opener wins, so one entry can differ from the others bound to the same
    // action.
    if (const TMenueOeffner* o = Finde(name))
        return o;
    const THauptmenueEintrag* e = THauptmenueTabelle::Eintrag(name);
    return e && *e->aktion ? Finde(QString::fromLatin1(e->aktion)) : nullptr;
}

QStringList THauptmenueOeffner::Namen() { return registry().keys(); }

} // namespace orvik
