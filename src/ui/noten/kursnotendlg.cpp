/*
 * Lets the user choose a class with a subject, a course or an exam group and then edit its grades
 * in a grid. BeginEditClick opens the query for the chosen mode and swaps the selection panel for
 * the grid; EndEditClick writes the changes and CancelButtonClick drops them, and both return
 * through zurAuswahl. While m_gridOpen is set the dialog refuses to close. Written changes set
 * m_hasChanged, which makes the dialog refresh the student data once when it closes, or in the
 * destructor if it never closed normally.
 */
#include "ui/noten/kursnotendlg.h"

#include "data/dm.h"
#include "data/kursnotenschreiber.h"
#include "domain/abitypes.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "platform/util/exception.h"
#include "ui/ephase/schuelerimfilter.h"
#include "ui/kartei/karteifehler.h"
#include "ui/ephase/wartetext.h"
#include "ui/kartei/farbdelegate.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvik {

const char* const TKursNotenDlg::AbbruchFrage =
    "Die Änderungen in den Kursnoten gehen verloren.\n\rBearbeiten wirklich abbrechen?";
const char* const TKursNotenDlg::NochOffenMeldung = "Sie sollten die Bearbeitung zunächst beenden";
const char* const TKursNotenDlg::UeberpruefungMeldung =
    "Sie haben Schüler-Daten verändert, die eine erneute Überprüfung nötig machen könnten.\n\r"
    "Deshalb sollten Sie am Ende Ihrer Bearbeitung eine Überprüfung aller nicht-überprüften Schüler durchführen";

namespace {

// The grid columns as the grid binds them: "mdl?" shows and edits the code
// of the oral exam through its short texts.
QStringList gridFelder(TKursNotenModus modus)
{
    // Class mode has its own short list; course and exam group modes share the full one below.
    if (modus == knKlasse)
        return {"SchuelerNr", "Name", "Leistung1", "Leistung2"};
    QStringList f = TKursNotenAbfrage::Spalten();
    // Swapped in place, so positions stay those of Spalten(). That list has to contain
    // MPAKurzText, since the found position is used directly as an index.
    f[f.indexOf(QStringLiteral("MPAKurzText"))] = QStringLiteral("mdlPruefungsArt");
    return f;
}

// Entry n is the caption of column n in gridFelder(knKurs), so both lists have to change together.
const char* const kTitel[] = {"Schüler-Nr.", "Name",    "Art",      "Kurs", "PGR",  "Sem.1",   "Sem.2", "Sem.3",
                              "Sem.4",       "Klausur", "mdl?",     "mdl.Note", "SP", "Attest?", "Valenz"};

// A grid that refuses to edit a locked cell.
class TKursNotenGrid : public TAbiDBGrid {
public:
    using TAbiDBGrid::TAbiDBGrid;
    // Decides whether a cell may be edited; while it is empty, no cell is locked.
    std::function<bool(int row, int column)> darf;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        // The view starts editing through this method whether by key, double click or call, so one
        // check here covers them all.
        if (index.isValid() && darf && !darf(index.row(), index.column()))
            return false;
        return TAbiDBGrid::edit(index, trigger, event);
    }
};

// The buttons keep the bare dataset pointer, so the dataset has to outlive the returned widget.
QWidget* navigator(Dataset* d, QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    struct Knopf {
        const char* text;
        const char* hinweis;
        std::function<void()> f;
    };
    const Knopf knoepfe[] = {{"|<", "Erster Datensatz", [d] { d->first(); }},
                             {"<", "Vorheriger Datensatz", [d] { d->prior(); }},
                             {">", "Nächster Datensatz", [d] { d->next(); }},
                             {">|", "Letzter Datensatz", [d] { d->last(); }},
                             {"↻", "Daten aktualisieren", [d] { d->refresh(); }}};
    for (const Knopf& k : knoepfe) {
        auto* b = new QToolButton(w);
        b->setText(QString::fromUtf8(k.text));
        b->setToolTip(QString::fromUtf8(k.hinweis));
        QObject::connect(b, &QToolButton::clicked, w, k.f);
        l->addWidget(b);
    }
    l->addStretch(1);
    return w;
}

} // namespace

