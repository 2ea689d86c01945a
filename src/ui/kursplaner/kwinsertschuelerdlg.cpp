/*
 * A two-page dialog that puts a pupil into a course. The first page moves the cursor of the shared
 * pupil table, and WeiterClick reads the record under that cursor to list the pupil's choices the
 * course can fulfil. OKClick then either assigns the course to the selected choice through
 * TKWSchreiber or has neueKurswahl write a new one to the choice table. PrepareForKurs has to set
 * the course before the second page is used; ShowForKurs does so and runs the dialog.
 */
#include "ui/kursplaner/kwinsertschuelerdlg.h"

#include "data/dm.h"
#include "domain/abitypes.h"
#include "domain/mapfieldsource.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/searchedit.h"
#include "platform/util/exception.h"
#include "plannerlink/kwschreiber.h"
#include "reports/functions.h"
#include "ui/kursplaner/kwoptdlgtexte.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// While the hook is empty, meldung opens a real message box; a function set through setMeldung
// receives the text instead.
TKWInsertSchuelerDlg::Meldung& meldungHookKwinsertschuelerdlg()
{
    static TKWInsertSchuelerDlg::Meldung m;
    return m;
}

// The crediting subjects of the half-years, empty when none has its own.
QString anrechnen(TKWKursWahl& w)
{
    // One entry per half-year, with the choice's own subject filling the gaps. For von 1, bis 4,
    // fach "A" and only PVFach[3] set to "B" the result is "A, A, B, A"; with no PVFach set it is
    // empty.
    QStringList faecher;
    bool eigene = false;
    for (int h = w.von; h <= w.bis; ++h) {
        // Half-years outside 1 to 4 are skipped before PVFach is indexed with them.
        if (h < 1 || h > 4)
            continue;
        const QString pv = w.PVFach[h];
        eigene = eigene || !pv.isEmpty();
        faecher << (pv.isEmpty() ? w.fach : pv);
    }
    return eigene ? faecher.join(QStringLiteral(", ")) : QString();
}

} // namespace

void TKWInsertSchuelerDlg::setMeldung(Meldung m) { meldungHookKwinsertschuelerdlg() = std::move(m); }

