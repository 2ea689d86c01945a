/*
 * Asks which exam of a pair comes first. InitDialog must run before the dialog is shown: it labels
 * the radios with the students' names, ticks one and keeps the target pointer. OK writes the
 * choice through that pointer, while Cancel leaves the target as it was.
 */
#include "ui/exams/ppverb2permdlg.h"

#include "exams/pppruefung.h"
#include "exams/ppschueler.h"
#include "exams/ppverbund.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

TPPVerb2PermDlg::TPPVerb2PermDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Reihenfolge bestimmen"));
    auto* l = new QVBoxLayout(this);
    TextLabel = new QLabel(QStringLiteral("Wählen Sie die Reihenfolge der 2er-Prüfung im Prüfungsplan aus."), this);
    Perm12Radio = new QRadioButton(this);
    Perm21Radio = new QRadioButton(this);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    l->addWidget(TextLabel);
    l->addWidget(Perm12Radio);
    l->addWidget(Perm21Radio);
    l->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Both exams need a schueler, since their names are read here. A bundle already placed as Perm21
// preselects the second radio, and the first is ticked in all other cases.
void TPPVerb2PermDlg::InitDialog(TPPVerbund* averbund, TPermutation* apermziel)
{
    verbund = averbund;
    permziel = apermziel;
    auto name = [&](int nr) {
        const TPPSchueler* s = averbund->pruefung(nr)->schueler;
        return s->vorname + QLatin1Char(' ') + s->nachname;
    };
    Perm12Radio->setText(name(1) + QStringLiteral(", ") + name(2));
    Perm21Radio->setText(name(2) + QStringLiteral(", ") + name(1));
    (averbund->IstGesetzt() && averbund->aktpos.perm == Perm21 ? Perm21Radio : Perm12Radio)->setChecked(true);
}

void TPPVerb2PermDlg::accept()
{
    // The target is optional, but when given it must still exist at this point.
    if (permziel)
        *permziel = Perm21Radio->isChecked() ? Perm21 : Perm12;
    QDialog::accept();
}

} // namespace orvik
