// The controls of the SIBANK pupil import dialog and their connections.
#include "ui/sibank/sibwinimportdlg.h"

#include "data/dm.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorytable.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/searchedit.h"
#include "platform/ui/zeqbuttondoorclosed.h"
#include "ui/kolvisimport/kuerzeldelegate.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace orvik {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Offers the years 1 to 10. The list is not editable, so a preset outside that range would match
// no entry and leave 1 selected.
QComboBox* jahrListe(QWidget* parent, int vorgabe)
{
    auto* c = new QComboBox(parent);
    for (int i = 1; i <= 10; ++i)
        c->addItem(QString::number(i));
    c->setCurrentText(QString::number(vorgabe));
    return c;
}

// Returning no editor makes a column read-only while its cells can still be selected. It is set
// per column, so the neighbouring column stays editable.
class TNurLesen : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

} // namespace

// Builds the steps from top to bottom. The preview, the translations and the language table must
// already exist, because the helpers bind grids to them. The constructor therefore calls this
// after creating those members and before it touches DateiLabel.
void TSibWinImportDlg::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    InfoLabel = new QLabel(S("Sie können die Personaldaten aus Sibank für Windows übernehmen. Führen Sie die folgenden "
                             "Schritte in der angegebenen Reihenfolge durch."),
                           this);
    InfoLabel->setWordWrap(true);
    InfoLabel->setStyleSheet(S("QLabel { background: #c8f0c8; color: #004000; padding: 4px; }"));
    haupt->addWidget(InfoLabel);
    // The stretch factors 2 and 1 give the preview about twice the share of the height that the
    // translation grids get. The parts added without a factor keep to their own size.
    haupt->addWidget(schritte12(), 2);
    haupt->addWidget(schritte34(), 1);
    haupt->addWidget(schritt5());
    SibWinStatusBar = new QStatusBar(this);
    SibWinStatusBar->setSizeGripEnabled(false);
    Fortschritt = new QProgressBar(SibWinStatusBar);
    // Stays hidden until steuerelemente(false) shows it for a run; steuerelemente(true) hides it
    // again.
    Fortschritt->setVisible(false);
    SibWinStatusBar->addWidget(Fortschritt, 1);
    haupt->addWidget(SibWinStatusBar);
    resize(980, 860);
}

QWidget* TSibWinImportDlg::schritte12()
{
    auto* box = new QWidget(this);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    auto* datei = new QHBoxLayout;
    datei->addWidget(new QLabel(S("1. Datei auswählen"), box));
    DateiAuswahl = new QPushButton(S("Datei-Auswahl"), box);
    datei->addWidget(DateiAuswahl);
    DateiLabel = new QLabel(box);
    DateiLabel->setObjectName(S("DateiLabel"));
    datei->addWidget(DateiLabel, 1);
    l->addLayout(datei);
    l->addWidget(new QLabel(S("2. Zu importierende Schüler auswählen:"), box));
    auto* wahl = new QHBoxLayout;
    // Both radio buttons have box as their parent, which makes them exclude each other. auswahl()
    // therefore needs to read only NurMarkierter.
    NurMarkierter = new QRadioButton(S("Nur markierter Schüler"), box);
    KlassenAuswahl = new QRadioButton(S("Schüler, deren Klassen beinhaltet:"), box);
    KlassenAuswahl->setChecked(true);
    KlasseEdit = new TSearchEdit(box);
    KlasseEdit->setObjectName(S("KlasseEdit"));
    KlasseEdit->setText(S("10"));
    KlasseEdit->setCaseSensitive(true);
    NameSuche = new TSearchEdit(box);
    NameSuche->setObjectName(S("NameSuche"));
    NameSuche->setPlaceholderText(S("Suche nach Name"));
    // Both edits search the preview, by Klasse and by Name. KlasseEdit has a second role:
    // auswahl() takes its text as the class filter for the import, while the text of NameSuche
    // does not enter the selection.
    for (const auto& [edit, feld] : std::initializer_list<std::pair<TSearchEdit*, const char*>>{{KlasseEdit, "Klasse"},
                                                                                         {NameSuche, "Name"}}) {
        edit->setDataSet(new DatasetLocateTarget(m_vorschau.get(), edit));
        edit->setDataFields(S(feld));
    }
    wahl->addWidget(NurMarkierter);
    wahl->addWidget(KlassenAuswahl);
    wahl->addWidget(KlasseEdit);
    wahl->addStretch(1);
    wahl->addWidget(new QLabel(S("Suche:"), box));
    wahl->addWidget(NameSuche);
    l->addLayout(wahl);
    VorschauGrid = new TAbiDBGrid(box);
    VorschauGrid->setObjectName(S("VorschauGrid"));
    VorschauGrid->setDataset(m_vorschau.get());
    // The preview is for looking and marking. Its current row matters, since auswahl() takes the
    // ident of the marked pupil from the preview's current record.
    VorschauGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VorschauGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->addWidget(VorschauGrid, 1);
    connect(DateiAuswahl, &QPushButton::clicked, this, [this] { DateiAuswahlClick(); });
    return box;
}

