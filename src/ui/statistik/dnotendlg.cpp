/*
 * Lets the user view and complete a table of average points per course group and leads through
 * creating, uploading and checking the feedback data. GruppenTbl is the shared state: exec() loads
 * it from the stored values before the window appears, the grid and navigator edit it, a button
 * can recompute it from the database, and done() saves it on closing. Which fields apply depends
 * on the course type of the current record, and the grid, the key filter and the completeness
 * check use the same rule. Prompts, file choice, web addresses and the beep go through replaceable
 * function members.
 */
#include "ui/statistik/dnotendlg.h"

#include "data/abiquery.h"
#include "data/globaldm.h"
#include "exchange/abirm/abirmeinstellungen.h"
#include "exchange/abirm/dnoten.h"
#include "exchange/abirm/dnotengruppen.h"
#include "exchange/abirm/rueckmeldung.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/memorytable.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/fehlerbericht.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"
#include "ui/kartei/datensatznavigator.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// One grid column: the field in GruppenTbl, its heading with fixed line breaks, and its width in
// average characters rather than pixels.
struct Spalte {
    const char* feld;
    const char* titel;
    int breite;
};
// The order is the column order in the grid, and baueGrid() sets the widths by the same index.
// Each feld must exist in GruppenTbl, where it is looked up by name.
const Spalte Spalten[] = {
    {"gruppe", "Kursnr.", 11},
    {"name", "Name", 11},
    {"fach", "Fach", 9},
    {"kurs", "Kursart", 8},
    {"schueler", "Anzahl\nSchüler", 9},
    {"schueler_m", "Anzahl\nSchüler M", 10},
    {"schueler_w", "Anzahl\nSchüler W", 10},
    {"punkte_quali", "Durchschnittliche Punkte\nSemester\nklausuren /\nErgebnisse", 14},
    {"punkte_vorabi", "Durchschnittliche Punkte\nKlausuren\nunter Abitur-\nBedingungen", 14},
    {"punkte_abi", "Durchschnittliche Punkte\nAbitur-\nprüfung", 23},
    {"punkte_abi_m", "Durchschnittliche Punkte\nAbitur-\nprüfung M", 10},
    {"punkte_abi_w", "Durchschnittliche Punkte\nAbitur-\nprüfung W", 10},
};