TKursNotenDlg::TKursNotenDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("KursNotenDlg"));
    setWindowTitle(QStringLiteral("Kursnoten-Erfassung"));
    // The class puts its questions, messages and errors through these three functions instead of
    // calling the boxes directly. Only a Yes makes frage return true.
    frage = [this](const QString& t) {
        return MessageDlgDefaultButton(t, mtConfirmation, QMessageBox::Yes | QMessageBox::No, 2, 0, this) == mrYes;
    };
    meldung = [this](const QString& t) { MessageDlgDefaultButton(t, mtInformation, QMessageBox::Ok, 0, 0, this); };
    fehler = [this](const QString& t) { ShowErrorBox(this, t); };

    auto* layout = new QVBoxLayout(this);
    GruppenSelektionPanel = baueAuswahl();
    layout->addWidget(GruppenSelektionPanel);
    Ueberschrift = new QLabel(this);
    QFont fett = Ueberschrift->font();
    fett.setBold(true);
    Ueberschrift->setFont(fett);
    Ueberschrift->hide();
    layout->addWidget(Ueberschrift);
    baueGrid();
    layout->addWidget(Grid, 1);
    auto* knoepfe = new QHBoxLayout;
    BeginEdit = new QPushButton(QStringLiteral("Editieren &beginnen"), this);
    EndEdit = new QPushButton(QStringLiteral("Editieren &abschließen"), this);
    CancelButton = new QPushButton(QStringLiteral("Abbruch"), this);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    BeginEdit->setDefault(true);
    EndEdit->setEnabled(false);
    CancelButton->setEnabled(false);
    for (QPushButton* b : {BeginEdit, EndEdit, CancelButton, OKButton}) {
        // An auto-default button becomes the default when it gets the focus. Switching this off
        // leaves the choice to the setDefault calls made when the dialog changes between selection
        // and grid.
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    BeginEdit->setAutoDefault(true);
    layout->addLayout(knoepfe);
    connect(BeginEdit, &QPushButton::clicked, this, &TKursNotenDlg::BeginEditClick);
    connect(EndEdit, &QPushButton::clicked, this, [this] { EndEditClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &TKursNotenDlg::CancelButtonClick);
    // accept() ends in done(), so OK passes the same checks as the other ways of closing.
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 600);
}

TKursNotenDlg::~TKursNotenDlg()
{
    // the captions of the module's shared fields
    for (auto it = m_titel.cbegin(); it != m_titel.cend(); ++it)
        if (it.key())
            it.key()->setDisplayLabel(it.value());
    // Covers a dialog destroyed without done() having completed. Only the data is refreshed here;
    // the message and the follow-up check are left out.
    if (m_hasChanged && !m_fertig)
        m_dm.context().AktualisiereSchuelerData();
}

