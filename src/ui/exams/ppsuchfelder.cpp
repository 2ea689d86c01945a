/*
 * Builds the form rows the plan windows share, binds them to a table and returns the new widget,
 * already added to the caller's form.
 */
#include "ui/exams/ppsuchfelder.h"

#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/exdbtext.h"
#include "platform/ui/searchedit.h"
#include "ui/kartei/datensatznavigator.h"

#include <QFormLayout>

namespace orvik {

TSearchEdit* TPPSuchfelder::Suchfeld(QWidget* parent, QFormLayout* form, const QString& label, Dataset* table,
                                     const QString& feld)
{
    auto* e = new TSearchEdit(parent);
    // A null table gives an edit without a search target; the row is still added, so callers get a
    // non-null pointer either way.
    if (table) {
        e->setDataSet(new DatasetLocateTarget(table, e));
        e->setDataFields(feld);
    }
    form->addRow(label, e);
    return e;
}

TExDBText* TPPSuchfelder::Datentext(QWidget* parent, QFormLayout* form, const QString& label, Dataset* table,
                                    const QString& feld)
{
    auto* t = new TExDBText(parent);
    // Without a table the text widget stays unbound.
    if (table)
        t->setField(new DatasetFieldBinding(table, feld, t));
    form->addRow(label, t);
    return t;
}

TDatensatzNavigator* TPPSuchfelder::Navigator(QWidget* parent, QFormLayout* form, Dataset* table)
{
    using K = TDatensatzNavigator;
    auto* n = new TDatensatzNavigator(table, {K::Erster, K::Voriger, K::Naechster, K::Letzter}, parent);
    n->setObjectName(QStringLiteral("DBNavigator1"));
    form->addRow(QString(), n);
    return n;
}

} // namespace orvik
