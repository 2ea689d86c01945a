/*
 * Builds the CSV converter window and links its controls to the TCSVImport member, which holds the
 * file, the column assignments and the value lists. The constructor creates the widgets first and
 * the table items second, and later code relies on both being there. Loading a file, or loading or
 * resetting an assignment, changes the import first and then runs FuelleZuordnung(), which copies
 * the state back into the widgets. Loading and saving started from the menus runs inside
 * fehlerAbfangen(), so an Exception ends as a message box. Messages and questions go to a hook if
 * one is set, else to a real dialog.
 */
#include "ui/csvimport/csvimportform.h"

#include "exchange/csvimport/csvfelder.h"
#include "platform/ui/resdatamodule.h"
#include "platform/util/exception.h"
#include "ui/csvimport/csvdrag.h"
#include "ui/csvimport/csvhilfeform.h"
#include "ui/csvimport/csvschuelerselectform.h"
#include "ui/csvimport/csvzuordnungsform.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace orvik {

TfoCSVImport::TfoCSVImport(QWidget* parent) : QDialog(parent), m_import(*this)
{
    // The grid's header icons are read through the global ResDataModule; while it is null they
    // come out empty.
    if (!ResDataModule)
        new TResDataModule(QCoreApplication::instance());
    // The order matters: init() writes into labels, buttons and the assignment table that
    // aufbauen() creates.
    aufbauen();
    init();
}

TfoCSVImport::~TfoCSVImport()
{
    // The message list holds a callback into this window and pointers to entries kept by m_import.
    // It is deleted here, in the destructor body, while both still exist.
    TCSVSchuelerSelectForm::DoRelease();
}

// Needs the dialog's layout to be in place, because the menu bar is attached to it. aufbauen()
// therefore calls this only after creating the layout.
void TfoCSVImport::menueAufbauen()
{
    auto* leiste = new QMenuBar(this);
    QMenu* datei = leiste->addMenu(QStringLiteral("CSV-Datei"));
    actAbbrechen = datei->addAction(QStringLiteral("Abbrechen"));
    QMenu* zuordnungen = leiste->addMenu(QStringLiteral("Zuordnungen"));
    actZuordnungOeffnen = zuordnungen->addAction(QStringLiteral("Zuordnung öffnen..."));
    actZuordnungSpeichern = zuordnungen->addAction(QStringLiteral("Zuordnung speichern"));
    actZuordnungZuruecksetzen = zuordnungen->addAction(QStringLiteral("Zuordnung zurücksetzen"));
    QMenu* optionen = leiste->addMenu(QStringLiteral("Optionen"));
    actUTF8 = optionen->addAction(QStringLiteral("UTF8 Import"));
    actUTF8->setCheckable(true);
    // Checked before the toggled signal is connected below, so setting the default does not start
    // a read.
    actUTF8->setChecked(true);
    actNeueOrte = optionen->addAction(QStringLiteral("Neue Orte ohne Rückfrage"));
    actNeueOrte->setCheckable(true);
    actNeueOrte->setChecked(true);
    actNeueOrte->setToolTip(QStringLiteral("Neue Orte ohne Rückfrage übernehmen"));
    actNeueOrte->setStatusTip(actNeueOrte->toolTip());
    actHilfe = leiste->addAction(QStringLiteral("Hilfe"));
    layout()->setMenuBar(leiste);

    connect(actAbbrechen, &QAction::triggered, this, &QDialog::reject);
    connect(actZuordnungOeffnen, &QAction::triggered, this, [this] {
        const QString datei = zuordnungWaehlen ? zuordnungWaehlen()
                                               : QFileDialog::getOpenFileName(this, QStringLiteral("Zuordnung öffnen ..."),
                                                                              QStringLiteral("*Zuordnung*"),
                                                                              QStringLiteral("Zuordnungsdateien (*.txt)"));
        // The refresh sits inside the guarded block: if loading throws, it is skipped and only the
        // error box appears.
        fehlerAbfangen([&] {
            m_import.ZuordnungLaden(datei);
            FuelleZuordnung();
        });
    });
    connect(actZuordnungSpeichern, &QAction::triggered, this, [this] {
        fehlerAbfangen([&] { m_import.ZuordnungSpeichern(); });
        // Runs after a failed save too; the label simply shows whatever file name the import holds
        // at that moment.
        zeigeZuordnungsdatei();
    });
    connect(actZuordnungZuruecksetzen, &QAction::triggered, this, [this] {
        fehlerAbfangen([&] { m_import.ZuordnungZuruecksetzen(); });
        FuelleZuordnung();
    });
    // The encoding matters while the file is being read, so a loaded file is read again. This
    // calls the import directly and not Lese() of the window, so the question about an existing
    // assignment is not asked again.
    connect(actUTF8, &QAction::toggled, this, [this](bool an) {
        m_import.SetUtf8Import(an);
        if (m_import.Geladen())
            fehlerAbfangen([&] {
                m_import.Lese(m_import.Filename());
                FuelleZuordnung();
            });
    });
    connect(actHilfe, &QAction::triggered, this, [this] {
        TfoCSVHilfe hilfe(this);
        hilfe.exec();
    });
}