TKWInsertSchuelerDlg::TKWInsertSchuelerDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("KWInsertSchuelerDlg"));
    auto* haupt = new QVBoxLayout(this);
    Seiten = new QTabWidget(this);
    Seiten->setObjectName(QStringLiteral("Seiten"));
    // Neither keyboard focus nor mouse may switch pages, because only WeiterClick fills the second
    // page and swaps the buttons; the event filter takes care of the mouse.
    Seiten->tabBar()->setFocusPolicy(Qt::NoFocus);
    Seiten->tabBar()->installEventFilter(this);
    haupt->addWidget(Seiten, 1);

    auto* s1 = new QWidget;
    auto* l1 = new QVBoxLayout(s1);
    l1->addWidget(new QLabel(QStringLiteral("Bestimmen Sie den Schüler, dessen Wahl mit dem Kurs besetzt werden soll."), s1));
    SchuelerGrid = new TAbiDBGrid(s1);
    SchuelerGrid->setObjectName(QStringLiteral("SchuelerGrid"));
    SchuelerGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid, both search fields and the navigation buttons work on this one dataset, so they
    // all move the same cursor.
    SchuelerGrid->setDataset(dm.SchuelerTable(), {QStringLiteral("SchuelerNr"), QStringLiteral("Vorname"),
                                                  QStringLiteral("Nachname"), QStringLiteral("Geburtsdatum"),
                                                  QStringLiteral("Strasse"), QStringLiteral("PLZ"),
                                                  QStringLiteral("Wohnort"), QStringLiteral("Telefon")});
    // The index is the position in the field list above: 0 is SchuelerNr, 4 is Strasse.
    SchuelerGrid->changeFieldCaption(QStringLiteral("Schüler-Nr."), 0);
    SchuelerGrid->changeFieldCaption(QStringLiteral("Straße"), 4);
    l1->addWidget(SchuelerGrid, 1);
    auto* suche = new QHBoxLayout;
    auto* ziel = new DatasetLocateTarget(dm.SchuelerTable(), this);
    NrSuche = new TSearchEdit(s1);
    NrSuche->setObjectName(QStringLiteral("NrSuche"));
    NrSuche->setDataSet(ziel);
    NrSuche->setDataFields(QStringLiteral("SchuelerNr"));
    NameSuche = new TSearchEdit(s1);
    NameSuche->setObjectName(QStringLiteral("NameSuche"));
    NameSuche->setDataSet(ziel);
    NameSuche->setDataFields(QStringLiteral("Nachname"));
    auto* nrLabel = new QLabel(QStringLiteral("&Schüler-Nr.:"), s1);
    nrLabel->setBuddy(NrSuche);
    auto* nameLabel = new QLabel(QStringLiteral("&Nachname:"), s1);
    nameLabel->setBuddy(NameSuche);
    suche->addWidget(nrLabel);
    suche->addWidget(NrSuche);
    suche->addWidget(nameLabel);
    suche->addWidget(NameSuche);
    suche->addStretch();
    // The pointer is captured by value, since the actions run long after the constructor and its
    // local variables are gone.
    Dataset* ds = dm.SchuelerTable();
    const std::pair<const char*, std::function<void()>> navi[] = {
        {"|<", [ds] { ds->first(); }}, {"<", [ds] { ds->prior(); }}, {">", [ds] { ds->next(); }}, {">|", [ds] { ds->last(); }}};
    for (const auto& [text, aktion] : navi) {
        auto* b = new QToolButton(s1);
        b->setText(QString::fromLatin1(text));
        connect(b, &QToolButton::clicked, this, aktion);
        suche->addWidget(b);
    }
    l1->addLayout(suche);
    Seiten->addTab(s1, QStringLiteral("Schüler-Auswahl"));

    auto* s2 = new QWidget;
    auto* l2 = new QVBoxLayout(s2);
    l2->addWidget(new QLabel(QStringLiteral("Bestimmen Sie, welche Kurswahl mit dem Kurs erfüllt werden soll."), s2));
    SchuelerLabel = new QLabel(s2);
    SchuelerLabel->setObjectName(QStringLiteral("SchuelerLabel"));
    l2->addWidget(SchuelerLabel);
    WahlGrid = new QTableWidget(0, 4, s2);
    WahlGrid->setObjectName(QStringLiteral("WahlGrid"));
    WahlGrid->setHorizontalHeaderLabels({QStringLiteral("Dauer"), QStringLiteral("Typ"), QStringLiteral("Funktion"),
                                         QStringLiteral("anrechnen")});
    WahlGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    WahlGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    WahlGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    WahlGrid->verticalHeader()->hide();
    l2->addWidget(WahlGrid, 1);
    NeueWahl = new QCheckBox(QStringLiteral("neue Kurswahl"), s2);
    NeueWahl->setObjectName(QStringLiteral("NeueWahl"));
    l2->addWidget(NeueWahl);
    Seiten->addTab(s2, QStringLiteral("Kurswahl-Auswahl"));

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ZurueckButton = new QPushButton(QStringLiteral("<<< Zurück"), this);
    ZurueckButton->setObjectName(QStringLiteral("ZurueckButton"));
    WeiterButton = new QPushButton(QStringLiteral("Weiter >>>"), this);
    WeiterButton->setObjectName(QStringLiteral("WeiterButton"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    for (QPushButton* b : {ZurueckButton, WeiterButton, OKButton, CancelButton})
        knoepfe->addWidget(b);
    haupt->addLayout(knoepfe);
    ZurueckButton->hide();
    OKButton->hide();
    WeiterButton->setDefault(true);
    connect(WeiterButton, &QPushButton::clicked, this, [this] { WeiterClick(); });
    connect(ZurueckButton, &QPushButton::clicked, this, [this] { ZurueckClick(); });
    // An Exception from OKClick ends in the message and skips accept(), so the dialog stays open
    // for another try.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        try {
            OKClick();
        } catch (const Exception& e) {
            meldung(e.message());
        }
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    NameSuche->setFocus();
    resize(720, 460);
}

bool TKWInsertSchuelerDlg::eventFilter(QObject* o, QEvent* e)
{
    // only the buttons move between the pages
    if (o == Seiten->tabBar()
        && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease
            || e->type() == QEvent::MouseButtonDblClick || e->type() == QEvent::Wheel))
        return true;
    return QDialog::eventFilter(o, e);
}