QPushButton* knopf(QWidget* owner, const char* name, const char* text, const char* hinweis)
{
    auto* b = new QPushButton(QString::fromUtf8(text), owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(hinweis));
    // Push buttons in a dialog are auto-default, so Enter would press whichever has the focus.
    // Switching that off leaves Enter to the one button set as default, SchliessenButton.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TDNotenReport::TDNotenReport(TGlobalDM& dm, const QString& jahrgVerzeichnis, const QString& schulnummer,
                             int schulart, QWidget* owner)
    : QDialog(owner), m_dm(dm), m_verzeichnis(jahrgVerzeichnis), m_schulnummer(schulnummer), m_schulart(schulart)
{
    setObjectName(QStringLiteral("DNotenReport"));
    setWindowTitle(QStringLiteral("Durchschnittsnoten"));
    resize(934, 609);
    setMinimumSize(700, 400);
    setMaximumWidth(950);
    // These members are the presets for contact with the user and the desktop. The methods call
    // them instead of Qt directly, so a caller can replace them after construction.
    meldung = [this](const QString& t, TMsgDlgType typ, QMessageBox::StandardButtons k) {
        return MessageDlgDefaultButton(t, typ, k, 0, 0, this);
    };
    speicherDatei = [this](const QString& vorschlag) {
        return QFileDialog::getSaveFileName(this, QString(), vorschlag, QStringLiteral("XML-Dateien (*.xml)"));
    };
    oeffneAdresse = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    piep = [] { QApplication::beep(); };

    GruppenTbl = new MemoryTable(this);
    GruppenTbl->setObjectName(QStringLiteral("GruppenTbl"));
    // The columns must exist before baueGrid() sets their labels. For the same reason the subjects
    // are opened here: baueGrid() copies them into a selection list once.
    TDNotenGruppen::ErzeugeTabelle(*GruppenTbl);
    m_faecher = std::make_unique<TAbiQuery>(dm.connectionJahrgangDB(), QStringLiteral("SELECT Kuerzel, Name FROM faecher ORDER BY Kuerzel"));
    m_faecher->setObjectName(QStringLiteral("FaecherTable"));
    m_faecher->setReadOnly(true);
    m_faecher->open();
    // Created but not opened in this constructor, unlike the subjects query above.
    m_beste = std::make_unique<TAbiQuery>(dm.connectionJahrgangDB(), TRueckmeldung::BesteSchuelerSql());
    m_beste->setObjectName(QStringLiteral("BesteSchuelerQuery"));

    Report = new TAbiFRReport(this);
    Report->setObjectName(QStringLiteral("Report"));
    Report->Title = QString::fromUtf8("ÜbersichtDurchschnittsnoten");
    RueckmeldedatenReport = new TAbiFRReport(this);
    RueckmeldedatenReport->setObjectName(QStringLiteral("RueckmeldedatenReport"));
    RueckmeldedatenReport->Title = QString::fromUtf8("Rückmeldedaten für Abitur");
    Front = new TAbiFrxHelper(this);
    new TfrxDBDataset(this, GruppenTbl, QStringLiteral("frGruppen"));
    new TfrxDBDataset(this, m_beste.get(), QStringLiteral("BesteSchueler"));
    new TfrxUserDataSet(this, QStringLiteral("Jahrgang"));
    // Kept in a member because its number of rows is known only after GeneriereDaten() has filled
    // m_daten; until then it is 0.
    m_gebJG = new TfrxUserDataSet(this, QStringLiteral("GebJGAnzahl"), 0);
    new TfrxUserDataSet(this, QStringLiteral("ErgebnisseBest"));

    auto* l = new QVBoxLayout(this);
    baueGrid();
    l->addWidget(Grid, 1);
    using K = TDatensatzNavigator;
    Navigator = new TDatensatzNavigator(GruppenTbl, {K::Einfuegen, K::Loeschen, K::Speichern, K::Abbrechen}, this);
    l->addWidget(Navigator);
    HinweisLabel = new QLabel(QString::fromUtf8("Bereits erfolgte Eingaben werden gespeichert und stehen zu einem "
                                                "späteren Zeitpunkt wieder zur Verfügung."),
                              this);
    HinweisLabel->setObjectName(QStringLiteral("HinweisLabel"));
    HinweisLabel->setStyleSheet(QStringLiteral("font-weight: bold; color: green;"));
    l->addWidget(HinweisLabel);
    baueKnoepfe();
}

// The table is a child that the base class deletes later; closing it here happens while the
// dialog's other members still exist.
TDNotenReport::~TDNotenReport() { GruppenTbl->close(); }