// Builds the three ways to choose a group and couples them to the shared tables. The search fields
// move the current record of a table, and BeginEditClick later reads its choice from that record.
QWidget* TKursNotenDlg::baueAuswahl()
{
    auto* panel = new QWidget(this);
    auto* g = new QGridLayout(panel);
    Klassenverband = new QRadioButton(QStringLiteral("Unterricht im Klassenverband:"), panel);
    Klassenverband->setChecked(true);
    Klasse = new QLineEdit(panel);
    Klasse->setPlaceholderText(QStringLiteral("Klasse"));
    Fach = new QLineEdit(panel);
    Fach->setPlaceholderText(QStringLiteral("Fach"));
    DBText1 = new QLabel(panel);
    g->addWidget(Klassenverband, 0, 0);
    g->addWidget(Klasse, 0, 1);
    g->addWidget(Fach, 0, 2);
    g->addWidget(DBText1, 0, 3);

    KursRadioButton = new QRadioButton(QStringLiteral("Kurs:"), panel);
    KursSuche = new QLineEdit(panel);
    KursGrid = new TAbiDBGrid(panel);
    KursGrid->setDataset(m_dm.KurseTable(), {"Kuerzel", "Pruefungsgruppe", "Lehrer", "LehrerName"});
    titel(KursGrid, QStringLiteral("Lehrkraft (Name)"), 3);
    DBNavigator1 = navigator(m_dm.KurseTable(), panel);
    g->addWidget(KursRadioButton, 1, 0);
    g->addWidget(KursSuche, 1, 1);
    g->addWidget(DBNavigator1, 1, 2, 1, 2);
    g->addWidget(KursGrid, 2, 0, 1, 4);

    PruefungsGruppeRadioButton = new QRadioButton(QStringLiteral("Prüfungsgruppe:"), panel);
    PGRSuche = new QLineEdit(panel);
    PGRGrid = new TAbiDBGrid(panel);
    Dataset* pgr = m_dm.dataset(QStringLiteral("PGRTable"));
    PGRGrid->setDataset(pgr, {"Kuerzel", "Pruefer", "PrueferName", "Protokollant", "FPL"});
    titel(PGRGrid, QStringLiteral("Kürzel"), 0);
    titel(PGRGrid, QStringLiteral("Prüfer"), 1);
    titel(PGRGrid, QStringLiteral("Prüfer (Name)"), 2);
    titel(PGRGrid, QStringLiteral("Proto."), 3);
    DBNavigator2 = navigator(pgr, panel);
    g->addWidget(PruefungsGruppeRadioButton, 3, 0);
    g->addWidget(PGRSuche, 3, 1);
    g->addWidget(DBNavigator2, 3, 2, 1, 2);
    g->addWidget(PGRGrid, 4, 0, 1, 4);
    // These two grids only pick a record of a shared table, so every column is locked and whole
    // rows are selected.
    for (TAbiDBGrid* grid : {KursGrid, PGRGrid}) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            grid->setColumnReadOnly(c, true);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    for (QWidget* w : {static_cast<QWidget*>(Klasse), static_cast<QWidget*>(Fach), static_cast<QWidget*>(KursSuche),
                       static_cast<QWidget*>(KursGrid), static_cast<QWidget*>(PGRSuche), static_cast<QWidget*>(PGRGrid)})
        w->installEventFilter(this);
    // entering a control of a group chooses the group
    auto waehle = [](QRadioButton* b) { return [b] { b->setChecked(true); }; };
    // The focus filter alone is not enough: a control that already has the focus sends no new
    // FocusIn. textEdited reacts to typing but not to setText, so text set by code does not change
    // the choice.
    connect(Klasse, &QLineEdit::textEdited, this, waehle(Klassenverband));
    connect(Fach, &QLineEdit::textEdited, this, waehle(Klassenverband));
    connect(KursSuche, &QLineEdit::textEdited, this, waehle(KursRadioButton));
    connect(PGRSuche, &QLineEdit::textEdited, this, waehle(PruefungsGruppeRadioButton));
    connect(KursGrid, &QAbstractItemView::pressed, this, waehle(KursRadioButton));
    connect(PGRGrid, &QAbstractItemView::pressed, this, waehle(PruefungsGruppeRadioButton));

    Dataset* faecher = m_dm.FaecherTable();
    // Shows the name of the current subject record, or nothing while the table is closed or empty.
    auto fachName = [this, faecher] {
        DBText1->setText(faecher->isActive() && !faecher->isEmpty() ? faecher->value(QStringLiteral("Name")).toString()
                                                                    : QString());
    };
    connect(faecher, &Dataset::dataChange, this, fachName);
    // Fills the label for the record that is already current, as no change signal has to come
    // first.
    fachName();
    // Typing "ma" looks for a short name that begins so, in either case. The grade query later
    // uses the subject of the record reached, not the text typed here.
    connect(Fach, &QLineEdit::textChanged, this, [faecher](const QString& t) {
        if (!t.isEmpty())
            faecher->locate(QStringLiteral("Kuerzel"), t, loPartialKey | loCaseInsensitive);
    });
    connect(KursSuche, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.isEmpty())
            m_dm.KurseTable()->locate(QStringLiteral("Kuerzel"), t, loPartialKey | loCaseInsensitive);
    });
    // Unlike the two searches above, this one respects upper and lower case.
    connect(PGRSuche, &QLineEdit::textChanged, this, [pgr](const QString& t) {
        if (!t.isEmpty())
            pgr->locate(QStringLiteral("Kuerzel"), t, loPartialKey);
    });
    // Only a signal without a field is followed up; a change to a single field does not move the
    // other table.
    connect(m_dm.KurseTable(), &Dataset::dataChange, this, [this](Field* f) {
        if (!f)
            kursGeaendert();
    });
    connect(pgr, &Dataset::dataChange, this, [this](Field* f) {
        if (!f)
            pgrGeaendert();
    });
    return panel;
}

