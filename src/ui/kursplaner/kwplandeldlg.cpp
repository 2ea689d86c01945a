/*
 * Lists the saved planning states and deletes the selected one after a Yes/No question. The
 * button, a double click and the Delete key all lead to DelButtonClick, which drops the state and
 * refills the list. The dialog stays open afterwards, so several states can be deleted in a row.
 */
#include "ui/kursplaner/kwplandeldlg.h"

#include "data/usermessages.h"
#include "plannerlink/kwplanungsstand.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TKWPlanDelDlg::TKWPlanDelDlg(TKWPlanKontext ctx, QWidget* parent)
    : QDialog(parent)
    , InfoLabel(new QLabel(QStringLiteral("Sie können einen gesicherten Planungsstand löschen.\r\nDies sollten Sie "
                                          "nach Abschluß der Kursplanung tun,\r\nda sich der Platzbedarf für eine "
                                          "Sicherheitskopie des Jahrgangs\r\ndadurch drastisch reduziert."),
                           this))
    , TextLabel(new QLabel(QStringLiteral("Wählen Sie den Namen des Planungsstandes aus,\r\nder gelöscht werden soll."),
                           this))
    , LB(new QListWidget(this))
    , m_ctx(std::move(ctx))
{
    setWindowTitle(QStringLiteral("Planungsstand löschen"));
    LB->setObjectName(QStringLiteral("LB"));
    // Key events go to the focused list and not to the dialog, hence the filter.
    LB->installEventFilter(this);
    auto* buttons = new QDialogButtonBox(this);
    // With ActionRole the button box emits neither accepted nor rejected, so a deletion does not
    // close the dialog.
    DelButton = buttons->addButton(QStringLiteral("&Löschen"), QDialogButtonBox::ActionRole);
    CloseButton = buttons->addButton(QDialogButtonBox::Close);
    connect(DelButton, &QPushButton::clicked, this, &TKWPlanDelDlg::DelButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(LB, &QListWidget::itemDoubleClicked, this, [this] { DelButtonClick(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(InfoLabel);
    layout->addWidget(TextLabel);
    layout->addWidget(LB, 1);
    layout->addWidget(buttons);
    // Runs last because it needs LB and m_ctx; if reading the states fails, the error is shown and
    // the dialog still opens.
    FormCreate();
}

void TKWPlanDelDlg::FormCreate()
{
    FuelleKWPlanListe(m_ctx, LB);
}

bool TKWPlanDelDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LB && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DelButtonClick();
        // Reports the key release as handled, so the list does not process it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TKWPlanDelDlg::DelButtonClick()
{
    // Holds the database name stored with the entry, not the text the user sees.
    const QString datenbank = GewaehlterKWPlan(LB);
    if (datenbank.isEmpty()) {
        userMessages().ShowError(QStringLiteral("Bitte wählen Sie einen Listeneintrag aus"));
        return;
    }
    if (!KWPlanFrage(m_ctx, QStringLiteral("Damit löschen Sie die gewählte Sicherung des Planungsstandes\n\rFortfahren?"),
                     this))
        return;
    // When Loeschen throws, the refill is skipped and the list keeps its entries and selection.
    try {
        TKWPlanungsstand stand(m_ctx.jahrgangVerbindung, m_ctx.prefix);
        stand.Loeschen(datenbank);
        FuelleKWPlanListe(LB, stand.Staende());
    } catch (const Exception& e) {
        userMessages().ShowError(e.message());
    }
}

} // namespace orvik