void TfoCSVImport::aufbauen()
{
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QSplitter(Qt::Horizontal, this);
    auto* sgBox = new QGroupBox(QStringLiteral("Zuordnung KolViS-Felder <--> CSV-Felder "), oben);
    auto* sgLayout = new QVBoxLayout(sgBox);
    // One row per target field, so a row number in sg is at the same time the field position
    // passed to the import.
    sg = new QTableWidget(CSVFeldAnzahl, 2, sgBox);
    sg->setHorizontalHeaderLabels({QStringLiteral("KolViS-Feld"), QStringLiteral("CSV-Feld")});
    sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg->setSelectionMode(QAbstractItemView::SingleSelection);
    sg->horizontalHeader()->setStretchLastSection(true);
    sg->verticalHeader()->hide();
    sgLayout->addWidget(sg);
    auto* lbBox = new QGroupBox(QStringLiteral("CSV-Felder"), oben);
    auto* lbLayout = new QVBoxLayout(lbBox);
    lbCSVFields = new QListWidget(lbBox);
    lbLayout->addWidget(lbCSVFields);
    lbZuordnung = new QLabel(lbBox);
    lbLayout->addWidget(lbZuordnung);
    edTrennzeichen = new QLineEdit(lbBox);
    edTrennzeichen->setReadOnly(true);
    edTrennzeichen->hide();
    cbVerantwAdresseKopieren = new QCheckBox(QStringLiteral("Identische Adresse, wenn leer"), lbBox);
    // Set before the connect below, so the default does not call SetSameAdress(); init() passes
    // the same value to the import.
    cbVerantwAdresseKopieren->setChecked(true);
    cbVerantwAdresseKopieren->hide();
    connect(cbVerantwAdresseKopieren, &QCheckBox::toggled, this, [this](bool an) { m_import.SetSameAdress(an); });
    layout->addWidget(oben, 1);
    viewCSV = new QTableWidget(this);
    viewCSV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A child of the viewport and not part of the layout, so the text lies over the empty grid and
    // takes no space of its own.
    lbLeer = new QLabel(QStringLiteral("Keine CSV Datei geladen"), viewCSV->viewport());
    lbLeer->move(8, 8);
    layout->addWidget(viewCSV, 1);
    auto* knoepfe = new QHBoxLayout;
    btnHilfe = new QPushButton(QStringLiteral("Hilfe aufrufen..."), this);
    btnValidieren = new QPushButton(QStringLiteral("Validieren"), this);
    btnKonvertieren = new QPushButton(QStringLiteral("Konvertieren..."), this);
    btnBeenden = new QPushButton(QStringLiteral("Beenden"), this);
    knoepfe->addWidget(btnHilfe);
    knoepfe->addStretch();
    knoepfe->addWidget(btnValidieren);
    knoepfe->addWidget(btnKonvertieren);
    knoepfe->addWidget(btnBeenden);
    layout->addLayout(knoepfe);
    menueAufbauen();
    resize(1000, 720);

    pmSg = new QMenu(this);
    actWertAnpassen = pmSg->addAction(QString());
    actWertLeeren = pmSg->addAction(QString());
    actWertLeeren->setVisible(false);
    sg->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sg, &QWidget::customContextMenuRequested, this, &TfoCSVImport::kontextMenue);
    connect(actWertAnpassen, &QAction::triggered, this, [this] {
        // m_rechtsZeile is the row kontextMenue() stored when the menu was opened; without an
        // assigned CSV column there are no values to map.
        if (m_rechtsZeile >= 0 && m_import.CSVHatFeld(m_rechtsZeile))
            fehlerAbfangen([&] {
                TCSVWertZuordnung z;
                const int pos = m_rechtsZeile;
                const int liste = CSVWerteListeVon(pos);
                // The CSV values are found in steps: field position to assigned column name, name
                // to column index, index to the values of that column.
                z.Init(m_import.KolvisWerte(pos), m_import.CSVWerte(m_import.SpaltenIndex(m_import.Zuordnung(pos))),
                       m_import.Zuordnung(pos), CSVFeldName(pos));
                // Starts the dialog with the mapping stored so far, so the user edits it instead
                // of beginning anew.
                z.SetColMapping(m_import.WerteListe(liste));
                if (WertDialog(z)) {
                    // Reached only when the dialog was accepted. The new mapping has to be stored
                    // before it is saved and before CalcFields() works with it, and the grid is
                    // redrawn last because its tooltips show the mapped values.
                    m_import.WerteListe(liste) = z.ColMapping();
                    m_import.ZuordnungSpeichern();
                    m_import.CalcFields(pos);
                    PrepareCSVView();
                }
            });
    });
    connect(actWertLeeren, &QAction::triggered, this, [this] {
        if (m_rechtsZeile >= 0)
            m_import.WerteListe(CSVWerteListeVon(m_rechtsZeile)).clear();
    });
    connect(btnBeenden, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnValidieren, &QPushButton::clicked, this, &TfoCSVImport::Validieren);
    connect(btnKonvertieren, &QPushButton::clicked, this, &TfoCSVImport::Konvertieren);
    connect(btnHilfe, &QPushButton::clicked, this, [this] {
        const QString datei = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Sevr_11.chm"));
        // The help file is looked up beside the executable. If the program or the file does not
        // fit, the button disappears on the first click.
        if (ZeqProgramm == npSevrano && QFile::exists(datei))
            QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
        else
            btnHilfe->hide();
    });
    // A click on the header of column 0 switches all records at once. State 2 deselects them all;
    // every other state, a partial selection included, selects them all.
    connect(viewCSV->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte != 0 || !m_import.Geladen())
            return;
        m_alleJa = m_import.AuswahlZustand() != 2;
        m_import.AlleAuswaehlen(m_alleJa);
        PrepareCSVView();
    });
    // itemChanged also fires while PrepareCSVView() fills the cells, and m_fuelle keeps those
    // changes from being written back to the import. The item's row is used as record number, so
    // the grid's rows must stay in the order of the records.
    connect(viewCSV, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_fuelle || item->column() != 0)
            return;
        m_import.SetAusgewaehlt(item->row(), item->checkState() == Qt::Checked);
        AuswahlGlyphe();
    });
    // Item views receive mouse and drag events on their viewport, so the filter has to sit there
    // and not on the widgets themselves.
    for (QWidget* w : {sg->viewport(), lbCSVFields->viewport()}) {
        w->setAcceptDrops(true);
        w->installEventFilter(this);
    }
}

