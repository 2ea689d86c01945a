/*
 * Shows bundles of exams as a sorted table from which they can be placed automatically or dragged
 * to other windows. UpdatePP lets FillVerbundListe refill `verbundliste` through AddVerbund and
 * then writes the grid, so row i of the grid is entry i of the list. The flag m_gridAktiv tells
 * real rows from the placeholder shown for an empty list, and the status bar, drags and automatic
 * placement respect it. A drag hands its bundle over through the head window.
 */
#include "ui/exams/generalpplistedlg.h"

#include "exams/dm/ppdm.h"
#include "exams/pplan.h"
#include "exams/pppgr.h"
#include "exams/ppschueler.h"
#include "exams/ppverbund.h"
#include "exams/tagzeitraumtabelle.h"
#include "ui/exams/ppkopfdlg.h"
#include "ui/exams/ppsetzfortschritt.h"
#include "ui/exams/ppziehgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace orvik {

TGeneralPPListeDlg::TGeneralPPListeDlg(TPPKopfDlg* kopf, QWidget* parent) : TGeneralPPDlg(kopf, parent)
{
    auto* layout = new QVBoxLayout(this);
    m_kopfbereich = new QVBoxLayout;
    layout->addLayout(m_kopfbereich);
    auto* zeile = new QHBoxLayout;
    ListenSortierungComboBox = new QComboBox(this);
    ListenSortierungComboBox->setObjectName(QStringLiteral("ListenSortierungComboBox"));
    // The order of the items must match TListenSortierung, because the index is cast to the enum
    // and back: the default lsSchuelerName is 1 and selects "Schüler-Name".
    ListenSortierungComboBox->addItems({QStringLiteral("Schüler-Nummer"), QStringLiteral("Schüler-Name"),
                                        QStringLiteral("Prüfungsgruppe"), QStringLiteral("akt. Position"),
                                        QStringLiteral("Bewertung (aufsteig.)"), QStringLiteral("Bewertung (abfall.)")});
    MehrfachSelektionCheckBox = new QCheckBox(QStringLiteral("&mehrfach-Selektion"), this);
    AutomatischeSetzungButton = new QPushButton(QStringLiteral("automatische &Setzung"), this);
    AllesMarkierenButton = new QPushButton(QStringLiteral("&alles markieren"), this);
    zeile->addWidget(ListenSortierungComboBox);
    zeile->addWidget(MehrfachSelektionCheckBox);
    zeile->addWidget(AutomatischeSetzungButton);
    zeile->addWidget(AllesMarkierenButton);
    layout->addLayout(zeile);
    grid = new TPPZiehGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setColumnCount(6);
    grid->setHorizontalHeaderLabels({QStringLiteral("Schülernr."), QStringLiteral("Schülername"), QStringLiteral("PGR"),
                                     QStringLiteral("Verbund-Termin"), QStringLiteral("Raum"), QStringLiteral("Bewertung")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid, 1);
    InfoBar = new QStatusBar(this);
    // Ten panels: the first takes the number of entries, the other nine the texts of GetInfoStr in
    // their order.
    for (const char* p : {"Eintraege", "Schülenr.", "Name", "PGR", "Termin", "Raum", "Wertung", "Prüfer", "Proto", "FPL"}) {
        auto* l = new QLabel(InfoBar);
        l->setObjectName(QString::fromUtf8(p));
        InfoBar->addWidget(l);
        InfoPanels.append(l);
    }
    layout->addWidget(InfoBar);

    ListenSortierungComboBox->setCurrentIndex(int(ListenSortierung));
    // `activated` reports only choices of the user, so setting the index in code does not rebuild
    // the list. A new sort needs a full rebuild, since the stored keys belong to the old one.
    connect(ListenSortierungComboBox, &QComboBox::activated, this, [this](int i) {
        ListenSortierung = TListenSortierung(i);
        Ausfuehren([this] { UpdatePP(); });
    });
    connect(MehrfachSelektionCheckBox, &QCheckBox::toggled, this, [this](bool an) {
        grid->setSelectionMode(an ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        // With multiple selection no single row stands for the selection, so the panels are
        // emptied.
        an ? leereStatus() : zeigeStatus(grid->currentRow());
    });
    connect(AutomatischeSetzungButton, &QPushButton::clicked, this, &TGeneralPPListeDlg::AutomatischeSetzungButtonClick);
    connect(AllesMarkierenButton, &QPushButton::clicked, this, &TGeneralPPListeDlg::AllesMarkierenButtonClick);
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (m_gridAktiv && !MehrfachSelektionCheckBox->isChecked())
            zeigeStatus(row);
    });
    // Returns true only after the bundle and its first exam are stored in the head window, where
    // the drop target picks them up. Multiple selection and the placeholder row start no drag.
    grid->onPress = [this](int row, int, Qt::MouseButton) {
        TPPVerbund* v = VerbundInZeile(row);
        if (!v || MehrfachSelektionCheckBox->isChecked() || !m_gridAktiv || !Kopf())
            return false;
        Kopf()->draggingverbund = v;
        Kopf()->draggingpruefung = v->pruefung(1);
        return true;
    };
    // Only a list with acceptDragging set takes drops, and only from sources that AusPlanFenster
    // recognises.
    grid->acceptDrop = [this](QObject* source, const QPoint&) {
        return acceptDragging && TPPZiehGrid::AusPlanFenster(source);
    };
    grid->onDrop = [this](const QPoint&) {
        if (Kopf() && Kopf()->draggingverbund)
            Ausfuehren([this] { VerbundAbgelegt(Kopf()->draggingverbund); });
    };
    resize(640, 400);
}