// Builds one translation grid: the source value on the left is read-only, the code on the right is
// editable. The model goes into the caller's member because the view does not own it; the
// destructor relies on this when it detaches the grids.
QTableView* TSibWinImportDlg::uebersGrid(MemoryTable& t, const QString& katalog, std::unique_ptr<DatasetModel>& model)
{
    // The language table names its fields Von and Nach, the other two Original and Kuerzel. For
    // FaecherTable the columns are thus {Von, Nach}; for NationenTable they are {Original,
    // Kuerzel}.
    const bool sprachen = katalog == S("FaecherTable");
    const QString von = sprachen ? S("Von") : S("Original"), nach = sprachen ? S("Nach") : S("Kuerzel");
    // The same labels are set on either pair of fields, so the three grids show equal headings
    // despite the different field names.
    t.fieldByName(von).setDisplayLabel(S("Original"));
    t.fieldByName(nach).setDisplayLabel(S("Sevrano-Kürzel"));
    model = std::make_unique<DatasetModel>(&t);
    model->setColumns({von, nach});
    auto* grid = new QTableView(this);
    grid->setModel(model.get());
    // A view does not take ownership of a column delegate, so the grid is passed as parent and
    // deletes both.
    grid->setItemDelegateForColumn(0, new TNurLesen(grid));
    // The list of codes is computed on each call instead of being stored, so edits to a catalogue
    // show up once its dataset is refreshed. katalog is captured by value because the delegate
    // outlives this function's reference parameter.
    grid->setItemDelegateForColumn(1, new TKuerzelDelegate(
                                          [this, katalog, sprachen] {
                                              // Languages come from the same function that filled
                                              // the language table. The return type is deduced, so
                                              // this result and r below must have exactly the same
                                              // type.
                                              if (sprachen)
                                                  return SibankFremdsprachen(m_dm);
                                              QList<QPair<QString, QString>> r;
                                              Dataset* d = m_dm.dataset(katalog);
                                              // A catalogue that is absent or closed offers no
                                              // choices instead of failing.
                                              if (!d || !d->isActive())
                                                  return r;
                                              // The field positions are looked up once and the
                                              // rows read by number, so this loop does not step
                                              // the dataset's cursor.
                                              const int k = d->fieldByName(S("Kuerzel")).index();
                                              const int b = d->fieldByName(S("Bez")).index();
                                              for (int i = 0; i < d->recordCount(); ++i)
                                                  r.append({d->valueAt(i, k).toString(), d->valueAt(i, b).toString()});
                                              return r;
                                          },
                                          grid));
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setVisible(false);
    return grid;
}