void TfoCSVImport::init()
{
    m_import.init();
    m_import.SetSameAdress(true);
    lbZuordnung->setText(QStringLiteral("Zuordnung: <Neu>"));
    btnBeenden->setText(QStringLiteral("Beenden"));
    btnKonvertieren->setText(QStringLiteral("Konvertieren..."));
    setWindowTitle(QStringLiteral("CSV-Konverter"));
    // Creates both cells of every row. FuelleZuordnung() and the drop code use sg->item(pos, 1)
    // without a null check and depend on this loop.
    for (int pos = 0; pos < CSVFeldAnzahl; ++pos) {
        auto* name = new QTableWidgetItem(CSVFeldName(pos));
        // Fields that must be assigned are shown in red.
        name->setForeground(CSVFeldPflicht(pos) ? QBrush(Qt::red) : palette().windowText());
        sg->setItem(pos, 0, name);
        sg->setItem(pos, 1, new QTableWidgetItem);
    }
    sg->resizeColumnToContents(0);
}

// Runs f and turns an Exception into an error box. The result is true only if f ran to its end;
// what f changed before throwing is not undone. Other exception types pass through.
bool TfoCSVImport::fehlerAbfangen(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (const Exception& e) {
        box(Fehlerbox, e.message());
    }
    return false;
}