void TGeneralPPListeDlg::setGridAktiv(bool v)
{
    m_gridAktiv = v;
    AllesMarkierenButton->setEnabled(v);
    AutomatischeSetzungButton->setEnabled(v);
    leereStatus();
}

void TGeneralPPListeDlg::leereStatus()
{
    for (QLabel* l : InfoPanels)
        l->clear();
}

// UpdatePP does not clear the list itself, so an override has to empty it before adding bundles,
// or the old entries would stay beside the new ones.
void TGeneralPPListeDlg::FillVerbundListe() { verbundliste.clear(); }

// The bundle needs a first exam with a pupil, as both are used unchecked; a missing group merely
// leaves its part of the key empty. Names or the group are appended to order bundles that share
// the leading part.
QString TGeneralPPListeDlg::SortSchluessel(const TPPVerbund* v) const
{
    const TPPSchueler* s = v->pruefung(1)->schueler;
    const QString gruppe = v->pgr() ? v->pgr()->kuerzel : QString();
    const QString name = s->nachname + s->vorname;
    switch (ListenSortierung) {
    case lsSchuelerNr: return s->schuelernr + gruppe;
    case lsSchuelerName: return name + gruppe;
    case lsPGR: return gruppe + s->nachname;
    case lsTZR:
        return v->IstGesetzt() ? TTagZeitRaumTabelle::StringCode(v->aktpos.t, v->aktpos.z, v->aktpos.r) + name : name;
    case lsBewertungAufsteigend:
    case lsBewertungAbfallend: {
        if (!v->IstGesetzt())
            return name + gruppe;
        const qint64 w = v->WertungAnAktPos();
        // The offset keeps the number from going negative for ratings between -1000000 and
        // 1000000, and subtracting reverses the order. A rating of 25 gives 1000025 ascending and
        // 999975 descending, each padded to eight characters.
        const qint64 k = ListenSortierung == lsBewertungAufsteigend ? w + 1000000 : 1000000 - w;
        return QString::asprintf("%8lld", static_cast<long long>(k)) + name + gruppe;
    }
    }
    return name;
}

