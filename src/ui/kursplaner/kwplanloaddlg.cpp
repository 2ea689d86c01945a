/*
 * Replaces the current plan with a saved planning state. OKButtonClick hands the copying to
 * MitGeschlossenemJahrgang, so it runs while the year group is closed, and zeige displays each
 * step. Exceptions come back as one text for a message, while messages about single records go
 * into an error report. The dialog closes only after a completed load; otherwise the user can
 * choose again.
 */
#include "ui/kursplaner/kwplanloaddlg.h"

#include "data/usermessages.h"
#include "platform/ui/fehlerbericht.h"
#include "plannerlink/kwplanungsstand.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TKWPlanLoadDlg::TKWPlanLoadDlg(TKWPlanKontext ctx, QWidget* parent)
    : QDialog(parent)
    , WarnLabel(new QLabel(QStringLiteral("Durch das Laden eines anderen Planungsstandes\r\nüberschreiben Sie den "
                                          "aktuellen Kursplan.\r\nSie sollten den aktuellen Stand zuvor sichern,\r\n"
                                          "wenn Sie später noch einmal auf ihn zugreifen wollen."),
                           this))
    , TextLabel(new QLabel(QStringLiteral("Wählen Sie den Namen des Planungsstandes aus,\r\nden Sie laden wollen."), this))
    , LB(new QListWidget(this))
    , Fortschritt(new QLabel(this))
    , m_ctx(std::move(ctx))
{
    setWindowTitle(QStringLiteral("Planungsstand laden"));
    LB->setObjectName(QStringLiteral("LB"));
    Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    Fortschritt->hide();
    auto* buttons = new QDialogButtonBox(this);
    OKButton = buttons->addButton(QDialogButtonBox::Ok);
    AbbrechenButton = buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    connect(OKButton, &QPushButton::clicked, this, &TKWPlanLoadDlg::OKButtonClick);
    connect(AbbrechenButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WarnLabel);
    layout->addWidget(TextLabel);
    layout->addWidget(LB, 1);
    layout->addWidget(Fortschritt);
    layout->addWidget(buttons);
    FormCreate();
}

void TKWPlanLoadDlg::FormCreate()
{
    FuelleKWPlanListe(m_ctx, LB);
}

void TKWPlanLoadDlg::zeige(const QString& schritt)
{
    Schritte << schritt + QStringLiteral("...");
    Fortschritt->setText(Schritte.last());
    // Painted at once, because the event loop does not run while OKButtonClick is working.
    Fortschritt->repaint();
}

void TKWPlanLoadDlg::OKButtonClick()
{
    const QString datenbank = GewaehlterKWPlan(LB);
    Schritte.clear();
    Fortschritt->show();
    zeige(QStringLiteral("Aktuelle Datenmengen schließen"));
    QStringList meldungen;
    bool fertig = false;
    // Qt stacks override cursors, so each set needs exactly one restore. The flag ensures this:
    // ende() restores before the reopening, the destructor only if that has not happened, and
    // neither does anything if the cursor was never set.
    struct Cursor {
        bool an = false;
        ~Cursor()
        {
            if (an)
                QApplication::restoreOverrideCursor();
        }
        void ende()
        {
            if (an)
                QApplication::restoreOverrideCursor();
            an = false;
        }
    } cursor;
    const QString fehler = MitGeschlossenemJahrgang(
        m_ctx,
        [&] {
            // Thrown inside the work, so the text arrives in fehler like other errors and the year
            // group is reopened first.
            if (datenbank.isEmpty())
                throw Exception(QStringLiteral("Bitte wählen Sie einen Listeneintrag aus"));
            QApplication::setOverrideCursor(Qt::WaitCursor);
            cursor.an = true;
            TKWPlanungsstand stand(m_ctx.jahrgangVerbindung, m_ctx.prefix);
            try {
                meldungen = stand.Laden(datenbank, [this](const QString& t) { zeige(t); });
            } catch (const EKWPlanLadeFehler& e) {
                // Keeps the messages gathered up to the failure for the report, then rethrows so
                // that the error text reaches fehler and fertig stays false.
                meldungen = e.Meldungen();
                throw;
            }
            fertig = true;
        },
        [&] {
            // Runs just before the reopening, after failed work too.
            cursor.ende();
            zeige(QStringLiteral("Öffnen der Datenmenge"));
        });
    TFehlerBericht* bericht = m_ctx.fehlerBericht ? m_ctx.fehlerBericht() : FehlerBericht();
    // A load can succeed and still leave messages: two messages give a report with two rows, and
    // the dialog is accepted all the same.
    if (bericht && !meldungen.isEmpty()) {
        bericht->NewBericht(QStringLiteral("Planungsstand laden"), {QStringLiteral("Problem-Datensatz")});
        for (const QString& m : meldungen)
            bericht->AddFehler({m});
        bericht->AktiviereBeiFehler(false);
    }
    Fortschritt->hide();
    if (!fehler.isEmpty())
        userMessages().ShowError(fehler);
    // Tests fertig and not fehler: if only the reopening failed, the error is shown but the state
    // is loaded and the dialog closes.
    if (fertig)
        accept();
}

} // namespace orvik
