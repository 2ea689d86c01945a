/*
 * Edits the key field and the lookup table of one query column. The constructor keeps a copy of
 * the column and shows its values in two combo boxes; Result() puts their current texts into
 * another copy. The column passed in is not changed, so the caller has to fetch Result() after the
 * dialog was accepted.
 */
#include "ui/abfragen/queryfeldeditor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

namespace orvik {

TQueryFeldEditor::TQueryFeldEditor(const TQueryField& field, const QStringList& otherColumns,
                                   const QStringList& tables, QWidget* parent)
    : QDialog(parent), m_field(field)
{
    setWindowTitle(QStringLiteral("Spalten-Eigenschaften bearbeiten"));
    auto* f = new QFormLayout(this);
    FeldnameLabel = new QLabel(field.name, this);
    f->addRow(QStringLiteral("Feldname:"), FeldnameLabel);
    SchluesselFeldCombo = new QComboBox(this);
    // An editable box takes any text in setCurrentText, so stored key fields that are not among
    // otherColumns are still shown and kept.
    SchluesselFeldCombo->setEditable(true);
    SchluesselFeldCombo->addItems(otherColumns);
    SchluesselFeldCombo->setCurrentText(field.keyFields);
    f->addRow(QStringLiteral("Schlüsselfeld:"), SchluesselFeldCombo);
    SchluesselTabelleCombo = new QComboBox(this);
    SchluesselTabelleCombo->addItems(tables);
    const int t = tables.indexOf(field.lookupTable);
    // An unknown or missing table selects the first entry, and Result() then returns that one.
    SchluesselTabelleCombo->setCurrentIndex(t < 0 ? 0 : t);
    f->addRow(QStringLiteral("Schlüsseltabelle:"), SchluesselTabelleCombo);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    f->addRow(buttons);
}

TQueryField TQueryFeldEditor::Result() const
{
    TQueryField r = m_field;
    r.keyFields = SchluesselFeldCombo->currentText();
    r.lookupTable = SchluesselTabelleCombo->currentText();
    return r;
}

} // namespace orvik
