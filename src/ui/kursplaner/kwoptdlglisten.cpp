// The three lists of the general optimisation window: drops, Del, context
// menus and double clicks.

#include "ui/kursplaner/kwoptdlg.h"

#include "data/dm.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"
#include "platform/ui/generaldlg.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>

#include <algorithm>

namespace orvik {

namespace {

// T must be the type that was stored in the item: TKWLeiste in lvLeisten, TKWKurs in lvKurse, and
// in WahlenTV TKWKursWahl or TKWSchueler, depending on istWahl.
template <typename T>
T* objekt(const QTreeWidgetItem* i)
{
    return static_cast<T*>(i->data(0, Qt::UserRole).value<void*>());
}

// FillWahlen sets this role to true on choices and false on pupils. Items of the other two lists
// lack it and yield false.
bool istWahl(const QTreeWidgetItem* i) { return i->data(0, Qt::UserRole + 1).toBool(); }

// Whether the drag comes from a planner window.
bool vonPlanerFenster(const QObject* quelle)
{
    // Climbs from the dragged widget through its parents, since the source is usually a grid
    // inside the window. A drag from another application has a null source and gives false.
    for (const QObject* o = quelle; o; o = o->parent())
        if (qobject_cast<const TGeneralDlg*>(o))
            return true;
    return false;
}

} // namespace

// Handles drags, drops and the Del key for the three lists; everything else goes on to the base
// class.
bool TKWOptDlg::eventFilter(QObject* o, QEvent* e)
{
    QTreeWidget* t = nullptr;
    for (QTreeWidget* l : {lvLeisten, lvKurse, WahlenTV})
        if (o == l || o == l->viewport())
            t = l;
    if (!t)
        return TKWOptDlg::TKWGeneralOptDlg::eventFilter(o, e);
    // Each list takes just one kind of drag, and the mode also tells DropOn what type the dragged
    // pointers have.
    const TDragModus erwartet = t == lvLeisten ? dmLeiste : t == lvKurse ? dmKurs : dmWahl;
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Enter and move events both derive from QDropEvent, so one cast serves both. Returning
        // true keeps the tree's own drag handling from overriding the decision made here.
        auto* d = static_cast<QDropEvent*>(e);
        if (vonPlanerFenster(d->source()) && dm().dragModus == erwartet)
            d->acceptProposedAction();
        else
            d->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        if (vonPlanerFenster(d->source()) && dm().dragModus == erwartet) {
            DropOn(t);
            d->acceptProposedAction();
        }
        // An unsuitable drop is consumed too, so the tree never tries to insert the data itself.
        return true;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
            DeleteSelected(t);
            return true;
        }
        break;
    default:
        break;
    }
    return TKWGeneralOptDlg::eventFilter(o, e);
}

// Adds the dragged objects one by one and skips those unsuitable for the chosen year, so a mixed
// drag is taken in part. Bars and courses already in the set are skipped as well; choices are
// entered through their pupil.
void TKWOptDlg::DropOn(QTreeWidget* liste)
{
    aendern([&] {
        TKW& k = kw();
        const int ojs = OptJahrgSet();
        // The pointers are untyped. Each cast below relies on the drag mode, which is why the mode
        // is tested along with the list.
        for (void* p : dm().dragObj) {
            if (liste == lvLeisten && dm().dragModus == dmLeiste) {
                auto* l = static_cast<TKWLeiste*>(p);
                if (l->SuitableForOpt(ojs) && !k.optleisten.Contains(l))
                    k.optleisten.Append(l);
            } else if (liste == lvKurse && dm().dragModus == dmKurs) {
                auto* c = static_cast<TKWKurs*>(p);
                if (c->SuitableForOpt(ojs) && !k.optkurse.Contains(c))
                    k.optkurse.Add(c);
            } else if (liste == WahlenTV && dm().dragModus == dmWahl) {
                auto* w = static_cast<TKWKursWahl*>(p);
                if (w->SuitableForOpt(ojs))
                    w->Schueler()->AddOptWahl(w);
            }
        }
    });
}

