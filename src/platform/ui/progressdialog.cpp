/*
 * A progress window with a text line, a bar and an optional cancel button at fixed positions. The
 * mode selects the title and the wording, and setPosition moves the bar, writes the text and
 * repaints. Mode and maximum should be set before the position, because the text is built from
 * their values at that call and is not renewed when they change.
 */
#include "platform/ui/progressdialog.h"

#include "platform/ui/modalresult.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace orvik {

TProgressDialog::TProgressDialog(QWidget* owner) : QDialog(owner)
{
    // no border icons
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Daten werden exportiert..."));
    lblProzent = new QLabel(QStringLiteral("%"), this);
    lblProzent->setObjectName(QStringLiteral("lblProzent"));
    lblProzent->setGeometry(12, 8, 336, 20);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(12, 34, 336, 20);
    // The label above the bar carries the progress text, so the bar shows none of its own.
    ProgressBar->setTextVisible(false);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    btnAbbrechen->setGeometry(137, 62, 86, 25);
    // Closes the dialog with mrAbort as its result, by which a caller can tell the cancel button.
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { done(mrAbort); });
    setFixedWidth(360);
    // Hides the button and also sets the fixed height, which the constructor does not set itself.
    setCanAbort(false);
}

QString TProgressDialog::ModeCaption(TProgressMode modus)
{
    switch (modus) {
    case pmNix:
        return {};
    case pmExport:
        return QStringLiteral("Daten werden exportiert...");
    case pmImport:
        return QStringLiteral("Daten werden importiert...");
    case pmZip:
        return QStringLiteral("Daten werden gepackt...");
    case pmUnzip:
        return QStringLiteral("Daten werden entpackt...");
    case pmExportFoto:
        return QStringLiteral("Fotos werden exportiert...");
    case pmMySQLDump:
        return QStringLiteral("MySQL-Dump wird erstellt...");
    case pmMySQLRestore:
        return QStringLiteral("MySQL-Dump wird eingelesen...");
    case pmFotoResize:
        return QStringLiteral("Fotos werden verkleinert...");
    case pmKurswahlenImport:
        return QStringLiteral("Kurswahlen werden verarbeitet...");
    case pmCSVImport:
        return QStringLiteral("CSV-Daten werden geprüft...");
    }
    return {};
}

QString TProgressDialog::ModeText(TProgressMode modus, int n, int m)
{
    // The percentage texts use n alone and print it as passed, so 42 gives "42% gepackt"; the
    // counting ones use both, so 3 and 10 give "3 von 10 Datensätzen geschrieben".
    switch (modus) {
    case pmNix:
        return {};
    case pmExport:
        return QStringLiteral("%1 von %2 Datensätzen geschrieben").arg(n).arg(m);
    case pmImport:
        return QStringLiteral("%1 von %2 Datensätzen gelesen").arg(n).arg(m);
    case pmZip:
        return QStringLiteral("%1% gepackt").arg(n);
    case pmUnzip:
        return QStringLiteral("%1% entpackt").arg(n);
    case pmExportFoto:
        return QStringLiteral("%1 von %2 Fotos exporiert").arg(n).arg(m);
    case pmMySQLDump:
        return QStringLiteral("%1% erstellt").arg(n);
    case pmMySQLRestore:
        return QStringLiteral("%1% eingelesen").arg(n);
    case pmFotoResize:
        return QStringLiteral("Verarbeite Foto %1 von %2").arg(n).arg(m);
    case pmKurswahlenImport:
        return QStringLiteral("%1 von %2 Kurswahlen verarbeitet").arg(n).arg(m);
    case pmCSVImport:
        return QStringLiteral("%1 der %2 Schüler geprüft").arg(n).arg(m);
    }
    // Reached only with a value that none of the cases names.
    return {};
}

void TProgressDialog::setModus(TProgressMode modus)
{
    // pmNix leaves the present title standing and makes setPosition leave the label alone.
    m_modus = modus;
    if (modus != pmNix)
        setWindowTitle(ModeCaption(modus));
}

int TProgressDialog::Min() const
{
    return ProgressBar->minimum();
}

void TProgressDialog::setMin(int min)
{
    ProgressBar->setMinimum(min);
}

int TProgressDialog::Max() const
{
    return ProgressBar->maximum();
}

void TProgressDialog::setMax(int max)
{
    ProgressBar->setMaximum(max);
}

int TProgressDialog::Position() const
{
    return ProgressBar->value();
}

void TProgressDialog::setPosition(int position)
{
    // QProgressBar ignores values outside its range, so an excessive position would leave the bar
    // where it was; with a range of 0 to 50, 60 is shown as 50. The inner max keeps the upper
    // bound from falling below the lower, which std::clamp requires.
    ProgressBar->setValue(std::clamp(position, Min(), std::max(Min(), Max())));
    if (m_modus != pmNix)
        lblProzent->setText(ModeText(m_modus, position, Max()));
    // Paints at once instead of waiting for the event loop, so progress appears even while a long
    // job keeps the thread busy.
    repaint();
}

void TProgressDialog::setCanAbort(bool canAbort)
{
    m_canAbort = canAbort;
    btnAbbrechen->setVisible(canAbort);
    // The dialog is 93 pixels high without the button and 119 with it.
    setFixedHeight(93 + (canAbort ? 26 : 0));
}

void TProgressDialog::showEvent(QShowEvent* event)
{
    // centred on the owner form
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area = owner ? owner->frameGeometry() : QRect();
    // Without an owner the rectangle is null, and the primary screen's available area takes its
    // place.
    if (area.isNull() && QGuiApplication::primaryScreen())
        area = QGuiApplication::primaryScreen()->availableGeometry();
    // In an area of 1920 x 1080 at the origin, a dialog of 360 x 93 moves to (959 - 179, 539 - 46)
    // = (780, 493).
    move(area.center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace orvik
