// The controls of the KolViS import dialog and their connections.
#include "ui/kolvisimport/kolvisimportdlg.h"

#include "data/dm.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorytable.h"
#include "platform/ui/informationlabel.h"
#include "ui/kolvisimport/kolvisschuelermodell.h"
#include "ui/kolvisimport/kuerzeldelegate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Decodes a literal as UTF-8, so the two bytes of "ü" become one character; this holds as long as
// the source itself is saved in UTF-8.
QString SKolvisimportdlgaufbau(const char* s) { return QString::fromUtf8(s); }

QLabel* fett(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// "auto" sits at index 0 and the numbers 1 to 10 follow, so a number's index equals the number: a
// vorgabe of "3" selects index 3. A vorgabe that matches no entry would leave "auto" current.
QComboBox* jahrListe(QWidget* parent, const QString& vorgabe)
{
    auto* c = new QComboBox(parent);
    c->addItem(SKolvisimportdlgaufbau("auto"));
    for (int i = 1; i <= 10; ++i)
        c->addItem(QString::number(i));
    c->setCurrentText(vorgabe);
    return c;
}

// The list starts without entries; leer becomes its tool tip, not an item.
QListWidget* kriterienListe(const QString& leer, QWidget* parent)
{
    auto* l = new QListWidget(parent);
    l->setToolTip(leer);
    l->setMaximumHeight(80);
    return l;
}

// Blocks editing by column: when a delegate returns no editor, the view opens none. The block sits
// in the view alone and puts no limit on code that writes to the table directly.
class TNurLesenDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

// Designation column of a catalogue's drop-down.
QString katalogBez(const QString& katalog) { return katalog == SKolvisimportdlgaufbau("FaecherTable") ? SKolvisimportdlgaufbau("Name") : SKolvisimportdlgaufbau("Bez"); }

} // namespace

// Creates the controls that the header exposes as bare pointers; they must not be used before this
// has run. m_modell and m_uebers must already exist, because schritt2 connects to the pupil model
// and schritt3 dereferences the translation tables.
void TKolViSImportDlg::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    InfoLabel = new QLabel(SKolvisimportdlgaufbau("Sie können die Personaldaten aus KolViS übernehmen. Führen Sie die folgenden Schritte "
                             "in der angegebenen Reihenfolge durch."),
                           this);
    InfoLabel->setStyleSheet(SKolvisimportdlgaufbau("QLabel { background: #c8f0c8; color: #004000; padding: 4px; }"));
    InfoLabel->setWordWrap(true);
    haupt->addWidget(InfoLabel);
    haupt->addWidget(schritt1());
    // Stretch 5 and 2 share the height between the pupil tree and the translation grids in about
    // that ratio; steps 1 and 4 have stretch 0 and keep to the height they need.
    haupt->addWidget(schritt2(), 5);
    haupt->addWidget(schritt3(), 2);
    haupt->addWidget(schritt4());
    auto* status = new QStatusBar(this);
    Fortschritt = new QProgressBar(status);
    Fortschritt->setVisible(false);
    status->addWidget(Fortschritt, 1);
    haupt->addWidget(status);
    resize(1100, 900);
}

QWidget* TKolViSImportDlg::schritt1()
{
    auto* box = new QGroupBox(SKolvisimportdlgaufbau("1. Quelle wählen"), this);
    auto* l = new QHBoxLayout(box);
    l->addWidget(new QLabel(SKolvisimportdlgaufbau("a)"), box));
    l->addWidget(new QLabel(SKolvisimportdlgaufbau("Datei importieren"), box));
    DateiAuswahl = new QPushButton(SKolvisimportdlgaufbau("Datei-Auswahl"), box);
    DateiAuswahl->setObjectName(SKolvisimportdlgaufbau("DateiAuswahl"));
    l->addWidget(DateiAuswahl);
    DateiLabel = new QLabel(box);
    l->addWidget(DateiLabel, 1);
    OderLabel = new QLabel(SKolvisimportdlgaufbau("oder"), box);
    l->addWidget(OderLabel);
    BLabel = new QLabel(SKolvisimportdlgaufbau("b)"), box);
    l->addWidget(BLabel);
    btnKolvisImportDirekt = new QPushButton(SKolvisimportdlgaufbau("Direkt aus Kolvis importieren"), box);
    btnKolvisImportDirekt->setObjectName(SKolvisimportdlgaufbau("btnKolvisImportDirekt"));
    l->addWidget(btnKolvisImportDirekt);
    cmbSek1Sek2 = new QComboBox(box);
    cmbSek1Sek2->addItems({SKolvisimportdlgaufbau("SEK I"), SKolvisimportdlgaufbau("SEK II")});
    // Filling an empty combo box selects its first entry; -1 undoes that, so no school level
    // counts as chosen and currentText() is empty until one is picked.
    cmbSek1Sek2->setCurrentIndex(-1);
    l->addWidget(cmbSek1Sek2);
    connect(DateiAuswahl, &QPushButton::clicked, this, [this] { DateiAuswahlClick(); });
    connect(btnKolvisImportDirekt, &QPushButton::clicked, this, [this] { btnKolvisImportDirektClick(); });
    return box;
}

