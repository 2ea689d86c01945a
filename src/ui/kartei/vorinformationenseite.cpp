/*
 * Presents the rows of BelFaecherTable as a fixed raster of panels, where panel i stands for row
 * i. A choice in a panel goes through FachSetzen() into the table, and the table's signals bring
 * the stored state back through PanelsFuellen(). The subject lists come from faecherFuellen(),
 * which empties the selections, so PanelsFuellen() has to follow it. Below the raster stand the
 * categories that need no entry, chosen once by school kind when the page is built.
 */
#include "ui/kartei/vorinformationenseite.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "ui/kartei/datensatznavigator.h"
#include "ui/kartei/ephasehilfen.h"
#include "ui/kartei/karteinotenkontext.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace orvik {

TVorInformationenSeite::TVorInformationenSeite(TKarteiNotenKontext& kontext, QWidget* parent)
    : TKarteiNotenSeite(kontext, parent)
{
    setObjectName(QStringLiteral("tsVorInformationen"));
    Dataset* bel = dm().dataset(QStringLiteral("BelFaecherTable"));
    auto* haupt = new QVBoxLayout(this);
    auto* gruppe = new QGroupBox(
        QStringLiteral("mindestens halbjährige Teilnahme an Kursen folgender Fächer in der Einführungsphase:"), this);
    auto* raster = new QGridLayout(gruppe);
    for (int i = 0; i < Spalten * Zeilen; ++i) {
        auto* rahmen = new QFrame(gruppe);
        rahmen->setFrameShape(QFrame::StyledPanel);
        auto* l = new QVBoxLayout(rahmen);
        auto* kat = new QLabel(rahmen);
        auto* fach = new QComboBox(rahmen);
        fach->setObjectName(QStringLiteral("Fach%1").arg(i));
        fach->setEditable(true);
        // Typed text must not become a list entry, as the lists mirror the subject table.
        fach->setInsertPolicy(QComboBox::NoInsert);
        l->addWidget(kat);
        l->addWidget(fach);
        // row by row from the left
        raster->addWidget(rahmen, i / Spalten, i % Spalten);
        Panels << Panel{rahmen, kat, fach};
        // The panel number and the box are captured by value, because both loop variables are gone
        // when the signal arrives.
        connect(fach, &QComboBox::activated, this, [this, i, fach] {
            // The item data holds the subject's short key. An item without data passes its shown
            // text in capitals instead.
            const QString k = fach->currentData().toString();
            aktion([&] { FachSetzen(i, k.isEmpty() ? fach->currentText().toUpper() : k); });
        });
    }
    haupt->addWidget(gruppe);
    Navigator = new TDatensatzNavigator(
        bel,
        {TDatensatzNavigator::Erster, TDatensatzNavigator::Voriger, TDatensatzNavigator::Naechster,
         TDatensatzNavigator::Letzter, TDatensatzNavigator::Einfuegen, TDatensatzNavigator::Loeschen,
         TDatensatzNavigator::Bearbeiten, TDatensatzNavigator::Speichern, TDatensatzNavigator::Abbrechen,
         TDatensatzNavigator::Aktualisieren},
        this);
    haupt->addWidget(Navigator);
    auto* kat = new QGroupBox(QStringLiteral("Neben Fremdsprachen müssen Fächer der folgenden Kategorien nicht erfaßt werden:"), this);
    auto* kl = new QGridLayout(kat);
    const QStringList namen = NichtZuErfassen(this->kontext().Schulart());
    // four columns, filled column by column
    const int proSpalte = int((namen.size() + 3) / 4);
    // Eight names give two per column, so index 5 lands in row 1 of column 2. Nine names give
    // three per column and fill only three columns.
    for (int i = 0; i < namen.size(); ++i)
        kl->addWidget(new QLabel(namen[i], kat), proSpalte ? i % proSpalte : 0, proSpalte ? i / proSpalte : 0);
    KategorienListe = new QLabel(namen.join(QLatin1Char('\n')), kat);
    KategorienListe->setObjectName(QStringLiteral("KategorienListe"));
    KategorienListe->hide();
    haupt->addWidget(kat);
    haupt->addStretch(1);
    // Row changes and resets are followed as well as field changes, because each of them can shift
    // which row a panel stands for.
    if (bel) {
        connect(bel, &Dataset::dataChange, this, [this](Field*) { PanelsFuellen(); });
        connect(bel, &Dataset::rowsInserted, this, [this] { PanelsFuellen(); });
        connect(bel, &Dataset::rowsRemoved, this, [this] { PanelsFuellen(); });
        connect(bel, &Dataset::resetDone, this, [this] { PanelsFuellen(); });
    }
    faecherFuellen();
    PanelsFuellen();
}

