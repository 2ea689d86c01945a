/*
 * Shows the subjects finished before the current phase in a grid with a navigator below it. Both
 * work on the same dataset, AbgeschlFaecherTable, so inserting, deleting, editing, saving and
 * cancelling in the navigator act on the record the grid stands on.
 */
#include "ui/kartei/abgangszeugnisseite.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "ui/kartei/datensatznavigator.h"
#include "ui/kartei/karteinotenkontext.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvik {

TAbgangszeugnisSeite::TAbgangszeugnisSeite(TKarteiNotenKontext& kontext, QWidget* parent)
    : TKarteiNotenSeite(kontext, parent)
{
    Dataset* faecher = dm().dataset(QStringLiteral("AbgeschlFaecherTable"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Fächer, die vor Beginn der aktuellen Phase abgeschlosssen wurden"), this));
    Grid = new TAbiDBGrid(this);
    Grid->setObjectName(QStringLiteral("AbgeschlFaecherGrid"));
    // The strings are field names of the dataset; a field renamed there has to be renamed here
    // too.
    Grid->setDataset(faecher, {QStringLiteral("Fach"), QStringLiteral("Von"), QStringLiteral("Bis"), QStringLiteral("Note")});
    l->addWidget(Grid, 1);
    Navigator = new TDatensatzNavigator(faecher, {TDatensatzNavigator::Einfuegen, TDatensatzNavigator::Loeschen,
                                                  TDatensatzNavigator::Bearbeiten, TDatensatzNavigator::Speichern,
                                                  TDatensatzNavigator::Abbrechen, TDatensatzNavigator::Aktualisieren},
                                        this);
    l->addWidget(Navigator);
}

// Hands the grid to zelleBeenden before another page takes over, so that a cell is not left in the
// middle of an edit.
void TAbgangszeugnisSeite::SeiteVerlassen() { zelleBeenden(Grid); }

} // namespace orvik