// Binds the table to the grid and sets up what depends on the data: selection lists for two
// columns, hidden fields, tinted gaps and widths.
void TDNotenReport::baueGrid()
{
    Grid = new TAbiDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    QStringList felder;
    for (const Spalte& s : Spalten) {
        felder << QString::fromLatin1(s.feld);
        GruppenTbl->fieldByName(QString::fromLatin1(s.feld)).setDisplayLabel(QString::fromUtf8(s.titel));
    }
    Grid->setDataset(GruppenTbl, felder);
    FachAuswahl = new QComboBox(this);
    FachAuswahl->setObjectName(QStringLiteral("FachAuswahl"));
    FachAuswahl->hide();
    // The list shows code and name but carries the bare code as its data. A subject with code D
    // and name Deutsch appears as "D  Deutsch" with the data "D".
    for (int row = 0; row < m_faecher->recordCount(); ++row)
        m_faecher->withRow(row, [&] {
            const QString k = m_faecher->value(QStringLiteral("Kuerzel")).toString();
            FachAuswahl->addItem(k + QStringLiteral("  ") + m_faecher->value(QStringLiteral("Name")).toString(), k);
        });
    KursAuswahl = new QComboBox(this);
    KursAuswahl->setObjectName(QStringLiteral("KursAuswahl"));
    KursAuswahl->hide();
    // Editable, so a course type other than the three offered can be typed in.
    KursAuswahl->setEditable(true);
    for (const char* k : {KursP1bisP3, "P4", "P5"})
        KursAuswahl->addItem(QString::fromLatin1(k), QString::fromLatin1(k));
    Grid->addControlType(QStringLiteral("fach"), QStringLiteral("CustomEdit"), FachAuswahl);
    Grid->addControlType(QStringLiteral("kurs"), QStringLiteral("CustomEdit"), KursAuswahl);
    Grid->Loaded();
    Grid->setAllowFieldHiding(true);
    // The decision is taken for the table's current record, so the same column can be shown in one
    // row and hidden in another.
    Grid->setOnIsFieldHidden([this](QObject*, Field* f, bool& hidden) { hidden = !IsFieldRelevant(f->name()); });
    // Tints the cell of a missing value in the three overall averages. A null in punkte_abi is
    // coloured, a null in punkte_abi_m is not. An empty result leaves a cell's look unchanged.
    Grid->datasetModel()->weitereRolle = [](int row, const Field& f, int role) -> QVariant {
        if (role != Qt::BackgroundRole || (f.name() != QLatin1String("punkte_quali") &&
                                           f.name() != QLatin1String("punkte_vorabi") && f.name() != QLatin1String("punkte_abi")))
            return {};
        return f.dataset().valueAt(row, f.index()).isNull() ? QVariant(QColor(0xF2, 0xDD, 0xDC)) : QVariant();
    };
    const int zeichen = Grid->fontMetrics().averageCharWidth();
    // With an average character width of 7 pixels, Kursnr. gets 11 * 7 + 8 = 85 pixels and
    // punkte_abi 23 * 7 + 8 = 169.
    for (int i = 0; i < int(std::size(Spalten)); ++i)
        Grid->setColumnWidth(i, Spalten[i].breite * zeichen + 8);
    // The longest headings contain four fixed lines; six lines of height leave room for wrapping
    // in the narrow columns.
    Grid->horizontalHeader()->setMinimumHeight(6 * Grid->fontMetrics().height());
    Grid->installEventFilter(this);
}