void TKursNotenDlg::titel(TAbiDBGrid* grid, const QString& text, int spalte)
{
    // Remembers the caption only the first time a field is seen, so a second call cannot store an
    // already changed one. An empty text stands for a caption that was just the field's name. The
    // destructor puts the stored captions back.
    if (Field* f = grid->datasetModel()->fieldAt(spalte); f && !m_titel.contains(f))
        m_titel.insert(f, f->displayLabel() == f->name() ? QString() : f->displayLabel());
    grid->changeFieldCaption(text, spalte);
}

bool TKursNotenDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == Klasse || watched == Fach)
            Klassenverband->setChecked(true);
        else if (watched == KursSuche || watched == KursGrid)
            KursRadioButton->setChecked(true);
        else if (watched == PGRSuche || watched == PGRGrid)
            PruefungsGruppeRadioButton->setChecked(true);
    }
    return QDialog::eventFilter(watched, event);
}

// Moves the exam group table to the group of the current course. Only the grid with the focus
// leads: the move makes the other table send its own signal, but pgrGeaendert then returns at
// once, so the two do not chase each other.
void TKursNotenDlg::kursGeaendert()
{
    if (!KursGrid->hasFocus() || m_dm.KurseTable()->isEmpty())
        return;
    Dataset* pgr = m_dm.dataset(QStringLiteral("PGRTable"));
    const QString gruppe = m_dm.KurseTable()->value(QStringLiteral("Pruefungsgruppe")).toString();
    // A course without a group leaves the other table where it is, and a matching group is not
    // searched again.
    if (!gruppe.isEmpty() && (pgr->isEmpty() || pgr->value(QStringLiteral("Kuerzel")).toString() != gruppe))
        pgr->locate(QStringLiteral("Kuerzel"), gruppe);
}

void TKursNotenDlg::pgrGeaendert()
{
    Dataset* pgr = m_dm.dataset(QStringLiteral("PGRTable"));
    if (!PGRGrid->hasFocus() || pgr->isEmpty())
        return;
    const QString gruppe = pgr->value(QStringLiteral("Kuerzel")).toString();
    SqlDataset* kurse = m_dm.KurseTable();
    // Searches only if the current course belongs to another group, so a course of this group that
    // is already selected stays selected.
    if (kurse->isEmpty() || kurse->value(QStringLiteral("Pruefungsgruppe")).toString() != gruppe)
        kurse->locate(QStringLiteral("Pruefungsgruppe"), gruppe);
}

void TKursNotenDlg::baueGrid()
{
    auto* grid = new TKursNotenGrid(this);
    grid->darf = [this](int row, int column) { return DarfEditieren(row, column); };
    Grid = grid;
    auto* mpa = new QComboBox(this);
    mpa->setObjectName(QStringLiteral("MPAKurzTable"));
    mpa->hide();
    // Text and code share the index i, so the order of the short texts determines the codes
    // offered for editing.
    for (int i = 0; i < mdlPruefungsArtenCount; ++i)
        mpa->addItem(abiText(mdlPruefungsArtenKurzText[std::size_t(i)]), i);
    Grid->addControlType(QStringLiteral("mdlPruefungsArt"), QStringLiteral("CustomEdit"), mpa);
    Grid->setAllowFieldHiding(true);
    // Locked cells get the button colour. The colour comes from the same DarfEditieren that blocks
    // editing, so what looks locked is locked.
    auto* farben = new TFarbDelegate(Grid, [this](int row, int column) {
        TZellFarbe z;
        if (m_gridOpen && !DarfEditieren(row, column))
            z.hintergrund = palette().color(QPalette::Button);
        return z;
    });
    // The position is taken from the course list because the class list has no such column.
    farben->setKontrollkaestchen({int(gridFelder(knKurs).indexOf(QStringLiteral("SportAttest")))});
    Grid->hide();
}

bool TKursNotenDlg::DarfEditieren(int row, int column) const
{
    // Called during painting as well as editing, so a closed query or a row outside it has to give
    // a plain no.
    if (!m_abfrage || !m_abfrage->isActive() || row < 0 || row >= m_abfrage->recordCount())
        return false;
    // The mode comes from the open query, not from the radio buttons.
    const QStringList felder = gridFelder(m_abfrage->Modus());
    if (column < 0 || column >= felder.size())
        return false;
    QString feld = felder[column];
    // Reverses the swap made in gridFelder, as the query knows its rule under the name
    // MPAKurzText.
    if (feld == QLatin1String("mdlPruefungsArt"))
        feld = QStringLiteral("MPAKurzText");
    bool darf = false;
    // The rule depends on the record, so it is evaluated with the asked row as the current one.
    // The answer comes back through the captured variable.
    m_abfrage->withRow(row, [&] { darf = m_abfrage->DarfEditieren(feld); });
    return darf;
}