void TfoCSVImport::box(TBox art, const QString& text)
{
    // A set hook replaces the box completely, so no modal dialog blocks the caller.
    if (meldung)
        return meldung(art, text);
    if (art == Fehlerbox)
        QMessageBox::critical(this, windowTitle(), text);
    else if (art == Warnung)
        QMessageBox::warning(this, windowTitle(), text);
    else
        QMessageBox::information(this, windowTitle(), text);
}

void TfoCSVImport::Hinweis(const QString& text) { box(Warnung, text); }
void TfoCSVImport::Information(const QString& text) { box(Info, text); }
void TfoCSVImport::Fehler(const QString& text) { box(Fehlerbox, text); }

bool TfoCSVImport::WertDialog(TCSVWertZuordnung& zuordnung)
{
    return wertDialog ? wertDialog(zuordnung) : TfoCSVZuordnung::Zeige(this, zuordnung);
}

ICSVXMLOberflaeche::TPasswortAntwort TfoCSVImport::Passwort(QString& passwort)
{
    // the converter writes plain XML; the zip road is not taken from here
    return passwortDialog ? passwortDialog(passwort) : paAbbruch;
}

// Reads a file and shows it. Nothing is caught here, so an exception from the import reaches the
// caller and the steps after it are skipped.
void TfoCSVImport::Lese(const QString& fileName)
{
    // Without a file name the import stays untouched and only the grid is redrawn.
    if (fileName.isEmpty()) {
        PrepareCSVView();
        return;
    }
    // Must come before reading, as the menu choice decides how the file is read.
    m_import.SetUtf8Import(actUTF8->isChecked());
    m_import.Lese(fileName);
    edTrennzeichen->setText(m_import.Trennzeichen());
    setWindowTitle(QStringLiteral("CSV-Konverter [%1]").arg(QFileInfo(fileName).absoluteFilePath()));
    FuelleZuordnung();
    // An existing assignment is loaded only after the user agrees. On a no, the assignment shown
    // by the first refresh stays.
    const QString vorhanden = m_import.VorhandeneZuordnung();
    if (!vorhanden.isEmpty()) {
        const QString text = QStringLiteral("Soll die vorhandene Zuordnung\r\n\"%1\" \r\ngeladen werden?").arg(vorhanden);
        const bool ja = frage ? frage(text)
                              : QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No) ==
                                    QMessageBox::Yes;
        if (ja) {
            m_import.ZuordnungLaden(vorhanden);
            FuelleZuordnung();
        }
    }
}

void TfoCSVImport::zeigeZuordnungsdatei()
{
    lbZuordnung->setText(m_import.MappingFilename().isEmpty()
                             ? QStringLiteral("Zuordnung: <Neu>")
                             : QStringLiteral("Zuordnung: ") + m_import.MappingFilename());
}

// Brings all widgets in line with the import. The table, the column list, the file label and the
// grid are each rebuilt from it, so text put into a cell beforehand is overwritten.
void TfoCSVImport::FuelleZuordnung()
{
    cbVerantwAdresseKopieren->setChecked(m_import.SameAdress());
    for (int pos = 0; pos < CSVFeldAnzahl; ++pos)
        sg->item(pos, 1)->setText(m_import.Zuordnung(pos));
    FillListBox();
    zeigeZuordnungsdatei();
    PrepareCSVView();
}

void TfoCSVImport::FillListBox()
{
    // addItems() appends, so the old columns have to go first.
    lbCSVFields->clear();
    lbCSVFields->addItems(m_import.SpaltenListe());
}

} // namespace orvik