void TDNotenReport::baueKnoepfe()
{
    CopyCalcValuesBtn = knopf(this, "CopyCalcValuesBtn", "1. Durchschnittsnoten &erzeugen",
                              "Trägt die aus dem Datenbestand berechneten durchschnittlichen Punkte ein.");
    RueckmeldungBtn = knopf(this, "RueckmeldungBtn", "2. Rückmeldedaten &erzeugen",
                            "Erzeugt die Datei mit den Rückmeldedaten für das Zentralabitur.");
    btnUploadRueckmeldung = knopf(this, "btnUploadRueckmeldung", "3. Rückmeldedaten hochladen",
                                  "Rueckmld.xml auf den Server laden.");
    btnCheck = knopf(this, "btnCheck", "4. Prüfen",
                     "Bitte prüfen Sie die auf dem Servereingetragenen Ergebnisse auf Richtigkeit und ergänzen Sie "
                     "die fehlenden Eingaben.");
    DNOAnzeigenButton = knopf(this, "DNOAnzeigenButton", "&Durchschnittsnoten anzeigen",
                              "Zeigt die Durchschnittsnotenübersicht an");
    RMDAnzeigenButton = knopf(this, "RMDAnzeigenButton", "&Rückmeldedaten anzeigen",
                              "Zeigt die Daten an, die in der Rückmeldedatei enthalten sein werden.");
    SchliessenButton = knopf(this, "SchliessenButton", "&Speichern und Schließen",
                             "Speichert die eingegebenen Daten und schließt das Fenster");
    SchliessenButton->setDefault(true);
    HilfeButton = knopf(this, "HilfeButton", "&Hilfe", "");
    auto* zeile1 = new QHBoxLayout;
    for (QPushButton* b : {CopyCalcValuesBtn, RueckmeldungBtn, btnUploadRueckmeldung, btnCheck})
        zeile1->addWidget(b);
    auto* zeile2 = new QHBoxLayout;
    for (QPushButton* b : {DNOAnzeigenButton, RMDAnzeigenButton})
        zeile2->addWidget(b);
    zeile2->addStretch();
    zeile2->addWidget(SchliessenButton);
    zeile2->addWidget(HilfeButton);
    // Relies on the constructor having installed a QVBoxLayout; the button rows go below the hint
    // label already in it.
    auto* l = static_cast<QVBoxLayout*>(layout());
    l->addLayout(zeile1);
    l->addLayout(zeile2);
    connect(CopyCalcValuesBtn, &QPushButton::clicked, this, [this] { CopyCalcValuesBtnClick(); });
    connect(RueckmeldungBtn, &QPushButton::clicked, this, [this] { RueckmeldungBtnClick(); });
    connect(btnUploadRueckmeldung, &QPushButton::clicked, this, [this] { btnUploadRueckmeldungClick(); });
    connect(btnCheck, &QPushButton::clicked, this, [this] { btnCheckClick(); });
    connect(DNOAnzeigenButton, &QPushButton::clicked, this, [this] { DNOAnzeigenButtonClick(); });
    connect(RMDAnzeigenButton, &QPushButton::clicked, this, [this] { RMDAnzeigenButtonClick(); });
    connect(SchliessenButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(HilfeButton, &QPushButton::clicked, this, [this] {
        // The help callback is optional; without one the button does nothing.
        if (hilfe)
            hilfe(QStringLiteral("Kurse.chm"), 56);
    });
}

// The data is loaded on each call, just before the window appears. Showing the dialog by show() or
// open() would bypass this step.
int TDNotenReport::exec()
{
    GeneriereDaten();
    return QDialog::exec();
}

// A directory set in schemaVerzeichnis takes precedence; otherwise SchemaBeimProgramm() determines
// the path.
QString TDNotenReport::schema(const char* datei) const
{
    return schemaVerzeichnis.isEmpty() ? SchemaBeimProgramm(datei)
                                       : QDir(schemaVerzeichnis).filePath(QString::fromLatin1(datei));
}

TModalResult TDNotenReport::frage(const QString& text, TMsgDlgType typ, QMessageBox::StandardButtons knoepfe)
{
    return meldung(text, typ, knoepfe);
}

// Brings in the stored averages first, then aggregates the figures from the database into m_daten.
// Loading can report trouble in two ways, through the callback or by an exception. Both lead to a
// message and neither stops the aggregation.
void TDNotenReport::GeneriereDaten()
{
    m_daten.Clear();
    try {
        TDNoten::Load(*GruppenTbl, m_verzeichnis,
                      [this](const QString& t) { frage(t, mtError, QMessageBox::Ok); }, schema(DNotenSchemaFileName));
    } catch (const std::exception& e) {
        frage(QString::fromUtf8("Beim Einlesen gespeicherter Durchschnittsnoten sind Fehler aufgetreten.\r\n") +
                  QString::fromUtf8(e.what()),
              mtError, QMessageBox::Ok);
    }
    TAbiDataAggregation a(m_dm.connectionJahrgangDB());
    // The aggregation gets the dialog's own source for today's date, so both work with the same
    // day.
    a.heute = heute;
    a.Fuelle(m_daten);
    // Must follow Fuelle(), which supplies the entries counted here.
    m_gebJG->RangeEndCount = m_daten.FJahrgangsAnzahlen.Count();
}

// The one exception is punkte_vorabi in a P5 course, with "p5" treated alike. The course type
// comes from the current record, so a caller must be positioned on the row it asks about. For a P4
// row every field is relevant.
bool TDNotenReport::IsFieldRelevant(const QString& field) const
{
    return !(field == QLatin1String("punkte_vorabi") &&
             GruppenTbl->value(QStringLiteral("kurs")).toString().compare(QLatin1String("P5"), Qt::CaseInsensitive) == 0);
}

// Looks for a relevant field without a value. Null counts as missing, while a 0 is text and counts
// as entered; an empty table is complete. The walk must move the cursor because IsFieldRelevant()
// reads the current record. At the first gap the cursor stays on that record; after a full pass it
// returns to the bookmark.
bool TDNotenReport::AlleDatenEingegeben()
{
    GruppenTbl->checkBrowseMode();
    const Bookmark marke = GruppenTbl->bookmark();
    for (GruppenTbl->first(); !GruppenTbl->eof(); GruppenTbl->next())
        for (const QString& s : TDNotenGruppen::Spalten())
            if (IsFieldRelevant(s) && GruppenTbl->value(s).toString().isEmpty())
                return false;
    if (GruppenTbl->bookmarkValid(marke))
        GruppenTbl->gotoBookmark(marke);
    return true;
}

bool TDNotenReport::eventFilter(QObject* o, QEvent* e)
{
    if (o == Grid && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        Field* f = Grid->datasetModel()->fieldAt(Grid->currentIndex().column());
        // Typing "7" into punkte_vorabi of a P5 row beeps and is swallowed before the grid can act
        // on it. Arrow keys, Tab and other keys without printable text pass through, so the user
        // can still leave the cell. With no current column there is no field and nothing is
        // blocked.
        if (f && !k->text().isEmpty() && k->text().at(0).isPrint() && !IsFieldRelevant(f->name())) {
            piep();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TDNotenReport::CopyCalcValuesBtnClick()
{
    if (frage(QString::fromUtf8("Sie generieren nun die Durchschnittsnoten aus der Datenbank neu.\r\n Die im Modul "
                                "Rückmeldung schon eingegebenen Ergebnisse werden überschrieben. Wollen Sie wirklich "
                                "Durchschnittsnoten erzeugen?"),
              mtWarning, QMessageBox::Yes | QMessageBox::No) != mrYes)
        return;
    // An edit in progress is dealt with before the calculation changes the table underneath it.
    GruppenTbl->checkBrowseMode();
    TDNotenGruppen::BerechneGruppen(m_dm.connectionJahrgangDB(), *GruppenTbl);
    GruppenTbl->first();
}

// The address depends on the year, taken from the replaceable heute rather than read from the
// clock here.
void TDNotenReport::btnUploadRueckmeldungClick() { oeffneAdresse(QUrl(LandUploadAdresse(heute().year()))); }

void TDNotenReport::btnCheckClick() { oeffneAdresse(QUrl(LandPruefAdresse())); }

// Returns whether the dialog may close. Retry goes round the loop and saves again, Ignore allows
// closing without saving, and any other answer keeps the dialog open.
bool TDNotenReport::FormCloseQuery()
{
    for (;;) {
        try {
            // Inside the try block, so an entry that cannot be accepted leads to the same question
            // as a failed write.
            GruppenTbl->checkBrowseMode();
            TDNoten::Save(*GruppenTbl, m_verzeichnis);
            return true;
        } catch (const std::exception& e) {
            const TModalResult r =
                frage(QString::fromUtf8("Die Durchschnittsnoten konnten nicht gespeichert werden. ") +
                          QString::fromUtf8(e.what()),
                      mtError, QMessageBox::Cancel | QMessageBox::Retry | QMessageBox::Ignore);
            if (r == mrIgnore)
                return true;
            if (r != mrRetry)
                return false;
        }
    }
}

// Qt routes Escape and the window's close button through reject() to done(), so these ways out
// save as well. The requested result is ignored and the dialog reports Accepted. If
// FormCloseQuery() refuses, returning without the base call keeps the window open.
void TDNotenReport::done(int)
{
    if (!m_geschlossen && !FormCloseQuery())
        return;
    // Remembers the agreed closing, so a further call neither saves nor asks again.
    m_geschlossen = true;
    m_faecher->close();
    QDialog::done(QDialog::Accepted);
}

} // namespace orvik
