/*
 * Edits how many days, times and rooms the plan uses, each from 1 up to its fixed maximum. The
 * constructor fills the edits from the plan, and accept checks all three numbers before handing
 * them over in a single NeueGrenzen call. The plan is held by reference and has to outlive the
 * dialog.
 */
#include "ui/exams/ppplangroessedlg.h"

#include "exams/pplan.h"
#include "exams/pplanfehler.h"
#include "platform/ui/errorbox.h"
#include "ui/exams/ppupdown.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvik {

TPPPlanGroesseDlg::TPPPlanGroesseDlg(TPPlan& plan, QWidget* parent) : QDialog(parent), m_plan(plan)
{
    setWindowTitle(QStringLiteral("Einstellen der Plangröße"));
    auto* form = new QFormLayout(this);
    // Builds one row with an edit and an up-down from 1 to max, and returns the edit so that
    // accept can read it later.
    auto zeile = [&](const QString& label, int wert, int max) {
        auto* e = new QLineEdit(QString::number(wert), this);
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        h->addWidget(new TPPUpDown(e, 1, max, 1, this));
        form->addRow(label, h);
        return e;
    };
    TageEdit = zeile(QStringLiteral("max. verfügbare Prüfungstage:"), plan.genutztetage, TagMax);
    ZeitenEdit = zeile(QStringLiteral("max. verfügbare Prüfungszeiten:"), plan.genutztezeiten, ZeitMax);
    RaeumeEdit = zeile(QStringLiteral("max. verfügbare Prüfungsräume:"), plan.genutzteraeume, RaumMax);
    auto* info = new QLabel(QStringLiteral("Führen Sie genauere Einstellungen durch Sperrungen von Prüfungszeiten und -räume durch."), this);
    info->setWordWrap(true);
    form->addRow(info);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TPPPlanGroesseDlg::accept()
{
    try {
        const int t = TPPUpDown::AlsZahl(TageEdit);
        // The edit also takes typed text, so the range is checked here. A 0 throws before
        // NeueGrenzen is reached, and the plan keeps its old limits.
        if (t < 1 || t > TagMax)
            throw EPPlanFehler(QStringLiteral("Kein gültiger Wert für die verfügbaren Tage angegeben"));
        const int z = TPPUpDown::AlsZahl(ZeitenEdit);
        if (z < 1 || z > ZeitMax)
            throw EPPlanFehler(QStringLiteral("Kein gültiger Wert für die verfügbaren Zeiten angegeben"));
        const int r = TPPUpDown::AlsZahl(RaeumeEdit);
        if (r < 1 || r > RaumMax)
            throw EPPlanFehler(QStringLiteral("Kein gültiger Wert für die verfügbaren Räume angegeben"));
        m_plan.NeueGrenzen(t, z, r);
    } catch (const Exception& e) {
        // Returning before QDialog::accept keeps the dialog open, so the input can be corrected.
        ShowErrorBox(this, e.message());
        return;
    }
    QDialog::accept();
}

} // namespace orvik