QWidget* TKolViSImportDlg::schritt2()
{
    auto* box = new QGroupBox(SKolvisimportdlgaufbau("2. Zu importierende Personen auswählen:"), this);
    auto* l = new QVBoxLayout(box);
    SchuelerTree = new QTreeView(box);
    SchuelerTree->setObjectName(SKolvisimportdlgaufbau("SchuelerTree"));
    SchuelerTree->setRootIsDecorated(false);
    // Word wrap lets rows grow to different heights, so the view has to measure each one; with
    // uniform heights it would size every row like the first and cut off wrapped text.
    SchuelerTree->setUniformRowHeights(false);
    SchuelerTree->setWordWrap(true);
    SchuelerTree->setModel(m_modell.get());
    // Switching sorting on sorts the attached model at once by the header's current indicator. The
    // next call then sets the starting order, ascending by year level; later header clicks reach
    // TKolViSSchuelerModell::sort the same way.
    SchuelerTree->setSortingEnabled(true);
    SchuelerTree->sortByColumn(ksJahrgangsstufe, Qt::AscendingOrder);
    l->addWidget(SchuelerTree, 1);

    auto* krit = new QGroupBox(SKolvisimportdlgaufbau("Personen anhand von folgenden Kriterien auswählen:"), box);
    auto* kl = new QHBoxLayout(krit);
    SchuelerWithKlasse = new QRadioButton(SKolvisimportdlgaufbau("Personen, deren Klassen beinhaltet:"), krit);
    KlasseEdit = new QLineEdit(krit);
    KlasseEdit->setMaximumWidth(80);
    chkSchulgliederung = kriterienListe(SKolvisimportdlgaufbau("Schuljahre..."), krit);
    chkJahrgangsstufe = kriterienListe(SKolvisimportdlgaufbau("Jahrgangsstufe..."), krit);
    chkStatus = kriterienListe(SKolvisimportdlgaufbau("Status..."), krit);
    kl->addWidget(SchuelerWithKlasse);
    kl->addWidget(KlasseEdit);
    kl->addWidget(chkSchulgliederung);
    kl->addWidget(new QLabel(SKolvisimportdlgaufbau("und"), krit));
    kl->addWidget(chkJahrgangsstufe);
    kl->addWidget(new QLabel(SKolvisimportdlgaufbau("und"), krit));
    kl->addWidget(chkStatus);
    AllSchueler = new QRadioButton(SKolvisimportdlgaufbau("Alle Personen"), krit);
    KeinSchueler = new QRadioButton(SKolvisimportdlgaufbau("Kein Personen"), krit);
    kl->addWidget(AllSchueler);
    kl->addWidget(KeinSchueler);
    auto* gruppe = new QButtonGroup(krit);
    for (QRadioButton* r : {SchuelerWithKlasse, AllSchueler, KeinSchueler})
        gruppe->addButton(r);
    l->addWidget(krit);

    auto* unten = new QHBoxLayout;
    lblCountSchueler = new QLabel(SKolvisimportdlgaufbau("0 Schüler ausgewählt"), box);
    GenerateUebersTabellenButton = new QPushButton(SKolvisimportdlgaufbau("Auswahl übernehmen und Übersetzungs-Tabellen zusammenstellen"), box);
    GenerateUebersTabellenButton->setEnabled(false);
    unten->addWidget(lblCountSchueler, 1);
    unten->addWidget(GenerateUebersTabellenButton);
    l->addLayout(unten);

    // textChanged applies the criteria after each typed character and also fires when code sets
    // the text. The radio buttons use clicked instead, which setChecked() does not emit, so code
    // can switch them without running a selection.
    connect(KlasseEdit, &QLineEdit::textChanged, this, [this] { WendeKriterienAn(); });
    connect(SchuelerWithKlasse, &QRadioButton::clicked, this, [this] { WendeKriterienAn(); });
    // itemChanged reports changes by the user and by code alike, so altering items already in
    // these lists runs WendeKriterienAn each time unless signals are blocked.
    for (QListWidget* lw : {chkSchulgliederung, chkJahrgangsstufe, chkStatus})
        connect(lw, &QListWidget::itemChanged, this, [this] { WendeKriterienAn(); });
    connect(AllSchueler, &QRadioButton::clicked, this, [this] { alleOderKeine(true); });
    connect(KeinSchueler, &QRadioButton::clicked, this, [this] { alleOderKeine(false); });
    // The model emits this after loading, after a bulk marking and after a single tick, so the
    // count needs no separate call in those places.
    connect(m_modell.get(), &TKolViSSchuelerModell::markierungGeaendert, this, [this] { ZaehleAuswahl(); });
    connect(GenerateUebersTabellenButton, &QPushButton::clicked, this, [this] { GenerateUebersTabellenButtonClick(); });
    return box;
}