// Starts from seven categories common to all school kinds and adds one or two for the kinds
// listed, so saGymnasium yields eight names and saFGTechnik nine. Other kinds keep the seven.
QStringList TVorInformationenSeite::NichtZuErfassen(int schulart)
{
    std::vector<int> k = {fkDeutsch, fkPolitik, fkGeschichte, fkKathReligion, fkEvReligion, fkWerteNormen, fkMathematik};
    switch (schulart) {
    case saGymnasium:
    case saKGS_SZ: k.push_back(fkErdkunde); break;
    case saFGAgrar: k.insert(k.end(), {fkWirtschaftslehre, fkAgrartechnik}); break;
    case saFGHauswirtschaft: k.insert(k.end(), {fkWirtschaftslehre, fkErnaehrungslehre}); break;
    case saFGWirtschaft: k.insert(k.end(), {fkBetriebsVWL, fkRechnungswesen}); break;
    case saFGTechnik: k.insert(k.end(), {fkWirtschaftslehre, fkPhysik}); break;
    default: break;
    }
    // Sorting puts the added categories in their place by category number. The names therefore
    // follow the order of FachKategorienText, not the alphabet.
    std::sort(k.begin(), k.end());
    QStringList namen;
    for (int c : k)
        namen << abiText(FachKategorienText[std::size_t(c)]);
    return namen;
}

void TVorInformationenSeite::faecherFuellen()
{
    Dataset* f = dm().FaecherTable();
    for (const Panel& p : Panels) {
        // Clearing and refilling would otherwise send index changes from the box.
        const QSignalBlocker stumm(p.fach);
        p.fach->clear();
        // The blank entry must stay first: PanelsFuellen() falls back on index 0. It is added even
        // when the subject table is closed.
        p.fach->addItem(QString(), QString());
        if (!f || !f->isActive())
            continue;
        const int kz = f->fieldByName(QStringLiteral("Kuerzel")).index();
        const int name = f->fieldByName(QStringLiteral("Name")).index();
        for (int r = 0; r < f->recordCount(); ++r) {
            const QString k = f->valueAt(r, kz).toString();
            p.fach->addItem(k + QLatin1Char(' ') + f->valueAt(r, name).toString(), k);
        }
    }
}

void TVorInformationenSeite::PanelsFuellen()
{
    // A call that arrives while the panels are being filled returns at once, so the fill does not
    // nest.
    if (m_fuellt)
        return;
    m_fuellt = true;
    Dataset* bel = dm().dataset(QStringLiteral("BelFaecherTable"));
    // A missing or closed table counts as zero rows, which blanks all panels and leaves only the
    // first one enabled.
    const int n = bel && bel->isActive() ? bel->recordCount() : 0;
    for (int i = 0; i < Panels.size(); ++i) {
        const Panel& p = Panels[i];
        const bool zeile = i < n;
        const QString fach = zeile ? KarteiWertIn(*bel, i, QStringLiteral("Fach")).toString() : QString();
        p.kategorie->setText(zeile ? KarteiWertIn(*bel, i, QStringLiteral("KatText")).toString() : QString());
        const QSignalBlocker stumm(p.fach);
        // The search goes by the short key in the item data, not by the shown text. For a key that
        // is not in the list the index is set first and the raw key written afterwards, because
        // changing the index replaces the edit text.
        const int idx = p.fach->findData(fach);
        p.fach->setCurrentIndex(idx >= 0 ? idx : 0);
        if (idx < 0)
            p.fach->setEditText(fach);
        // one panel after the last row takes a new subject
        p.rahmen->setEnabled(i <= n);
    }
    m_fuellt = false;
}

// Writes one panel's subject and posts it at once. With three rows, panels 0 to 2 change an
// existing row and panel 3 appends a new one. Without an active table or a pupil nothing happens.
void TVorInformationenSeite::FachSetzen(int panel, const QString& fach)
{
    Dataset* bel = dm().dataset(QStringLiteral("BelFaecherTable"));
    if (!bel || !bel->isActive() || schueler().isEmpty())
        return;
    bel->checkBrowseMode();
    if (panel < bel->recordCount()) {
        // Record numbers count from 1 and panels from 0, so panel 2 is record 3.
        bel->setRecNo(panel + 1);
        bel->edit();
    } else {
        bel->append();
    }
    try {
        bel->setValue(QStringLiteral("Fach"), fach.toUpper());
        bel->post();
    } catch (...) {
        // A failed write drops the open row and puts the stored subjects back into the panels,
        // then passes the error on to the caller.
        bel->cancel();
        PanelsFuellen();
        throw;
    }
}

void TVorInformationenSeite::SchuelerGeaendert(const Field* field)
{
    // Only a change without a named field refills the panels; edits of single pupil fields do not
    // affect them.
    if (!field)
        PanelsFuellen();
}

void TVorInformationenSeite::SeiteAktiviert()
{
    // The page listens to no signal of the subject table, so the lists are rebuilt on each
    // activation to pick up changed subjects.
    faecherFuellen();
    PanelsFuellen();
}

} // namespace orvik
