#pragma once

#include "data/abffile.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace orvik {

// "Spalten-Eigenschaften bearbeiten" of the older query editor: heading,
// width, visibility and alignment of a column, and for a lookup column its
// key field and lookup table.
class TAbfrageFeldEditor : public QDialog {
    Q_OBJECT
public:
    // otherColumns: the names of the query's other columns; tables: the
    // catalogue tables (FillSchluesselTabellen).
    TAbfrageFeldEditor(const TAbfField& field, const QStringList& otherColumns, const QStringList& tables,
                       QWidget* parent = nullptr);

    QLabel* FeldnameLabel;
    QLineEdit* UeberschriftEdit;
    QLineEdit* BreiteEdit;
    QCheckBox* SichtbarCheck;
    QButtonGroup* AusrichtungGroup; // linksbündig, zentriert, rechtsbündig
    QComboBox* SchluesselFeldCombo = nullptr;
    QComboBox* SchluesselTabelleCombo = nullptr;

    // The column with the values of the controls; throws Exception when the
    // width is no integer.
    TAbfField Result() const;
    // Accepts; a width that is no integer shows its message (through
    // `fehler`) and keeps the dialog open.
    void OkClick();

    std::function<void(const QString& text)> fehler;

private:
    TAbfField m_field;
};

} // namespace orvik
