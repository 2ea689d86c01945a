/*
 * Asks for the order of three exams by offering all six permutations as radio buttons. InitDialog
 * fills the labels and ticks one radio before the dialog is shown; accept maps the ticked radio
 * back to its permutation by position and writes it to the caller's target.
 */
#include "ui/exams/ppverb3permdlg.h"

#include "exams/pppruefung.h"
#include "exams/ppschueler.h"
#include "exams/ppverbund.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

namespace {
// Must keep the order of the radio arrays below, as index k links the two: k = 3 is Perm231Radio
// and Perm231.
constexpr TPermutation Reihenfolge[] = {Perm123, Perm132, Perm213, Perm231, Perm312, Perm321};
}

TPPVerb3PermDlg::TPPVerb3PermDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Reihenfolge bestimmen"));
    auto* l = new QVBoxLayout(this);
    TextLabel = new QLabel(QStringLiteral("Wählen Sie die Reihenfolge der 3er-Prüfung im Prüfungsplan aus."), this);
    l->addWidget(TextLabel);
    QRadioButton** radios[] = {&Perm123Radio, &Perm132Radio, &Perm213Radio, &Perm231Radio, &Perm312Radio, &Perm321Radio};
    for (QRadioButton** r : radios) {
        *r = new QRadioButton(this);
        l->addWidget(*r);
    }
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    l->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TPPVerb3PermDlg::InitDialog(TPPVerbund* averbund, TPermutation* apermziel)
{
    verbund = averbund;
    permziel = apermziel;
    // First names are cut to an initial to keep three names on one line: Eva becomes "E.".
    auto name = [&](int nr) {
        const TPPSchueler* s = averbund->pruefung(nr)->schueler;
        return s->vorname.left(1) + QStringLiteral(". ") + s->nachname;
    };
    QRadioButton* radios[] = {Perm123Radio, Perm132Radio, Perm213Radio, Perm231Radio, Perm312Radio, Perm321Radio};
    for (int k = 0; k < 6; ++k) {
        const TPermutation p = Reihenfolge[k];
        // PermutationsZiffer supplies the exam number for each place; the results 2, 3, 1 list
        // exam 2 first and exam 1 last.
        radios[k]->setText(name(PermutationsZiffer(p, 1)) + QStringLiteral(", ") + name(PermutationsZiffer(p, 2))
                           + QStringLiteral(", ") + name(PermutationsZiffer(p, 3)));
        // A bundle not yet placed starts with Perm123. Ticking the match also unticks an earlier
        // choice, because radio buttons of one parent exclude each other.
        radios[k]->setChecked(averbund->IstGesetzt() ? averbund->aktpos.perm == p : p == Perm123);
    }
}

void TPPVerb3PermDlg::accept()
{
    QRadioButton* radios[] = {Perm123Radio, Perm132Radio, Perm213Radio, Perm231Radio, Perm312Radio, Perm321Radio};
    for (int k = 0; k < 6; ++k)
        if (radios[k]->isChecked()) {
            if (permziel)
                *permziel = Reihenfolge[k];
            break;
        }
    QDialog::accept();
}

} // namespace orvik