// Shared builder for the three translation grids: t is the table shown, katalog names the dataset
// that feeds the Kürzel drop-down, and titel is just the tool tip. The caller's unique_ptr
// receives the new model and keeps it alive.
QTableView* TKolViSImportDlg::uebersGrid(MemoryTable& t, const QString& katalog, const QString& titel,
                                         std::unique_ptr<DatasetModel>& model)
{
    t.fieldByName(SKolvisimportdlgaufbau("Kuerzel")).setDisplayLabel(SKolvisimportdlgaufbau("Kürzel"));
    // The model refers to a table reached through m_uebers. The model members are declared after
    // m_uebers in the class and are therefore destroyed before it; swapping that order would leave
    // them pointing at a table that is gone.
    model = std::make_unique<DatasetModel>(&t);
    auto* grid = new QTableView(this);
    grid->setObjectName(t.objectName());
    grid->setToolTip(titel);
    grid->setModel(model.get());
    // The delegate is bound to a position, so column 2 has to stay the Kürzel field. Its callback
    // runs each time an editor opens and thus picks up catalogue edits made in between; katalog is
    // captured by value because the reference parameter may be gone by then. The view does not own
    // delegates, hence the grid as parent.
    grid->setItemDelegateForColumn(2, new TKuerzelDelegate(
                                          [this, katalog] {
                                              QList<QPair<QString, QString>> r;
                                              Dataset* d = m_dm.dataset(katalog);
                                              // A missing or closed catalogue yields an empty
                                              // list, which leaves just the blank entry that
                                              // TKuerzelDelegate adds itself.
                                              if (!d || !d->isActive())
                                                  return r;
                                              const bool fach = katalog == SKolvisimportdlgaufbau("FaecherTable");
                                              const int k = d->fieldByName(SKolvisimportdlgaufbau("Kuerzel")).index();
                                              const int b = d->fieldByName(katalogBez(katalog)).index();
                                              // Only the subject table is filtered by Kategorie;
                                              // for the others kat is -1 and each row gets the
                                              // value 1, which passes the range check below. For
                                              // subjects the categories 1 to 7 are kept, so 7
                                              // stays in while 0, 8 and null are left out.
                                              const int kat = fach ? d->fieldByName(SKolvisimportdlgaufbau("Kategorie")).index() : -1;
                                              for (int i = 0; i < d->recordCount(); ++i) {
                                                  const QVariant v = kat >= 0 ? d->valueAt(i, kat) : QVariant(1);
                                                  if (!v.isNull() && v.toInt() >= 1 && v.toInt() <= 7)
                                                      r.append({d->valueAt(i, k).toString(), d->valueAt(i, b).toString()});
                                              }
                                              return r;
                                          },
                                          grid));
    // the KolViS columns are shown only
    auto* nurLesen = new TNurLesenDelegate(grid);
    grid->setItemDelegateForColumn(0, nurLesen);
    grid->setItemDelegateForColumn(1, nurLesen);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setVisible(false);
    return grid;
}