void TKWInsertSchuelerDlg::meldung(const QString& text)
{
    if (meldungHookKwinsertschuelerdlg()) {
        meldungHookKwinsertschuelerdlg()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok, this);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

void TKWInsertSchuelerDlg::PrepareForKurs(TKWKurs* kurs)
{
    // Only the pointer is kept, so the course must outlive the use of the dialog; it must not be
    // null, as its kuerzel is read for the title.
    m_kurs = kurs;
    setWindowTitle(QStringLiteral("Schüler in Kurs ") + kurs->kuerzel + QStringLiteral(" aufnehmen"));
}

int TKWInsertSchuelerDlg::ShowForKurs(TKWKurs* kurs)
{
    PrepareForKurs(kurs);
    return exec();
}

void TKWInsertSchuelerDlg::WeiterClick()
{
    Seiten->setCurrentIndex(1);
    WeiterButton->hide();
    ZurueckButton->show();
    OKButton->show();
    WeiterButton->setDefault(false);
    OKButton->setDefault(true);
    const Dataset& s = *m_dm.SchuelerTable();
    const QString nr = s.value(QStringLiteral("SchuelerNr")).toString();
    SchuelerLabel->setText(QStringLiteral("%1: %2, geb. %3")
                               .arg(nr, s.value(QStringLiteral("Name")).toString(),
                                    s.value(QStringLiteral("Geburtsdatum")).toDate().toString(QStringLiteral("dd.MM.yyyy"))));
    // The list is rebuilt at each visit, because the user may have gone back and picked another
    // pupil.
    WahlGrid->setRowCount(0);
    // Without a plan, a course or a matching pupil in the plan, p is null, the list stays empty
    // and the page falls back to a new choice.
    TKWSchueler* p = m_dm.aktkw && m_kurs ? m_dm.aktkw->schuelerliste.FindSchueler(nr) : nullptr;
    if (p)
        for (TKWKursWahl* w : p->kurswahlen) {
            QString grund;
            // The reason text decides, not the return value: a choice is listed only if KursOK
            // leaves grund empty.
            w->KursOK(m_kurs, grund);
            if (!grund.isEmpty())
                continue;
            const int r = WahlGrid->rowCount();
            WahlGrid->insertRow(r);
            const QStringList z{QString::asprintf("%d-%d", w->von, w->bis), KursTypText(w->typ),
                                TFunctions::CodeText(TFunctions::WFTexte, int(w->funktion)),
                                anrechnen(*w)};
            for (int c = 0; c < z.size(); ++c)
                WahlGrid->setItem(r, c, new QTableWidgetItem(z[c]));
            // The first cell carries the pointer to the choice, which OKClick reads back. The plan
            // keeps ownership, so the rows are usable only as long as its choices exist.
            WahlGrid->item(r, 0)->setData(Qt::UserRole, QVariant::fromValue<void*>(w));
        }
    // With nothing to select, the grid disappears and "neue Kurswahl" is preset; otherwise the
    // first row is selected, so OK works at once.
    const bool keine = WahlGrid->rowCount() == 0;
    WahlGrid->setVisible(!keine);
    NeueWahl->setChecked(keine);
    if (!keine)
        WahlGrid->selectRow(0);
}

void TKWInsertSchuelerDlg::ZurueckClick()
{
    // The rows of the second page are left as they are, since WeiterClick clears them before
    // filling.
    Seiten->setCurrentIndex(0);
    WeiterButton->show();
    ZurueckButton->hide();
    OKButton->hide();
    OKButton->setDefault(false);
    WeiterButton->setDefault(true);
}

int TKWInsertSchuelerDlg::NeuerTyp(const TKWKurs& kurs, int vogo)
{
    // The order of the tests ranks the types when the filter holds several. Under VOGO2002 a
    // filter with ktGK and ktP3 gives 3, because ktGK is asked first; ktP3 alone gives 1 and none
    // of the three gives 2. Under other rules ktENiv gives 4, ktGNiv3 gives 5 and anything else 6.
    const KursTypenSet tf = kurs.TypFilter();
    if (vogo == VOGO2002)
        return tf.contains(ktLK) ? 0 : tf.contains(ktGK) ? 3 : tf.contains(ktP3) ? 1 : 2;
    return tf.contains(ktENiv) ? 4 : tf.contains(ktGNiv3) ? 5 : 6;
}

void TKWInsertSchuelerDlg::OKClick()
{
    Dataset& schueler = *m_dm.SchuelerTable();
    if (!NeueWahl->isChecked()) {
        // A hidden grid counts as no selection, which matters when the user unticks "neue
        // Kurswahl" although no choice was listed. Without a current row, item() returns null as
        // well, and both cases end in the exception below.
        const QTableWidgetItem* it = WahlGrid->isVisibleTo(this) ? WahlGrid->item(WahlGrid->currentRow(), 0) : nullptr;
        if (!it)
            throw Exception(QStringLiteral("Es wurde keine Kurswahl ausgewählt"));
        TKWSchreiber::SetDataKurs(m_dm, *static_cast<TKWKursWahl*>(it->data(Qt::UserRole).value<void*>()), m_kurs);
    } else {
        neueKurswahl();
    }
    // A pupil record still being edited is posted before the dialog closes.
    if (schueler.isEditing())
        schueler.post();
    accept();
}

void TKWInsertSchuelerDlg::neueKurswahl()
{
    Dataset& schueler = *m_dm.SchuelerTable();
    // Collects the two pupil fields from which the VOGO in force is determined; it later decides
    // the type number in NeuerTyp.
    QVariantMap zeile;
    zeile.insert(QStringLiteral("SchuelerNr"), schueler.value(QStringLiteral("SchuelerNr")));
    zeile.insert(QStringLiteral("VOGO"), schueler.value(QStringLiteral("VOGO")));
    const GeltendeVOGO vogo = GeltendeVOGOVonSchueler(TMapFieldSource(zeile, schueler.isActive()));
    Dataset& sld = *m_dm.SLDTable();
    // The transaction spans both steps, creating the choice and entering the course, and is
    // committed only after the second one.
    Transaction tx(m_dm.context().connectionJahrgangDB());
    sld.append();
    try {
        // The pupil number is filled in only if the appended record does not already carry one.
        if (sld.value(QStringLiteral("SchuelerNr")).toString().isEmpty())
            sld.setValue(QStringLiteral("SchuelerNr"), zeile.value(QStringLiteral("SchuelerNr")));
        sld.setValue(QStringLiteral("Elfer"), m_kurs->elfer);
        sld.setValue(QStringLiteral("Fach"), m_kurs->fach);
        sld.setValue(QStringLiteral("Kennz"), m_kurs->kennz);
        sld.setValue(QStringLiteral("Von"), m_kurs->anfang);
        sld.setValue(QStringLiteral("Bis"), m_kurs->ende);
        sld.setValue(QStringLiteral("Art"), int(m_kurs->art));
        sld.setValue(QStringLiteral("Typ"), NeuerTyp(*m_kurs, vogo));
        // The record is posted without its course first, so the choice already exists when the
        // course is entered in a separate edit.
        sld.post();
    } catch (...) {
        // The dataset must not stay in edit mode after a failure. The error is passed on, and an
        // Exception reaches the user through the handler of the OK button.
        if (sld.isEditing())
            sld.cancel();
        throw;
    }
    try {
        // From here on the choice has been posted, so a failure has to undo a whole record and not
        // just an open edit.
        sld.edit();
        sld.setValue(QStringLiteral("Kurs"), m_kurs->kuerzel);
        sld.post();
        tx.commit();
    } catch (const Exception& e) {
        // The open edit is cancelled first, then the posted record is removed from the dataset,
        // and last the transaction is rolled back. If the removal or the rollback fails, the inner
        // handler rolls back and reloads both table and plan.
        if (sld.isEditing())
            sld.cancel();
        try {
            sld.remove();
            tx.rollback();
        } catch (...) {
            // the planner follows the tables again only by a reload
            tx.rollback();
            sld.refresh();
            m_dm.RefreshKW();
        }
        // This error is reported here and not rethrown, unlike one from the first step.
        meldung(QStringLiteral("Kursanlage war nicht erfolgreich:\n\r") + e.message());
    }
}

} // namespace orvik