void TGeneralPPListeDlg::AddVerbund(TPPVerbund* verbund)
{
    const QString key = SortSchluessel(verbund);
    const QString vergleich = key.toLower();
    // The binary search relies on the list being sorted already by the same lower-case,
    // locale-aware comparison. upper_bound puts a bundle behind those with an equal key, so equal
    // ones keep the order in which they were added.
    auto pos = std::upper_bound(verbundliste.begin(), verbundliste.end(), vergleich,
                                [](const QString& k, const QPair<QString, TPPVerbund*>& e) {
                                    return QString::localeAwareCompare(k, e.first.toLower()) < 0;
                                });
    verbundliste.insert(pos, {key, verbund});
}

// Gives null for row -1, for a row past the end and for the placeholder row, so callers can pass a
// grid row unchecked.
TPPVerbund* TGeneralPPListeDlg::VerbundInZeile(int row) const
{
    return m_gridAktiv && row >= 0 && row < verbundliste.size() ? verbundliste[row].second : nullptr;
}

void TGeneralPPListeDlg::UpdatePP()
{
    FillVerbundListe();
    const int n = int(verbundliste.size());
    if (n > 0) {
        // Switched on before the grid is filled, because VerbundInZeile finds nothing while the
        // flag is off.
        setGridAktiv(true);
        // Read before the row count changes, since shrinking the grid can move the current row.
        // Row 7 in a list that now has 5 entries becomes 4; -1 stays -1 and then no cell is
        // selected.
        const int aktuell = std::min(grid->currentRow(), n - 1);
        grid->setRowCount(n);
        for (int i = 0; i < n; ++i) {
            QString t[9];
            verbundliste[i].second->GetInfoStr(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]);
            for (int c = 0; c < 6; ++c)
                grid->setItem(i, c, new QTableWidgetItem(t[c]));
        }
        if (aktuell >= 0)
            grid->setCurrentCell(aktuell, grid->currentColumn() < 0 ? 0 : grid->currentColumn());
        zeigeStatus(0);
    } else {
        // Switched off first, so that the current-cell slot does not take the placeholder for a
        // bundle.
        setGridAktiv(false);
        grid->setRowCount(1);
        for (int c = 0; c < 6; ++c)
            grid->setItem(0, c, new QTableWidgetItem(c == 1 ? QStringLiteral("keine Einträge") : QString()));
    }
}

void TGeneralPPListeDlg::zeigeStatus(int row)
{
    TPPVerbund* v = VerbundInZeile(row);
    if (!v) {
        leereStatus();
        return;
    }
    QString t[9];
    v->GetInfoStr(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]);
    InfoPanels[0]->setText(QStringLiteral("Eintr.:") + QString::number(verbundliste.size()));
    for (int i = 0; i < 9; ++i)
        InfoPanels[i + 1]->setText(t[i]);
}

void TGeneralPPListeDlg::AllesMarkierenButtonClick()
{
    // Ticking the box switches the grid to extended selection, without which selectAll could not
    // mark more than one row.
    MehrfachSelektionCheckBox->setChecked(true);
    grid->selectAll();
}

void TGeneralPPListeDlg::AutomatischeSetzungButtonClick()
{
    TPPlan* plan = Plan();
    if (!plan || !m_gridAktiv)
        return;
    QList<int> zeilen;
    for (const QModelIndex& i : grid->selectionModel()->selectedRows())
        zeilen.append(i.row());
    // Without a selection the current row is placed instead.
    if (zeilen.isEmpty() && grid->currentRow() >= 0)
        zeilen.append(grid->currentRow());
    // selectedRows promises no order; sorting passes the bundles to the plan in the order shown.
    std::sort(zeilen.begin(), zeilen.end());
    QList<TPPVerbund*> liste;
    for (int r : zeilen)
        if (TPPVerbund* v = VerbundInZeile(r))
            liste.append(v);
    Ausfuehren([&] {
        // The progress object lives only inside this call, so it is gone before the windows are
        // refreshed, also when the placement throws.
        TPPSetzFortschritt fortschritt(this);
        plan->AutomatischesSetzen(liste, PPDM ? &PPDM->Fehlerliste() : nullptr, &fortschritt);
    });
    // Reached after a reported error too, because Ausfuehren catches it, so the windows show
    // whatever was placed until then.
    if (Kopf())
        Kopf()->UpdateAll();
}

} // namespace orvik
