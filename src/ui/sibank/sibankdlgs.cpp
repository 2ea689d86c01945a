/*
 * Two modal dialogs that run a SIBANK file against the data module: one imports language
 * information, the other reconciles personal data. Both follow the same path: a file is chosen
 * into m_datei, the start button opens it as a TSibankTabelle and hands it to an import object,
 * which gets the shared error collector and a progress bar. A thrown Exception ends in an error
 * box and leaves the dialog open, while a completed run closes it. The language import also needs
 * the table that assigns a subject code to each SIBANK language.
 */
#include "ui/sibank/sibankdlgs.h"

#include "data/dm.h"
#include "exchange/sibank/sibankimport.h"
#include "exchange/sibank/sibanktabelle.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

// The literals contain umlauts in UTF-8, so every text with them has to pass through here and not
// through a Latin-1 conversion.
QString S(const char* s) { return QString::fromUtf8(s); }

// Locks a single cell while the table itself stays editable. The caller owns the new item until
// setItem hands it to a table.
QTableWidgetItem* nurLesen(const QString& text)
{
    auto* i = new QTableWidgetItem(text);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

QLabel* info(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(S("QLabel { background: #c8f0c8; color: #004000; padding: 4px; }"));
    return l;
}

// Kept as a raw UTF-8 literal shared by both start buttons, and converted with S() where it is
// shown.
const char* const KeineDatei = "Bitte wählen Sie zuerst eine SIBANK-Datei aus.";

} // namespace

// ------------------------------------------------------- language import

TSibWinSprachenImportDlg::TSibWinSprachenImportDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(S("SibWinSprachenImportDlg"));
    setWindowTitle(S("Import der Sprache-Informationen aus Sibank für Windows"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(info(S("Sie können die Sprach-Informationen aus Sibank für Windows nach Sevrano übertragen.\n"
                        "Die Zuordnung eines Schülers geschieht dabei über seinen Namen und sein Geburtsdatum."),
                      this));
    auto* eins = new QHBoxLayout;
    eins->addWidget(new QLabel(S("1. Datei auswählen"), this));
    DateiAuswahl = new QPushButton(S("Datei-Auswahl"), this);
    eins->addWidget(DateiAuswahl);
    eins->addStretch(1);
    l->addLayout(eins);
    auto* zwei = new QGridLayout;
    zwei->addWidget(new QLabel(S("2. Sprach-Zuordnung festlegen:"), this), 0, 0);
    zwei->addWidget(new QLabel(S("verfügbare Sprachen:"), this), 0, 1);
    // Row 0 holds the column titles and rows 1 to 8 the languages, which is why there are nine
    // rows and the real horizontal header is hidden below. ImportStartClick relies on this layout,
    // because it uses a language's number directly as the row.
    SprachZuordnung = new QTableWidget(9, 2, this);
    SprachZuordnung->setObjectName(S("SprachZuordnung"));
    VerfuegbareSprachen = new QTableWidget(0, 2, this);
    VerfuegbareSprachen->setObjectName(S("VerfuegbareSprachen"));
    VerfuegbareSprachen->setHorizontalHeaderLabels({S("Kürzel"), S("Name")});
    // This table is only for looking up codes; they are typed into the second column of
    // SprachZuordnung.
    VerfuegbareSprachen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QTableWidget* t : {SprachZuordnung, VerfuegbareSprachen}) {
        t->verticalHeader()->setVisible(false);
        t->horizontalHeader()->setStretchLastSection(true);
    }
    SprachZuordnung->horizontalHeader()->setVisible(false);
    zwei->addWidget(SprachZuordnung, 1, 0);
    zwei->addWidget(VerfuegbareSprachen, 1, 1);
    l->addLayout(zwei, 1);
    auto* bis = new QHBoxLayout;
    bis->addWidget(new QLabel(S("Fremdsprache belegt bis:"), this));
    BisEdit = new QLineEdit(S("10"), this);
    bis->addWidget(BisEdit);
    bis->addStretch(1);
    l->addLayout(bis);
    l->addWidget(new QLabel(S("3. Klassen-Filter setzen:"), this));
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(S("nur Schüler betrachten, deren Klassenfeld beinhaltet:"), this));
    KlassenFilter = new QLineEdit(S("10"), this);
    filter->addWidget(KlassenFilter);
    filter->addStretch(1);
    l->addLayout(filter);
    auto* vier = new QHBoxLayout;
    vier->addWidget(new QLabel(S("4. Import starten"), this));
    ImportStart = new QPushButton(S("Import starten"), this);
    // Without this, the button could become the default while it has the focus, and Enter would
    // start the import. Enter is meant for the close button.
    ImportStart->setAutoDefault(false);
    vier->addWidget(ImportStart);
    vier->addStretch(1);
    SchliessenButton = new QPushButton(S("Schließen"), this);
    SchliessenButton->setDefault(true);
    vier->addWidget(SchliessenButton);
    l->addLayout(vier);
    Fortschritt = new QProgressBar(this);
    Fortschritt->setVisible(false);
    l->addWidget(Fortschritt);
    connect(DateiAuswahl, &QPushButton::clicked, this, [this] { DateiAuswahlClick(); });
    connect(ImportStart, &QPushButton::clicked, this, [this] { ImportStartClick(); });
    connect(SchliessenButton, &QPushButton::clicked, this, [this] { accept(); });
    // Fills both tables and therefore has to come after they are created.
    FormCreate();
    resize(620, 560);
}