// Which columns a mode shows; what a mode does not name is shown as in a
// fresh dialog, so no column stays hidden from an earlier mode.
void TKursNotenDlg::spalten(TKursNotenModus modus, bool elfer)
{
    const QStringList felder = gridFelder(modus);
    const QStringList alle = gridFelder(knKurs);
    // Takes a position in the full list and finds the same field in the list of the mode. Fields
    // the mode does not have are passed over, which lets the loop below run over the full list in
    // every mode.
    auto verstecke = [&](int spalte, bool versteckt) {
        const int c = felder.indexOf(alle[spalte]);
        if (c >= 0)
            Grid->setColumnHidden(c, versteckt);
    };
    for (int c = 0; c < 15; ++c) {
        bool versteckt = false;
        // A course with elfer set hides 3, 4 and 7 to 13, leaving number, name, kind, Sem.1, Sem.2
        // and valence. Without it, PGR, Sem.3 and Sem.4 are visible too. Exam group mode hides
        // only PGR, class mode nothing.
        if (modus == knKurs)
            versteckt = c == 3 || (c == 4 && elfer) || (c >= 9 && c <= 13) || ((c == 7 || c == 8) && elfer);
        else if (modus == knPGR)
            versteckt = c == 4;
        verstecke(c, versteckt);
    }
    // Captions are looked up by field name through the full list, so each field of the class list
    // has to occur there as well.
    for (int c = 0; c < felder.size(); ++c)
        Grid->changeFieldCaption(QString::fromUtf8(kTitel[alle.indexOf(felder[c])]), c);
}

void TKursNotenDlg::BeginEditClick()
{
    TKursNotenModus modus = knKlasse;
    if (KursRadioButton->isChecked())
        modus = knKurs;
    else if (PruefungsGruppeRadioButton->isChecked())
        modus = knPGR;
    // One query per mode, created at first use and kept for later rounds. The reference makes the
    // assignment below land in the container.
    auto& q = m_abfragen[modus];
    if (!q) {
        q = std::make_unique<TKursNotenAbfrage>(m_dm.context().connectionJahrgangDB(), modus,
                                                m_dm.context().istJahrgang2019Ab2018());
        // Set only when the query is created, so later rounds keep the same filter.
        q->inFilter = SchuelerImFilter(m_dm.context());
    }
    bool elfer = false;
    QString ueberschrift;
    // A query left open by an earlier round is closed before its restriction changes.
    q->close();
    if (modus == knKlasse) {
        Dataset* f = m_dm.FaecherTable();
        const QString fach = f->isEmpty() ? QString() : f->value(QStringLiteral("Kuerzel")).toString();
        // The class is taken as typed, but the subject comes from the current record. An empty
        // table gives an empty subject.
        q->Eingrenzen(Klasse->text(), fach);
        ueberschrift = QStringLiteral("Klasse: ") + Klasse->text() + QStringLiteral(" Fach: ") + DBText1->text();
    } else if (modus == knKurs) {
        SqlDataset* k = m_dm.KurseTable();
        const QString kurs = k->isEmpty() ? QString() : k->value(QStringLiteral("Kuerzel")).toString();
        elfer = !k->isEmpty() && k->value(QStringLiteral("Elfer")).toBool();
        q->Platzhalter = k->isEmpty() ? QString() : k->value(QStringLiteral("Fach")).toString();
        q->Eingrenzen(kurs);
        ueberschrift = QStringLiteral("Kurs: ") + kurs;
    } else {
        Dataset* p = m_dm.dataset(QStringLiteral("PGRTable"));
        const QString gruppe = p->isEmpty() ? QString() : p->value(QStringLiteral("Kuerzel")).toString();
        q->Platzhalter = p->isEmpty() ? QString() : p->value(QStringLiteral("Fach")).toString();
        q->Eingrenzen(gruppe);
        ueberschrift = QStringLiteral("Prüfungsgruppe: ") + gruppe;
    }
    {
        // The block ends the waiting text as soon as open() returns or throws.
        TWarteText warten(nullptr);
        q->open();
    }
    // The state changes only after open() has succeeded. If it throws, m_gridOpen stays false and
    // the selection panel stays visible. The pointer does not own the query; m_abfragen does.
    m_abfrage = q.get();
    // Remembered so that zurAuswahl can return the focus to the group that was used.
    m_merkChecked = modus;
    m_gridOpen = true;
    Grid->setDataset(m_abfrage, gridFelder(modus));
    spalten(modus, elfer);
    Ueberschrift->setText(ueberschrift);
    Ueberschrift->show();
    GruppenSelektionPanel->hide();
    Grid->show();
    EndEdit->setEnabled(true);
    CancelButton->setEnabled(true);
    BeginEdit->setEnabled(false);
    OKButton->setEnabled(false);
    EndEdit->setDefault(true);
    Grid->setFocus();
}

