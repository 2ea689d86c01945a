/*
 * Gives a running export or import its progress window and handles the windows around it.
 * InstalliereExportFenster registers a TExportFenster, which creates the progress form on request,
 * locks the other top-level windows, switches the pointer and shows errors. The form keeps count,
 * maximum, message and verb, and rebuilds its status line from them at each update. Pending events
 * are processed inside the calls, so the window is painted while the work occupies the GUI thread.
 */
#include "ui/kolvisexport/exportprogressform.h"

#include "platform/ui/errorbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace orvik {

// Without a parent widget: the other windows it disables would disable it too.
TExportProgressForm::TExportProgressForm(QWidget* owner, bool bExport)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FExport(bExport), FOwner(owner)
{
    setObjectName(QStringLiteral("ExportProgressForm"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    lblStatus = new QLabel(QStringLiteral("Vorbereiten..."), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setMinimumWidth(360);
    lblBitteWarten = new QLabel(QStringLiteral("Bitte warten ..."), this);
    lblBitteWarten->setObjectName(QStringLiteral("lblBitteWarten"));
    lblBitteWarten->setVisible(false);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->setValue(0);
    layout->addWidget(lblStatus);
    layout->addWidget(lblBitteWarten);
    layout->addWidget(ProgressBar);
    setExport(bExport);
}

void TExportProgressForm::setExport(bool bExport)
{
    FExport = bExport;
    setWindowTitle(bExport ? QStringLiteral("Daten werden exportiert...")
                           : QStringLiteral("Daten werden importiert..."));
    FActionStr = bExport ? QStringLiteral("Exportiere") : QStringLiteral("Importiere");
}

void TExportProgressForm::zeigeBalken(bool sichtbar)
{
    ProgressBar->setVisible(sichtbar);
    lblBitteWarten->setVisible(!sichtbar);
}

void TExportProgressForm::SetImportExportArt(TImportExportArt art)
{
    FImportExportArt = art;
    setExport(art == ieaExportNoProgress || art == ieaExportProgress);
    // the bar stays hidden for every kind: the count is in the status line
    zeigeBalken(false);
}

void TExportProgressForm::SetMax(int Value)
{
    FMax = Value;
    ProgressBar->setMaximum(Value);
    aktualisiere();
}

void TExportProgressForm::Progress(int Value, const QString& Msg)
{
    FCount = Value;
    FMsg = Msg;
    // QProgressBar ignores a value above its maximum, so the count is capped: with a maximum of
    // 100, a Value of 120 puts the bar at 100 while the status line still says 120.
    ProgressBar->setValue(std::min(FCount, ProgressBar->maximum()));
    aktualisiere();
    // Other pending events are delivered here too, so slots may run before Progress returns to its
    // caller.
    QCoreApplication::processEvents();
}

void TExportProgressForm::Progress2(int Value, const QString& Msg, const QString& Msg2)
{
    // "Meier" with "Foto" becomes "Meier [Foto]"; an empty Msg2 adds no brackets.
    Progress(Value, Msg2.isEmpty() ? Msg : QStringLiteral("%1 [%2]").arg(Msg, Msg2));
}

void TExportProgressForm::Zeigen()
{
    if (FOwner)
        move(FOwner->window()->geometry().center() - rect().center());
    else if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    show();
    QCoreApplication::processEvents();
}

QString TExportProgressForm::StatusText(const QString& actionStr, int count, int max, const QString& msg)
{
    // With "Exportiere", 3 and 10 this gives "Exportiere 3 / 10", and with the message "Meier" the
    // branch below gives "Exportiere 3 / 10 - Meier". While count and maximum are both 0, the
    // message stands alone. The message is inserted last, so a "%1" inside it is not taken for a
    // placeholder.
    if (msg.isEmpty())
        return actionStr + QStringLiteral(" %1 / %2").arg(count).arg(max);
    if (count != 0 || max != 0)
        return actionStr + QStringLiteral(" %1 / %2 - %3").arg(count).arg(max).arg(msg);
    return msg;
}

void TExportProgressForm::aktualisiere()
{
    lblStatus->setText(StatusText(FActionStr, FCount, FMax, FMsg));
    // Paints at once, because SetMax does not process events itself.
    lblStatus->repaint();
}

// A refused close event keeps the window open; it goes when the holder of the unique_ptr destroys
// it.
void TExportProgressForm::closeEvent(QCloseEvent* event) { event->ignore(); }

void TExportProgressForm::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject the dialog on Escape, which closeEvent alone does not prevent.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

namespace {

class TExportFenster : public IExportOberflaeche {
public:
    explicit TExportFenster(std::function<QWidget*()> parent) : m_parent(std::move(parent)) {}

    std::unique_ptr<IExportFortschritt> ErzeugeFortschritt(bool istExport) override
    {
        auto form = std::make_unique<TExportProgressForm>(m_parent ? m_parent() : nullptr, istExport);
        // The caller owns the form. This QPointer only lets FensterSperren leave it out and turns
        // null when the form is destroyed.
        m_form = form.get();
        return form;
    }
    void FensterSperren(bool gesperrt) override
    {
        // Unlocking enables just the windows that were locked here, so one that was already
        // disabled before stays disabled. Entries whose window was destroyed in the meantime are
        // null and skipped.
        if (!gesperrt) {
            for (const QPointer<QWidget>& w : std::as_const(m_gesperrt))
                if (w)
                    w->setEnabled(true);
            m_gesperrt.clear();
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_form && w->isEnabled() && !qobject_cast<TExportProgressForm*>(w)) {
                w->setEnabled(false);
                m_gesperrt << w;
            }
    }
    void MauszeigerVerbergen(bool verborgen) override
    {
        // Override cursors form a stack, so each hiding needs exactly one matching restore.
        if (verborgen)
            QApplication::setOverrideCursor(Qt::BlankCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    void StandardMauszeiger() override
    {
        // a busy pointer of the parse goes; the hidden one stays
        while (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor)
            QApplication::restoreOverrideCursor();
    }
    void Fehlermeldung(const QString& text) override { ShowErrorBox(m_parent ? m_parent() : nullptr, text); }

private:
    // A function rather than a widget, so the parent is determined anew for each progress window
    // and error box.
    std::function<QWidget*()> m_parent;
    QPointer<TExportProgressForm> m_form;
    QList<QPointer<QWidget>> m_gesperrt;
};

} // namespace

void InstalliereExportFenster(std::function<QWidget*()> parent)
{
    // Static because the registration gets only a raw pointer, so the object has to outlive this
    // call. A later call replaces it and registers the new one.
    static std::unique_ptr<TExportFenster> fenster;
    fenster = std::make_unique<TExportFenster>(std::move(parent));
    SetExportOberflaeche(fenster.get());
}

} // namespace orvik