// Writes the title row, presets a code for each SIBANK language and lists the year group's
// subjects. Both tables draw on the same subject list, so a preset code can always be found on the
// right.
void TSibWinSprachenImportDlg::FormCreate()
{
    SprachZuordnung->setItem(0, 0, nurLesen(S("Original")));
    SprachZuordnung->setItem(0, 1, nurLesen(S("Sevrano-Kürzel")));
    // Sorted by Aufgabenfeld, ZeugnisPos and code instead of by code alone.
    const auto faecher = SibankFremdsprachen(m_dm, true);
    QStringList codes;
    for (const auto& [kuerzel, name] : faecher)
        codes << kuerzel;
    int r = 1;
    for (const TSibankSprache& s : SibankSprachen()) {
        SprachZuordnung->setItem(r, 0, nurLesen(S(s.label)));
        // A default code is entered only if the year group has a subject with exactly that code.
        // If the default were "E" and only "F" and "L" existed, the cell would stay empty but
        // editable for the user.
        SprachZuordnung->setItem(r, 1, new QTableWidgetItem(codes.contains(S(s.vorgabe)) ? S(s.vorgabe) : QString()));
        ++r;
    }
    VerfuegbareSprachen->setRowCount(int(faecher.size()));
    for (int i = 0; i < int(faecher.size()); ++i) {
        VerfuegbareSprachen->setItem(i, 0, new QTableWidgetItem(faecher[i].first));
        VerfuegbareSprachen->setItem(i, 1, new QTableWidgetItem(faecher[i].second));
    }
}

void TSibWinSprachenImportDlg::DateiAuswahlClick()
{
    const QString datei = dateiWahl(this, m_datei);
    // Cancelling returns an empty string, and the file chosen earlier stays in force.
    if (!datei.isEmpty())
        m_datei = datei;
}

