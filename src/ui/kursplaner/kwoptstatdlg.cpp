/*
 * Displays a running optimisation: the best result so far, how many distributions have been tried
 * and how long it has taken. The worker side touches no widget: it only raises an atomic counter
 * or posts the total through the event queue. Aktualisieren reads that counter and the state from
 * BesteStand and writes both into the labels.
 */
#include "ui/kursplaner/kwoptstatdlg.h"

#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTime>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace orvik {

namespace {

const QString keineVerteilung() { return QStringLiteral("noch keine Kursv. gef."); }

} // namespace

TKWOptStatDlg::TKWOptStatDlg(bool mitOptLeisten, QWidget* owner) : TKWGeneralOptStatDlg(owner)
{
    setWindowTitle(QStringLiteral("ausführliche Optimierung: Status"));
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Optimierung läuft ... (brechen Sie ggf. ab)"), this));
    form->addRow(new QLabel(QStringLiteral("bislang beste Lösung:"), this));
    FreieSchueler = WertLabel("FreieSchueler", keineVerteilung());
    Wertung = WertLabel("Wertung", keineVerteilung());
    form->addRow(QStringLiteral("Schüler, die umwählen müssen:"), FreieSchueler);
    form->addRow(QStringLiteral("Wertung:"), Wertung);
    Fortschritt = new QWidget(this);
    Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    auto* panel = new QFormLayout(Fortschritt);
    VersuchNr = WertLabel("VersuchNr", QString(), Fortschritt);
    AnzMoegl = WertLabel("AnzMoegl", QString(), Fortschritt);
    panel->addRow(QStringLiteral("Versuch Nr:"), VersuchNr);
    panel->addRow(QStringLiteral("von:"), AnzMoegl);
    Progress = new QProgressBar(Fortschritt);
    Progress->setObjectName(QStringLiteral("Progress"));
    // Placeholder range until AnzMoeglZeigen sets the real maximum and shows the bar.
    Progress->setRange(0, 1);
    Progress->setValue(0);
    Progress->setVisible(false);
    panel->addRow(Progress);
    form->addRow(Fortschritt);
    Fortschritt->setVisible(mitOptLeisten);
    // Relies on the base constructor having installed a QVBoxLayout; the form goes above the
    // base's content and the status bar below it.
    auto* l = static_cast<QVBoxLayout*>(layout());
    l->insertLayout(0, form);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    l->addWidget(StatusBar);
    FStartTime = QDateTime::currentDateTime();
    setMinimumWidth(360);
}

// Queued, so the worker returns at once and the widgets change in the dialog's own thread; a call
// still pending when the dialog is destroyed is dropped.
void TKWOptStatDlg::SetAnzMoegl(double anzM)
{
    QMetaObject::invokeMethod(this, [this, anzM] { AnzMoeglZeigen(anzM); }, Qt::QueuedConnection);
}

void TKWOptStatDlg::AnzMoeglZeigen(double anzM)
{
    constexpr double int64Max = static_cast<double>(std::numeric_limits<qint64>::max());
    // The limit is tested before rounding because llround has no defined result beyond 64 bits;
    // negative totals become 0.
    const qint64 n = anzM >= int64Max ? std::numeric_limits<qint64>::max() : std::llround(std::max(anzM, 0.0));
    AnzMoegl->setText(QString::number(n));
    constexpr int grenze = std::numeric_limits<int>::max();
    // The bar counts in int: a total of 3000000000 appears in full in the label, while the maximum
    // stops at 2147483647.
    Progress->setMaximum(anzM >= grenze ? grenze : static_cast<int>(n));
    Progress->setVisible(true);
    // Elapsed time counts from the moment the total is known, not from the opening of the window.
    FStartTime = QDateTime::currentDateTime();
    StatusBar->showMessage(QStringLiteral("--"));
}

void TKWOptStatDlg::Aktualisieren()
{
    const Beste b = BesteStand();
    if (b.da) {
        FreieSchueler->setText(QString::number(b.schueler));
        Wertung->setText(QString::number(b.wertung));
    }
    const qint64 z = zaehler.load();
    // Clamped as a 64-bit value before the cast, so a count above the int range cannot wrap.
    Progress->setValue(static_cast<int>(std::min<qint64>(z, Progress->maximum())));
    VersuchNr->setText(QString::number(z));
    const qint64 ms = std::max<qint64>(FStartTime.msecsTo(QDateTime::currentDateTime()), 0);
    // QTime covers one day, so the display starts again after 24 hours: 90061000 ms, or 25:01:01,
    // shows as 01:01:01.
    StatusBar->showMessage(QStringLiteral("verstrichene Zeit: ")
                           + QTime(0, 0).addMSecs(static_cast<int>(ms % 86400000)).toString(QStringLiteral("HH:mm:ss")));
}

} // namespace orvik