QWidget* TKolViSImportDlg::schritt3()
{
    auto* box = new QGroupBox(SKolvisimportdlgaufbau("3. erweiterte Anpassungen (Felder zuweisen)"), this);
    auto* l = new QVBoxLayout(box);
    l->addWidget(new QLabel(SKolvisimportdlgaufbau("Tragen Sie in der Spalte \"Sevrano-Kürzel\" die entsprechenden Kürzel ein."), box));
    auto* grids = new QHBoxLayout;
    // The grids are made before the array below, which copies their pointers; building it earlier
    // would store unset values. uebersGrid parents them to the dialog, and they move into the
    // group box once the layouts are attached.
    NatGrid = uebersGrid(m_uebers->NationUebers(), SKolvisimportdlgaufbau("NationenTable"), SKolvisimportdlgaufbau("Übersetzung der Nationen"), m_natModel);
    ReliGrid = uebersGrid(m_uebers->ReligionUebers(), SKolvisimportdlgaufbau("ReligionenTable"), SKolvisimportdlgaufbau("Übersetzung der Religions-Zugehörigkeit"),
                          m_reliModel);
    SprachenGrid = uebersGrid(m_uebers->SprachenUebers(), SKolvisimportdlgaufbau("FaecherTable"), SKolvisimportdlgaufbau("Übersetzung der Sprachen"), m_sprModel);
    NationenButton = new QPushButton(SKolvisimportdlgaufbau("Nationalitätentabelle bearbeiten"), box);
    ReligionenButton = new QPushButton(SKolvisimportdlgaufbau("Religionentabelle bearbeiten"), box);
    FaecherButton = new QPushButton(SKolvisimportdlgaufbau("Faecher bearbeiten"), box);
    const std::tuple<QTableView*, const char*, QPushButton*> spalten[] = {
        {NatGrid, "Übersetzung der Nationen", NationenButton},
        {ReliGrid, "Übersetzung der Religions-Zugehörigkeit", ReligionenButton},
        {SprachenGrid, "Übersetzung der Sprachen", FaecherButton}};
    for (const auto& [grid, titel, knopf] : spalten) {
        auto* sp = new QVBoxLayout;
        sp->addWidget(fett(SKolvisimportdlgaufbau(titel), box));
        sp->addWidget(new QLabel(SKolvisimportdlgaufbau("KolViS: Bezeichnung, Kennzahl  |  Sevrano: Kürzel"), box));
        sp->addWidget(grid, 1);
        sp->addWidget(knopf);
        grids->addLayout(sp);
    }
    l->addLayout(grids, 1);
    auto* herkunft = new QHBoxLayout;
    herkunft->addWidget(new QLabel(SKolvisimportdlgaufbau("Schulische Herkunft festlegen"), box));
    HerkunftComboBox = new QComboBox(box);
    herkunft->addWidget(HerkunftComboBox, 1);
    l->addLayout(herkunft);
    // The numbers 0, 1 and 2 follow the catalogue numbering of
    // TKolViSImportDienste::katalogBearbeiten, so number and table name have to stay paired.
    connect(NationenButton, &QPushButton::clicked, this, [this] { katalog(0, SKolvisimportdlgaufbau("NationenTable")); });
    connect(ReligionenButton, &QPushButton::clicked, this, [this] { katalog(1, SKolvisimportdlgaufbau("ReligionenTable")); });
    connect(FaecherButton, &QPushButton::clicked, this, [this] { katalog(2, SKolvisimportdlgaufbau("FaecherTable")); });
    return box;
}