void TSibWinSprachenImportDlg::ImportStartClick()
{
    if (m_datei.isEmpty()) {
        ShowErrorBox(this, S(KeineDatei));
        return;
    }
    // Translates a SIBANK language number into the code entered by the user: number 3 reads row 3,
    // column 1. Numbers outside 1 to 8 and missing cells give an empty string, so the title in row
    // 0 can never be taken for a code.
    const auto kuerzel = [this](int id) {
        const QTableWidgetItem* i = id >= 1 && id <= 8 ? SprachZuordnung->item(id, 1) : nullptr;
        return i ? i->text().trimmed() : QString();
    };
    Fortschritt->setVisible(true);
    // Declared before lauf, which keeps its address, so that the bar is destroyed after the import
    // object.
    TFortschrittBalken balken(nullptr, Fortschritt);
    TSibankSprachenImport lauf(m_dm, fehler(), &balken);
    bool fertig = false;
    try {
        // Opening the file belongs inside the try block, so that an Exception from it reaches the
        // same error box as one from the run.
        const TSibankTabelle t(m_datei);
        // BisEdit is free text; toInt turns anything that is not a whole number into 0.
        lauf.Lauf(t, KlassenFilter->text(), kuerzel, BisEdit->text().toInt());
        fertig = true;
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
    Fortschritt->setVisible(false);
    // Reached after a failed run too, so that entries collected before the Exception are not
    // passed over.
    fehler().AktiviereBeiFehler();
    // After a failure the dialog stays open with its assignments intact, and another file can be
    // tried.
    if (fertig)
        accept();
}

// -------------------------------------------------------- reconciliation

TSibAbgleichDlg::TSibAbgleichDlg(TDM& dm, TSibankDienste dienste, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_dienste(std::move(dienste))
{
    setObjectName(S("SibAbgleichDlg"));
    setWindowTitle(S("Abgleich der Personaldaten mit Sibank-Bestand"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(info(S("Wenn Sie die Schülerpersonal-Daten zuvor aus Sibank für Windows importiert haben,\n"
                        "können Sie eventuelle Änderungen am Ausgangsdatenbestand automatischen nachführen"),
                      this));
    auto* datei = new QHBoxLayout;
    datei->addWidget(new QLabel(S("Abgleich-Datei:"), this));
    DateiLabel = new QLabel(this);
    DateiLabel->setObjectName(S("DateiLabel"));
    datei->addWidget(DateiLabel, 1);
    Aendern = new QPushButton(S("ändern"), this);
    Aendern->setAutoDefault(false);
    datei->addWidget(Aendern);
    l->addLayout(datei);
    auto* knoepfe = new QHBoxLayout;
    AbgleichStart = new QPushButton(S("Abgleich starten"), this);
    AbgleichStart->setAutoDefault(false);
    knoepfe->addWidget(AbgleichStart);
    knoepfe->addStretch(1);
    SchliessenButton = new QPushButton(S("Schließen"), this);
    SchliessenButton->setDefault(true);
    knoepfe->addWidget(SchliessenButton);
    l->addLayout(knoepfe);
    Fortschritt = new QProgressBar(this);
    Fortschritt->setVisible(false);
    l->addWidget(Fortschritt);
    connect(Aendern, &QPushButton::clicked, this, [this] { DateiAuswahlClick(); });
    connect(AbgleichStart, &QPushButton::clicked, this, [this] { AbgleichStartClick(); });
    connect(SchliessenButton, &QPushButton::clicked, this, [this] { accept(); });
    // The callback is optional, and calling an empty std::function would throw. Without it the
    // dialog starts with no file, and the start button asks for one.
    m_datei = m_dienste.letzterImport ? m_dienste.letzterImport() : QString();
    // Native separators are for display only; m_datei keeps the path in Qt's form for opening and
    // storing.
    DateiLabel->setText(QDir::toNativeSeparators(m_datei));
    resize(620, 180);
}

void TSibAbgleichDlg::DateiAuswahlClick()
{
    const QString datei = dateiWahl(this, m_datei);
    if (datei.isEmpty())
        return;
    m_datei = datei;
    DateiLabel->setText(QDir::toNativeSeparators(datei));
}

void TSibAbgleichDlg::AbgleichStartClick()
{
    if (m_datei.isEmpty()) {
        ShowErrorBox(this, S(KeineDatei));
        return;
    }
    Fortschritt->setVisible(true);
    TFortschrittBalken balken(nullptr, Fortschritt);
    TSibankAbgleich lauf(m_dm, fehler(), &balken);
    // Empty means the run did not finish. A finished run that updated nobody holds 0 and still
    // counts as success, which a plain int could not tell apart.
    std::optional<int> anzahl;
    try {
        // Stored before the file is opened, so the choice is remembered even if the reconciliation
        // then fails.
        if (m_dienste.setzeLetzterImport)
            m_dienste.setzeLetzterImport(m_datei);
        const TSibankTabelle t(m_datei);
        anzahl = lauf.Lauf(t);
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
    Fortschritt->setVisible(false);
    if (anzahl) {
        // The dialog closes first, so the message below belongs to the parent window and not to
        // the dialog that has just been hidden.
        accept();
        // The count appears only when the collector has entries: with 12 updates and one entry the
        // text names 12 pupils, while with no entries it just reports success.
        if (fehler().zeilen.isEmpty())
            meldung(parentWidget(), S("Abgleich erfolgreich durchgeführt."));
        else
            meldung(parentWidget(), S("Abgleich durchgeführt: %1 Schüler wurden aktualisiert. Nicht alle Schüler "
                                      "konnten abgeglichen werden; die Gründe stehen in der Fehlerliste.")
                                        .arg(*anzahl));
    }
    // Comes after the message because that text refers the user to the error list. It also runs
    // when the reconciliation was broken off.
    fehler().AktiviereBeiFehler();
}

} // namespace orvik