// Removes the selected entries from the working set, not from the planner's data. A selected pupil
// stands for all of its optimisation choices. With nothing selected it returns early and spares
// the rebuild.
void TKWOptDlg::DeleteSelected(QTreeWidget* liste)
{
    const QList<QTreeWidgetItem*> sel = liste->selectedItems();
    if (sel.isEmpty())
        return;
    aendern([&] {
        TKW& k = kw();
        auto entferneWahl = [](TKWKursWahl* w) { w->Schueler()->RemoveOptWahl(w); };
        for (QTreeWidgetItem* i : sel) {
            if (liste == lvLeisten)
                k.optleisten.Remove(objekt<TKWLeiste>(i));
            else if (liste == lvKurse)
                k.optkurse.Remove(objekt<TKWKurs>(i));
            else if (istWahl(i))
                entferneWahl(objekt<TKWKursWahl>(i));
            else {
                TKWSchueler* s = objekt<TKWSchueler>(i);
                // Iterates over a copy, because RemoveOptWahl changes the pupil's own list during
                // the loop.
                const std::vector<TKWKursWahl*> alle = s->optwahlen;
                for (TKWKursWahl* w : alle)
                    entferneWahl(w);
            }
        }
    });
}

// The menu lives on the stack: exec blocks until it closes, and a chosen action runs through
// aendern, so the lists are rebuilt afterwards.
void TKWOptDlg::kontextLeisten(const QPoint& p)
{
    QMenu m(this);
    m.addAction(QStringLiteral("Alle"), this, [this] { aendern([this] { AddLeisten(ogLK); AddLeisten(ogGK); AddLeisten(ogKeine); }); });
    m.addAction(QStringLiteral("ENiv"), this, [this] { aendern([this] { AddLeisten(ogLK); }); });
    m.addAction(QStringLiteral("GNiv"), this, [this] { aendern([this] { AddLeisten(ogGK); }); });
    m.addAction(QStringLiteral("Alle Löschen"), this, [this] { aendern([this] { kw().optleisten.Clear(); }); });
    // The requested position is relative to the viewport, so the viewport has to translate it to
    // the screen.
    m.exec(lvLeisten->viewport()->mapToGlobal(p));
}

void TKWOptDlg::kontextKurse(const QPoint& p)
{
    QMenu m(this);
    m.addAction(QStringLiteral("Freisetzen"), this, [this] { aendern([this] { KurseFreisetzen(); }); });
    const std::pair<const char*, KursTypen> typen[] = {{"LKs", ktLK},   {"P3s", ktP3},      {"P4s", ktP4},  {"GKs", ktGK},
                                                       {"eN", ktENiv}, {"g3/4", ktGNiv3}, {"g2", ktGNiv2}};
    // The init capture copies the type into each action. A structured binding cannot be captured
    // plainly in C++17, and a reference would not outlast the loop pass.
    for (const auto& [text, typ] : typen)
        m.addAction(QString::fromUtf8(text), this, [this, typ = typ] { aendern([this, typ] { AddKurse({typ}); }); });
    m.addAction(QStringLiteral("Passend"), this, [this] { aendern([this] { kw().AddOptPassendeKurse(OptJahrgSet()); }); });
    m.addAction(QStringLiteral("Alle Löschen"), this, [this] { aendern([this] { kw().optkurse.Clear(); }); });
    m.exec(lvKurse->viewport()->mapToGlobal(p));
}

void TKWOptDlg::kontextWahlen(const QPoint& p)
{
    QMenu m(this);
    m.addAction(QStringLiteral("passende Wahlen"), this, [this] { aendern([this] { kw().AddOptPassendeWahlen(OptJahrgSet()); }); });
    m.addAction(QStringLiteral("freisetzen"), this, [this] { aendern([this] { WahlenFreisetzen(); }); });
    m.addAction(QStringLiteral("erfüllte Wahlen aus der Optimierung entfernen"), this, [this] {
        aendern([this] {
            TKW& k = kw();
            // Pupils and choices are both copied first, so removals cannot disturb the loops. A
            // choice counts as fulfilled once it has a course: of three choices with one assigned,
            // two stay.
            const std::vector<TKWSchueler*> schueler(k.optschueler.begin(), k.optschueler.end());
            for (TKWSchueler* s : schueler) {
                const std::vector<TKWKursWahl*> alle = s->optwahlen;
                for (TKWKursWahl* w : alle)
                    if (w->Kurs())
                        s->RemoveOptWahl(w);
            }
        });
    });
    m.exec(WahlenTV->viewport()->mapToGlobal(p));
}

// Shows the entry's object through the data module and leaves the working set alone. The item's
// tree tells which type its pointer has; a pupil node matches no branch, so nothing is shown for
// it.
void TKWOptDlg::doppelklick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    if (item->treeWidget() == lvLeisten)
        dm().ShowLeiste(objekt<TKWLeiste>(item)->kuerzel);
    else if (item->treeWidget() == lvKurse)
        dm().ShowKurs(objekt<TKWKurs>(item)->kuerzel);
    else if (istWahl(item)) {
        auto* w = objekt<TKWKursWahl>(item);
        dm().ShowKurswahl(w->Schueler()->schuelernr, w->id);
    }
}

} // namespace orvik