void TKursNotenDlg::zurAuswahl()
{
    // Cleared before the query closes, so the grid no longer colours locked cells and the dialog
    // may be closed again. The query object itself is kept for the next round.
    m_gridOpen = false;
    if (m_abfrage)
        m_abfrage->close();
    Grid->hide();
    Ueberschrift->hide();
    GruppenSelektionPanel->show();
    EndEdit->setEnabled(false);
    CancelButton->setEnabled(false);
    BeginEdit->setEnabled(true);
    OKButton->setEnabled(true);
    BeginEdit->setDefault(true);
    // The focus also selects the matching radio button again through eventFilter.
    QWidget* fokus = m_merkChecked == knKlasse ? static_cast<QWidget*>(Klasse)
                                              : m_merkChecked == knKurs ? KursSuche : PGRSuche;
    fokus->setFocus();
}

// Returns true only when everything was written and the selection is back. With no grid open it
// does nothing and returns false.
bool TKursNotenDlg::EndEditClick()
{
    if (!m_gridOpen || !m_abfrage)
        return false;
    try {
        // Only a result above 0 sets the flag. A later round without changes does not clear it, so
        // the refresh on closing still takes place.
        if (TKursNotenSchreiber(m_dm).Schreiben(*m_abfrage) > 0)
            m_hasChanged = true;
    } catch (const std::exception& e) {
        // After a failure the grid stays open with its query, so the user can correct the entries
        // and try again or cancel.
        Grid->viewport()->update();
        fehler(KarteiFehlerText(e));
        return false;
    }
    zurAuswahl();
    return true;
}

void TKursNotenDlg::CancelButtonClick()
{
    if (!m_gridOpen)
        return;
    // asked only when there is something to lose
    bool geaendert = m_abfrage && m_abfrage->isEditing() && m_abfrage->isModified();
    for (int r = 0; m_abfrage && !geaendert && r < m_abfrage->recordCount(); ++r)
        m_abfrage->withRow(r, [&] { geaendert = m_abfrage->Geaendert(); });
    if (geaendert && !frage(QString::fromUtf8(AbbruchFrage)))
        return;
    // Drops the unfinished row before zurAuswahl closes the query.
    if (m_abfrage && m_abfrage->isEditing())
        m_abfrage->cancel();
    zurAuswahl();
}

// Tells the user why closing is refused, so call it only when something really asks to close.
bool TKursNotenDlg::darfSchliessen()
{
    if (!m_gridOpen)
        return true;
    meldung(QString::fromUtf8(NochOffenMeldung));
    return false;
}

void TKursNotenDlg::nachAenderungen()
{
    if (m_fertig)
        return;
    // Set before the work, because the message box runs its own event loop and the method could be
    // entered again. It also keeps the destructor from refreshing a second time.
    m_fertig = true;
    if (!m_hasChanged)
        return;
    // Refreshed before the message, so the optional check that follows it works on current data.
    m_dm.context().AktualisiereSchuelerData();
    meldung(QString::fromUtf8(UeberpruefungMeldung));
    if (checkUebers)
        checkUebers();
}

// Accepting and rejecting, Escape included, both arrive here. Returning without the base call
// keeps the dialog open.
void TKursNotenDlg::done(int r)
{
    if (!darfSchliessen())
        return;
    nachAenderungen();
    QDialog::done(r);
}

void TKursNotenDlg::closeEvent(QCloseEvent* event)
{
    // Handled here so that the event is ignored and the message appears once. Otherwise the base
    // class rejects the dialog, which leads to done() and its follow-up work.
    if (m_gridOpen) {
        darfSchliessen();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace orvik
