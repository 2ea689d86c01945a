/*
 * Shows the figures of a running optimisation and passes a changed step width back to it. Init
 * supplies the worker and the two callbacks; until then the methods that need a callback return
 * early or skip it. Progress travels from infoProc through Erfassen into m_stand, and
 * Aktualisieren copies it from there to the labels. The width goes the other way: UebernehmenClick
 * parks it in m_neueSchrittw while the worker runs, and Erfassen or, at the end, WorkerBeendet
 * delivers it.
 */
#include "ui/kursplaner/kwvorstossoptstatdlg.h"

#include "platform/ui/errorbox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace orvik {

TKWVorstossOptStatDlg::TKWVorstossOptStatDlg(QWidget* owner) : TKWGeneralOptStatDlg(owner)
{
    setWindowTitle(QStringLiteral("Schnell-Optimierung"));
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Optimierung läuft ... (brechen Sie ggf. ab)"), this));
    form->addRow(new QLabel(QStringLiteral("bislang beste Lösung:"), this));
    FreieSchueler = WertLabel("FreieSchueler");
    Wertung = WertLabel("Wertung");
    NichtKomp = WertLabel("NichtKomp");
    aktSchuelerNr = WertLabel("aktSchuelerNr");
    AnzSchueler = WertLabel("AnzSchueler");
    SchuelerName = WertLabel("SchuelerName");
    form->addRow(QStringLiteral("Schüler, deren Wahl erfüllt werden konnte:"), FreieSchueler);
    form->addRow(QStringLiteral("Wertung:"), Wertung);
    SchrittwUD = new QSpinBox(this);
    SchrittwUD->setObjectName(QStringLiteral("SchrittwUD"));
    SchrittwUD->setRange(0, 50);
    SchrittwUD->setGroupSeparatorShown(false);
    // The line edit inside the spin box, which keeps owning it; UebernehmenClick reads the raw
    // text here, so an empty field can be told from a number.
    SchrittwEdit = SchrittwUD->findChild<QLineEdit*>();
    auto* uebernehmen = new QPushButton(QStringLiteral("Schrittw. &übernehmen"), this);
    uebernehmen->setObjectName(QStringLiteral("Uebernehmen"));
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(SchrittwUD);
    zeile->addWidget(uebernehmen);
    form->addRow(QStringLiteral("Schrittweite:"), zeile);
    form->addRow(QStringLiteral("Schüler, deren Wahl nicht mehr berücksichtigt wird:"), NichtKomp);
    form->addRow(QStringLiteral("Optimierung von Schüler Nr.:"), aktSchuelerNr);
    form->addRow(QStringLiteral("von:"), AnzSchueler);
    form->addRow(QStringLiteral("akt. Schüler:"), SchuelerName);
    Progress = new QProgressBar(this);
    form->addRow(Progress);
    // The cast is unchecked: the base class must have installed a QVBoxLayout. Index 0 puts the
    // form above whatever the base has already placed there.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, form);
    connect(uebernehmen, &QPushButton::clicked, this, [this] { UebernehmenClick(); });
}

void TKWVorstossOptStatDlg::Init(TWorker worker, TInfo info, TNeueSchrittw neueSchrittw, int anfSchrittw,
                                 const QString& titel)
{
    TKWGeneralOptStatDlg::Init(std::move(worker));
    infoProc = std::move(info);
    neueSchrittwProc = std::move(neueSchrittw);
    setWindowTitle(titel);
    SchrittwUD->setValue(anfSchrittw);
}

void TKWVorstossOptStatDlg::UebernehmenClick()
{
    if (!neueSchrittwProc)
        return;
    bool ok = false;
    const QString text = SchrittwEdit->text().trimmed();
    const int n = text.toInt(&ok);
    if (!ok) {
        letzterFehler = QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text);
        ShowErrorBox(this, letzterFehler);
        return;
    }
    // During a run the callback is not called from the click; the value waits under the lock. A
    // second click before the next Erfassen overwrites the first, so the last width wins.
    if (WorkerLaeuft()) {
        std::lock_guard<std::mutex> g(m_lock);
        m_neueSchrittw = n;
        return;
    }
    neueSchrittwProc(n);
}

void TKWVorstossOptStatDlg::Erfassen()
{
    // -1 means no width is waiting, which works because the spin box starts at 0. Resetting it
    // hands each width over once.
    if (m_neueSchrittw >= 0 && neueSchrittwProc) {
        neueSchrittwProc(m_neueSchrittw);
        m_neueSchrittw = -1;
    }
    if (!infoProc)
        return;
    Stand& s = m_stand;
    infoProc(s.akts, s.anzs, s.gess, s.wert, s.auslass, s.name);
    s.da = true;
}

void TKWVorstossOptStatDlg::WorkerBeendet()
{
    // a width the run had no poll left to take is still kept
    if (m_neueSchrittw >= 0 && neueSchrittwProc) {
        neueSchrittwProc(m_neueSchrittw);
        m_neueSchrittw = -1;
    }
    TKWGeneralOptStatDlg::WorkerBeendet();
}

void TKWVorstossOptStatDlg::Aktualisieren()
{
    // The copy keeps the lock short: the widgets are updated after it is released. Until Erfassen
    // has run once, da is false and the labels stay as they are.
    Stand s;
    {
        std::lock_guard<std::mutex> g(m_lock);
        s = m_stand;
    }
    if (!s.da)
        return;
    aktSchuelerNr->setText(QString::number(s.akts));
    AnzSchueler->setText(QString::number(s.anzs));
    // A maximum of 0 would turn the bar into Qt's busy indicator, hence at least 1. It is set
    // first because the clamp reads it: akts 130 with anzs 120 shows 120.
    Progress->setMaximum(std::max(s.anzs, 1));
    Progress->setValue(std::clamp(s.akts, 0, Progress->maximum()));
    NichtKomp->setText(QString::number(s.auslass));
    SchuelerName->setText(s.name);
    FreieSchueler->setText(QString::number(s.gess));
    Wertung->setText(QString::number(s.wert));
}

} // namespace orvik
