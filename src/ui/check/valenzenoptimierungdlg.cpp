/*
 * Offers a single action, a collective check of all pupils with valence optimisation turned on.
 * The OK button starts it, and the dialog stays open with a progress bar until the check returns.
 * It then closes as accepted, or as rejected after an error message.
 */
#include "ui/check/valenzenoptimierungdlg.h"

#include "check/checkdm.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/ui/zeqbuttonban.h"
#include "platform/util/exception.h"
#include "ui/check/okknopf.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace orvik {

TValenzenOptimierungDlg::TValenzenOptimierungDlg(TCheckDM& check, QWidget* parent)
    : QDialog(parent)
    , m_check(check)
{
    setObjectName(QStringLiteral("ValenzenOptimierungDlg"));
    setWindowTitle(QStringLiteral("Optimierung der Valenzen"));
    auto* layout = new QVBoxLayout(this);
    InfoLabel = new QLabel(QStringLiteral("Sie können die Valenz der Kurse aller Schüler, d.h. das Fach, für das ein Kurs "
                                          "angerechnet werden kann, durch den Rechner optimieren lassen."),
                           this);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setWordWrap(true);
    layout->addWidget(InfoLabel);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    // Hidden until the check starts; the layout gives it no space before that.
    ProgressBar->hide();
    layout->addWidget(ProgressBar);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    BitBtn1 = OKKnopf(this);
    CancelButton = new TZeqButtonBan(this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setText(QStringLiteral("Abbrechen"));
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(CancelButton);
    layout->addLayout(knoepfe);
    connect(BitBtn1, &QPushButton::clicked, this, &TValenzenOptimierungDlg::BitBtn1Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 150);
}

void TValenzenOptimierungDlg::BitBtn1Click()
{
    ProgressBar->show();
    try {
        // Confined to the try block, so it is destroyed before the bar is hidden on either path.
        TFortschrittBalken balken(nullptr, ProgressBar);
        // The three states together leave out no pupil on account of an earlier result, and true
        // asks for the optimisation.
        m_check.SammelSchuelerCheck(CheckStaendeSet{csPositiv, csNegativ, csUnbekannt}, true, &balken);
    } catch (const Exception& e) {
        // The bar goes before the message box, so no stalled progress shows behind it.
        ProgressBar->hide();
        ShowErrorBox(this, e.message());
        reject();
        return;
    }
    ProgressBar->hide();
    accept();
}

} // namespace orvik