QWidget* TSibWinImportDlg::schritte34()
{
    auto* box = new QWidget(this);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    auto* drei = new QHBoxLayout;
    drei->addWidget(new QLabel(S("3. "), box));
    GenerateUebersTabellenButton = new QPushButton(S("Übersetzungs-Tabellen zusammenstellen"), box);
    drei->addWidget(GenerateUebersTabellenButton);
    drei->addStretch(1);
    l->addLayout(drei);
    l->addWidget(new QLabel(S("4. Tragen Sie in der Spalte \"Sevrano-Kürzel\" die entsprechenden Kürzel ein."), box));
    // The nation and religion tables get their rows later, from
    // GenerateUebersTabellenButtonClick(). The language table was already filled with the year
    // group's language codes in the constructor. The grids stay bound to the same table objects
    // throughout.
    NatGrid = uebersGrid(m_uebers->Nationen(), S("NationenTable"), m_natModel);
    NatGrid->setObjectName(S("NatGrid"));
    ReliGrid = uebersGrid(m_uebers->Religionen(), S("ReligionenTable"), m_reliModel);
    ReliGrid->setObjectName(S("ReliGrid"));
    SprachenGrid = uebersGrid(m_sprachen->Tabelle(), S("FaecherTable"), m_sprModel);
    SprachenGrid->setObjectName(S("SprachenGrid"));
    NationBearbeiten = new QPushButton(S("Nationalitätentabelle bearbeiten"), box);
    ReligionBearbeiten = new QPushButton(S("Religionentabelle bearbeiten"), box);
    FaecherBearbeiten = new QPushButton(S("Faecher bearbeiten"), box);
    auto* grids = new QHBoxLayout;
    // Ties each grid to its heading and to the button that edits its catalogue, so the loop can
    // lay out the three columns alike. Adding a grid to the layout also moves it from the dialog
    // to box as its parent.
    const std::tuple<QTableView*, const char*, QPushButton*> spalten[] = {
        {NatGrid, "Übersetzung der Nationen", NationBearbeiten},
        {ReliGrid, "Übersetzung der Religions-Zugehörigkeit", ReligionBearbeiten},
        {SprachenGrid, "Übersetzung der Sprachen", FaecherBearbeiten}};
    for (const auto& [grid, titel, knopf] : spalten) {
        auto* sp = new QVBoxLayout;
        sp->addWidget(new QLabel(S(titel), box));
        sp->addWidget(grid, 1);
        sp->addWidget(knopf);
        grids->addLayout(sp);
    }
    l->addLayout(grids, 1);
    connect(GenerateUebersTabellenButton, &QPushButton::clicked, this, [this] { GenerateUebersTabellenButtonClick(); });
    // The number tells the editing service which catalogue to open, the name tells katalog() which
    // dataset to refresh. Both must mean the same catalogue, and the name must match the one given
    // to uebersGrid(), or the grid would offer stale codes.
    connect(NationBearbeiten, &QPushButton::clicked, this, [this] { katalog(0, S("NationenTable")); });
    connect(ReligionBearbeiten, &QPushButton::clicked, this, [this] { katalog(1, S("ReligionenTable")); });
    connect(FaecherBearbeiten, &QPushButton::clicked, this, [this] { katalog(2, S("FaecherTable")); });
    return box;
}

QWidget* TSibWinImportDlg::schritt5()
{
    auto* box = new QWidget(this);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    auto* fs = new QGroupBox(S("Fremdsprachen"), box);
    auto* g = new QGridLayout(fs);
    ErsteFS = jahrListe(fs, 5);
    ZweiteFS = jahrListe(fs, 7);
    DritteFS = jahrListe(fs, 9);
    WahlFS = jahrListe(fs, 9);
    // The order here affects only the display; ImportStartClick() reads the four lists through
    // their members.
    const std::pair<const char*, QComboBox*> listen[] = {
        {"1. Pflich", ErsteFS}, {"2. Pflicht", ZweiteFS}, {"3. Pflicht", DritteFS}, {"Wahl", WahlFS}};
    int spalte = 0;
    for (const auto& [text, combo] : listen) {
        g->addWidget(new QLabel(S(text), fs), 0, spalte);
        g->addWidget(combo, 1, spalte++);
    }
    // After four lists spalte has gone from 0 to 4, so the last-year field lands in the fifth
    // column, with its label in row 0 and its edit in row 1.
    g->addWidget(new QLabel(S("Fremdsprachen belegt bis:"), fs), 0, spalte);
    BisEdit = new QLineEdit(S("10"), fs);
    BisEdit->setObjectName(S("BisEdit"));
    g->addWidget(BisEdit, 1, spalte);
    l->addWidget(fs);
    auto* start = new QGroupBox(S("5. Import starten"), box);
    auto* sl = new QHBoxLayout(start);
    auto* modus = new QVBoxLayout;
    Anfuegen = new QRadioButton(S("Schüler anfügen"), start);
    Ersetzen = new QRadioButton(S("Schüler ersetzen"), start);
    NummerErsetzen = new QRadioButton(S("Schüler und -Nummer ersetzen"), start);
    // Appending is the preset. The three buttons share start as parent and so exclude each other
    // without affecting the pupil selection in step 2. When neither replacing mode is checked,
    // ImportStartClick() falls back to appending.
    Anfuegen->setChecked(true);
    for (QRadioButton* r : {Anfuegen, Ersetzen, NummerErsetzen})
        modus->addWidget(r);
    sl->addLayout(modus);
    ImportStart = new QPushButton(S("Import starten"), start);
    ImportStart->setObjectName(S("ImportStart"));
    sl->addWidget(ImportStart);
    l->addWidget(start, 1);
    // Kept in a variable of its concrete type because the modal result cannot be set through the
    // QPushButton pointer of the member.
    auto* tuer = new TZeqButtonDoorClosed(box);
    tuer->setModalResult(mrOk);
    SchliessenButton = tuer;
    SchliessenButton->setObjectName(S("SchliessenButton"));
    l->addWidget(SchliessenButton, 0, Qt::AlignBottom);
    connect(ImportStart, &QPushButton::clicked, this, [this] { ImportStartClick(); });
    return box;
}

} // namespace orvik
