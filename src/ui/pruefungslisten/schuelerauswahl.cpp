/*
 * Builds the choice between all filtered pupils and a single one, for a dialog that places the
 * widgets itself. The constructor copies the pupils into the combo box once, so later changes to
 * the dataset do not show up. SchuelerNr then turns the state of the buttons and the list into a
 * number, and callers need Gueltig to tell an incomplete choice from the whole filter.
 */
#include "ui/pruefungslisten/schuelerauswahl.h"

#include "platform/dataset/dataset.h"

#include <QButtonGroup>

namespace orvik {

TListenSchuelerAuswahl::TListenSchuelerAuswahl(Dataset* schueler, QWidget* parent) : QObject(parent)
{
    AlleSchuelerButton = new QRadioButton(QStringLiteral("&alle Schüler im Filter"), parent);
    AlleSchuelerButton->setObjectName(QStringLiteral("AlleSchuelerButton"));
    EinSchuelerButton = new QRadioButton(QStringLiteral("&Schüler:"), parent);
    EinSchuelerButton->setObjectName(QStringLiteral("EinSchuelerButton"));
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(AlleSchuelerButton);
    gruppe->addButton(EinSchuelerButton);
    AlleSchuelerButton->setChecked(true);
    EinSchuelerLookup = new QComboBox(parent);
    EinSchuelerLookup->setObjectName(QStringLiteral("EinSchuelerLookup"));
    QString aktuell;
    if (schueler && schueler->isActive()) {
        aktuell = schueler->value(QStringLiteral("SchuelerNr")).toString();
        for (int r = 0; r < schueler->recordCount(); ++r)
            schueler->withRow(r, [&] {
                EinSchuelerLookup->addItem(schueler->value(QStringLiteral("Nachname")).toString() + QStringLiteral(", ")
                                               + schueler->value(QStringLiteral("Vorname")).toString(),
                                           schueler->value(QStringLiteral("SchuelerNr")));
            });
    }
    // Adding items to an empty combo box selects the first one, so the index is set explicitly. An
    // unknown number gives -1, which leaves no pupil chosen.
    EinSchuelerLookup->setCurrentIndex(EinSchuelerLookup->findData(aktuell));
    EinSchuelerLookup->setVisible(false);
    connect(EinSchuelerButton, &QRadioButton::toggled, EinSchuelerLookup, &QWidget::setVisible);
    // The activated signal comes from user action, not from setCurrentIndex, so the preselection
    // above does not switch away from the filter.
    connect(EinSchuelerLookup, &QComboBox::activated, this, [this] { EinSchuelerButton->setChecked(true); });
}

QString TListenSchuelerAuswahl::SchuelerNr() const
{
    return EinSchuelerButton->isChecked() ? EinSchuelerLookup->currentData().toString() : QString();
}

} // namespace orvik
