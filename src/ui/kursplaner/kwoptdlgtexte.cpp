/*
 * Supplies the display texts of the optimisation lists and fills the tree of pupils and their
 * choices.
 */
#include "ui/kursplaner/kwoptdlgtexte.h"

#include "data/globaldm.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"

#include <QStringList>
#include <QTreeWidget>

namespace orvik {

QString OptGruppeText(OptGruppen g)
{
    switch (g) {
    case ogLK:
        return QStringLiteral("e-Niveau-Kurse");
    case ogGK:
        return QStringLiteral("g-Niveau-Kurse");
    default:
        return QStringLiteral("keine Gruppe");
    }
}

// Falls back to the bare number while no global data module exists.
QString KursTypText(int typ) { return GlobalDM() ? GlobalDM()->getKTText(typ) : QString::number(typ); }

// Joins the types in the set's order; an empty set gives an empty string.
QString KursTypenTexte(KursTypenSet typen)
{
    QStringList t;
    for (KursTypen k : typen)
        t << KursTypText(k);
    return t.join(QStringLiteral(", "));
}

// Rebuilds the tree from scratch. The second role marks choices, so readers know which type the
// stored pointer has.
void FillWahlen(const TKW& kw, QTreeWidget* tree)
{
    tree->clear();
    for (TKWSchueler* s : kw.optschueler) {
        auto* p = new QTreeWidgetItem(tree, QStringList{QStringLiteral("%1 %2 (%3)").arg(s->vorname, s->nachname, s->schuelernr)});
        p->setData(0, Qt::UserRole, QVariant::fromValue<void*>(s));
        p->setData(0, Qt::UserRole + 1, false);
        for (TKWKursWahl* w : s->optwahlen) {
            // With von 1 and bis 4 the text shows "[1-4]" after the fach; the arrow and course
            // follow only once one is assigned.
            QString text = QStringLiteral("%1 [%2-%3] (%4)").arg(w->fach).arg(w->von).arg(w->bis).arg(KursTypText(w->typ));
            if (w->Kurs())
                text += QStringLiteral(" => ") + w->Kurs()->kuerzel;
            auto* c = new QTreeWidgetItem(p, QStringList{text});
            c->setData(0, Qt::UserRole, QVariant::fromValue<void*>(w));
            c->setData(0, Qt::UserRole + 1, true);
        }
        // The rebuild loses the expansion state, so each pupil is opened again.
        p->setExpanded(true);
    }
}

} // namespace orvik
