/*
 * Edits one query column in a form that is built in code. The constructor stores the column and
 * fills the controls from it; Result lays the controls' values over the stored column. OkClick
 * runs Result as its check before it accepts, so the caller can call Result again after an
 * accepted dialog.
 */
#include "ui/abfragen/abfragefeldeditor.h"

#include "platform/util/exception.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

namespace orvik {

namespace {

// The buttons in their order and the alignment each stands for (0 left,
// 1 right, 2 centre).
constexpr int kAlignmentOfButton[3] = {0, 2, 1};

} // namespace

TAbfrageFeldEditor::TAbfrageFeldEditor(const TAbfField& field, const QStringList& otherColumns,
                                       const QStringList& tables, QWidget* parent)
    : QDialog(parent), m_field(field)
{
    setWindowTitle(QStringLiteral("Spalten-Eigenschaften bearbeiten"));
    auto* f = new QFormLayout(this);
    FeldnameLabel = new QLabel(field.field.name, this);
    f->addRow(QStringLiteral("Feldname:"), FeldnameLabel);
    UeberschriftEdit = new QLineEdit(field.displayLabel, this);
    f->addRow(QStringLiteral("Überschrift:"), UeberschriftEdit);
    BreiteEdit = new QLineEdit(QString::number(field.width), this);
    f->addRow(QStringLiteral("Breite (0 = Ermittlung aus Anzahl der Zeichen):"), BreiteEdit);
    SichtbarCheck = new QCheckBox(QStringLiteral("sichtbar"), this);
    SichtbarCheck->setChecked(field.visible);
    f->addRow(SichtbarCheck);
    AusrichtungGroup = new QButtonGroup(this);
    auto* row = new QHBoxLayout;
    const QStringList items{QStringLiteral("linksbündig"), QStringLiteral("zentriert"), QStringLiteral("rechtsbündig")};
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], this);
        AusrichtungGroup->addButton(r, i);
        row->addWidget(r);
        // Button ids are positions, not alignments: alignment 1 checks button 2 (rechtsbündig),
        // alignment 2 checks button 1. A value outside 0 to 2 checks none.
        r->setChecked(kAlignmentOfButton[i] == field.alignment);
    }
    f->addRow(QStringLiteral("Ausrichtung"), row);
    // The two combos exist for a lookup column alone; otherwise their pointers stay null, which
    // Result tests.
    if (field.field.lookup) {
        SchluesselFeldCombo = new QComboBox(this);
        // Editable, so that a key text that is not among otherColumns still shows and comes back
        // unchanged.
        SchluesselFeldCombo->setEditable(true);
        SchluesselFeldCombo->addItems(otherColumns);
        SchluesselFeldCombo->setCurrentText(field.field.keyFields);
        f->addRow(QStringLiteral("Schlüsselfeld:"), SchluesselFeldCombo);
        SchluesselTabelleCombo = new QComboBox(this);
        SchluesselTabelleCombo->addItems(tables);
        const int t = int(tables.indexOf(field.field.lookupTable));
        SchluesselTabelleCombo->setCurrentIndex(t < 0 ? 0 : t);
        f->addRow(QStringLiteral("Schlüsseltabelle:"), SchluesselTabelleCombo);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TAbfrageFeldEditor::OkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    f->addRow(buttons);
    fehler = [this](const QString& text) { QMessageBox::critical(this, windowTitle(), text); };
}

TAbfField TAbfrageFeldEditor::Result() const
{
    // Starting from the stored column keeps the members that have no control here.
    TAbfField r = m_field;
    r.displayLabel = UeberschriftEdit->text();
    bool ok = false;
    // Blanks around the number are accepted: " 12 " gives 12, while an empty text or "1,5" leaves
    // ok false.
    r.width = BreiteEdit->text().trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(BreiteEdit->text()));
    r.visible = SichtbarCheck->isChecked();
    const int button = AusrichtungGroup->checkedId();
    // checkedId is -1 without a checked button, which counts as left; button 1 gives alignment 2.
    r.alignment = button < 0 ? 0 : kAlignmentOfButton[button];
    if (SchluesselFeldCombo) {
        r.field.keyFields = SchluesselFeldCombo->currentText();
        r.field.lookupTable = SchluesselTabelleCombo->currentText();
    }
    return r;
}

void TAbfrageFeldEditor::OkClick()
{
    try {
        // Called for its exception; the returned column is dropped.
        Result();
    } catch (const Exception& e) {
        fehler(e.message());
        return;
    }
    accept();
}

} // namespace orvik
