#pragma once

#include <QComboBox>
#include <QRadioButton>

namespace orvik {

class Dataset;

// "&alle Schüler im Filter" or "&Schüler:" with a pick list of the year
// group's pupils (shown by last and first name, visible only while one
// pupil is chosen; picking one selects the button). Unlike the certificate
// dialogs' choice it leaves the year group's pupil table where it is.
class TListenSchuelerAuswahl : public QObject {
    Q_OBJECT
public:
    TListenSchuelerAuswahl(Dataset* schueler, QWidget* parent);

    QRadioButton* AlleSchuelerButton = nullptr;
    QRadioButton* EinSchuelerButton = nullptr;
    QComboBox* EinSchuelerLookup = nullptr;

    // The chosen pupil's number, empty for the filter.
    QString SchuelerNr() const;
    // False while "&Schüler:" is selected without a pupil.
    bool Gueltig() const { return !EinSchuelerButton->isChecked() || EinSchuelerLookup->currentIndex() >= 0; }
};

} // namespace orvik
