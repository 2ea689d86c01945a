#pragma once

#include "data/queryfile.h"

#include <QDialog>

class QComboBox;
class QLabel;

namespace orvik {

// "Spalten-Eigenschaften bearbeiten": the key field and the lookup table of
// a lookup column.
class TQueryFeldEditor : public QDialog {
    Q_OBJECT
public:
    // otherColumns: the names of the query's other columns; tables: the
    // catalogue tables (FillSchluesselTabellen).
    TQueryFeldEditor(const TQueryField& field, const QStringList& otherColumns, const QStringList& tables,
                     QWidget* parent = nullptr);

    QLabel* FeldnameLabel;
    QComboBox* SchluesselFeldCombo;
    QComboBox* SchluesselTabelleCombo;

    // The column with the chosen key field and table.
    TQueryField Result() const;

private:
    TQueryField m_field;
};

} // namespace orvik