QWidget* TKolViSImportDlg::schritt4()
{
    auto* box = new QGroupBox(SKolvisimportdlgaufbau("4. Import starten"), this);
    auto* l = new QHBoxLayout(box);
    auto* modus = new QGroupBox(box);
    auto* ml = new QVBoxLayout(modus);
    Anfuegen = new QRadioButton(SKolvisimportdlgaufbau("Personen anfügen"), modus);
    Ersetzen = new QRadioButton(SKolvisimportdlgaufbau("Personen ersetzen"), modus);
    NummerErsetzen = new QRadioButton(SKolvisimportdlgaufbau("Personen und -Nummer ersetzen"), modus);
    // Appending is the preset mode. The three radio buttons exclude each other because they share
    // the parent modus, without a button group; giving one another parent would let two modes be
    // checked at once.
    Anfuegen->setChecked(true);
    for (QRadioButton* r : {Anfuegen, Ersetzen, NummerErsetzen})
        ml->addWidget(r);
    l->addWidget(modus);
    auto* fs = new QGridLayout;
    ErsteFSComboBox = jahrListe(box, SKolvisimportdlgaufbau("3"));
    ZweiteFSComboBox = jahrListe(box, SKolvisimportdlgaufbau("6"));
    DritteFSComboBox = jahrListe(box, SKolvisimportdlgaufbau("8"));
    SonstFSComboBox = jahrListe(box, SKolvisimportdlgaufbau("auto"));
    const std::pair<const char*, QComboBox*> listen[] = {{"1. FrSpr.", ErsteFSComboBox}, {"2. FrSpr.", ZweiteFSComboBox},
                                                         {"3. FrSpr.", DritteFSComboBox}, {"sonst. FrSpr.", SonstFSComboBox}};
    // spalte goes up once per pair, with the label in row 0 and its combo box in row 1. After the
    // four language lists it is 4, so Bildungsgang lands in column 4 and the check box in row 2
    // spans spalte + 1 = 5 columns, the full width.
    int spalte = 0;
    for (const auto& [text, combo] : listen) {
        fs->addWidget(new QLabel(SKolvisimportdlgaufbau(text), box), 0, spalte);
        fs->addWidget(combo, 1, spalte++);
    }
    comboBildungsgang = new QComboBox(box);
    comboBildungsgang->addItems({SKolvisimportdlgaufbau("12"), SKolvisimportdlgaufbau("13")});
    comboBildungsgang->setCurrentText(SKolvisimportdlgaufbau("13"));
    fs->addWidget(new QLabel(SKolvisimportdlgaufbau("Bildungsgang"), box), 0, spalte);
    fs->addWidget(comboBildungsgang, 1, spalte);
    LetzterJahrgangComboBox = new QComboBox(box);
    LetzterJahrgangComboBox->addItems({SKolvisimportdlgaufbau("auto"), SKolvisimportdlgaufbau("9"), SKolvisimportdlgaufbau("10")});
    LetzterJahrgangComboBox->setToolTip(SKolvisimportdlgaufbau("Letzter Jahrgang vor der EPhase"));
    // Starts hidden and is placed in no layout; "auto", the first entry, is its current value
    // until code changes it.
    LetzterJahrgangComboBox->setVisible(false);
    MobilTelefonCheckBox = new QCheckBox(SKolvisimportdlgaufbau("Zweite Telefonnummer als Mobiltelefonnummer übernehmen"), box);
    MobilTelefonCheckBox->setToolTip(SKolvisimportdlgaufbau("Legt fest, ob eine vorhandene zweite Telefonnummer als \r\nMobiltelefonnummer "
                                       "übernommen werden soll.\r\nEine zweite Telefonnummer wird andernfalls nicht mit "
                                       "übernommen."));
    MobilTelefonCheckBox->setChecked(true);
    fs->addWidget(MobilTelefonCheckBox, 2, 0, 1, spalte + 1);
    l->addLayout(fs, 1);
    auto* knoepfe = new QVBoxLayout;
    ImportStart = new QPushButton(SKolvisimportdlgaufbau("Importieren"), box);
    ImportStart->setObjectName(SKolvisimportdlgaufbau("ImportStart"));
    HilfeButton = new QPushButton(SKolvisimportdlgaufbau("Hilfe"), box);
    SchliessenButton = new QPushButton(SKolvisimportdlgaufbau("Schließen"), box);
    for (QPushButton* b : {ImportStart, HilfeButton, SchliessenButton})
        knoepfe->addWidget(b);
    l->addLayout(knoepfe);
    connect(ImportStart, &QPushButton::clicked, this, [this] { ImportStartClick(); });
    connect(HilfeButton, &QPushButton::clicked, this, [this] {
        // Tested at the click, since calling an unset std::function throws std::bad_function_call.
        if (m_dienste.hilfe)
            m_dienste.hilfe();
    });
    // accept() ends in the virtual done(), so this button passes through the class's own done()
    // override with the result Accepted.
    connect(SchliessenButton, &QPushButton::clicked, this, [this] { accept(); });
    return box;
}

} // namespace orvik
