/*
 * Creates one pupil per row of the working copy that the general import dialog holds. The list
 * buttons collect the distinct source values of a column, and each combo box writes its chosen
 * code into the matching translation table, which the import reads later. A run may first empty
 * the pupil table; then each filtered row is written in its own transaction, so a failing row
 * lands in the error list and the other rows stay. Within a row the targets are written in the
 * order of their table, after the pupil has been appended. The automatic-insert, automatic-delete
 * and direct-check flags of the data module are shared state, which local guard objects set back
 * on every way out.
 */
#include "ui/tabimport/schuelerimportdlg.h"

#include "data/dm.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/tables/settingsstreamreader.h"
#include "platform/tables/settingsstreamwriter.h"
#include "platform/ui/scrollbarerinhalt.h"
#include "ui/kataloge/kataloge.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Selects the conversion in schreibeZiele. bErz marks the parts of a name that are joined into one
// column instead of being written one by one.
enum Behandlung { bText, bGeschlecht, bDatum, bReligion, bNation, bMemo, bJaNein, bErz };

struct ZielDef {
    const char* text;
    const char* spalte;
    Behandlung behandlung;
};

// The position is the target number, so the order must match the enum Ziel of the dialog. The
// array has the size ZielAnzahl, so a forgotten entry would still compile and leave null pointers.
// Three entries share the column Erziehungsberechtigt: the whole name comes first, and the joined
// parts overwrite it later.
const ZielDef kZiele[TSchuelerImportDlg::ZielAnzahl] = {
    {"Schüler-Nummer", "SchuelerNr", bText},
    {"Vorname (Rufname)", "Vorname", bText},
    {"Vorname (Zeugnis)", "ZeugnisVorname", bText},
    {"Nachname", "Nachname", bText},
    {"Geschlecht", "Geschlecht", bGeschlecht},
    {"Geburtsdatum", "Geburtsdatum", bDatum},
    {"Geburtsort", "Geburtsort", bText},
    {"Straße", "Strasse", bText},
    {"PLZ", "PLZ", bText},
    {"Wohnort", "Wohnort", bText},
    {"Telefon", "Telefon", bText},
    {"Religion", "Religion", bReligion},
    {"Nationalität", "Nation", bNation},
    {"Bemerkungen", "Bemerkungen", bMemo},
    {"Attribut", "Attribut", bText},
    {"Lehrer-Kind?", "LehrerKind", bJaNein},
    {"Einführungsphase", "Klasse11", bText},
    {"Erziehungsber.(ganzer Name)", "Erziehungsberechtigt", bText},
    {"Erziehungsber.(Vorname)", "Erziehungsberechtigt", bErz},
    {"Erziehungsber.(Nachname)", "Erziehungsberechtigt", bErz},
    {"Volljährig am", "VollJaehrig", bDatum},
    {"Berecht.-Erwerb(Schule)", "ErwerbSchule", bText},
    {"Berecht.-Erwerb(Klasse)", "ErwerbKlasse", bText},
    {"Eintritt(Schule)", "EintrittSchule", bText},
    {"Eintritt(Datum)", "EintrittDatum", bDatum},
};

// Keeps the order of kZiele, so an index into the list handed to the base class is also the target
// number used with mapping() and SourceField().
QStringList zielTexte()
{
    QStringList t;
    for (const ZielDef& z : kZiele)
        t << QString::fromUtf8(z.text);
    return t;
}

// Returned open and empty. As long as no values have been listed, Uebersetzung finds no row and
// gives an empty string.
std::unique_ptr<MemoryTable> uebersTabelle()
{
    auto t = std::make_unique<MemoryTable>();
    t->addField(QStringLiteral("Original"), QMetaType::QString, 30);
    t->addField(QStringLiteral("Kuerzel"), QMetaType::QString, 10);
    t->open();
    return t;
}

// Starts without rows; auflisten adds one per distinct source value.
QTableWidget* uebersGrid(QWidget* parent)
{
    auto* g = new QTableWidget(0, 2, parent);
    g->setHorizontalHeaderLabels({QStringLiteral("Original"), QStringLiteral("Sevrano-Kürzel")});
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(22);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

TSchuelerImportDlg::TSchuelerImportDlg(TDM* dm, const QString& datenVerzeichnis, QWidget* parent)
    : TGeneralImportDlg(dm, datenVerzeichnis, QStringLiteral("SchuelerImportDlg"), zielTexte(), parent),
      ReligionUebers(uebersTabelle()), NationUebers(uebersTabelle())
{
    setWindowTitle(QStringLiteral("Schüler-Kartei importieren"));
    auto* row = new QHBoxLayout;
    auto* modus = new QGroupBox(QStringLiteral("Überspielmodus"), this);
    auto* modusLayout = new QVBoxLayout(modus);
    AnfuegenBtn = new QRadioButton(QStringLiteral("Datensätze &anfügen"), modus);
    ErsetzenBtn = new QRadioButton(QStringLiteral("Datensätze &ersetzen"), modus);
    AnfuegenBtn->setChecked(true);
    modusLayout->addWidget(AnfuegenBtn);
    modusLayout->addWidget(ErsetzenBtn);
    GeschlechtGrid = createGrid(QStringLiteral("M oder W"), modus);
    modusLayout->addWidget(GeschlechtGrid);
    row->addWidget(modus);

    // Takes the grid and button pointers by reference and sets the members through them. They have
    // no value before that, so both calls must come before the connects below.
    auto block = [this, row](const QString& titel, QTableWidget*& grid, QPushButton*& listen, QPushButton*& bearbeiten,
                             const QString& listenText, const QString& bearbeitenText) {
        auto* box = new QGroupBox(titel, this);
        auto* l = new QVBoxLayout(box);
        grid = uebersGrid(box);
        l->addWidget(grid);
        listen = new QPushButton(listenText, box);
        bearbeiten = new QPushButton(bearbeitenText, box);
        l->addWidget(listen);
        l->addWidget(bearbeiten);
        row->addWidget(box);
    };
    block(QStringLiteral("Religion"), ReligionGrid, KonfessionenAuflistenBtn, KonfessionenBearbeitenBtn,
          QStringLiteral("Konfessionen auflisten"), QStringLiteral("Konfessionen bearbeiten"));
    block(QStringLiteral("Nationalität"), NationGrid, NationalitaetenAuflistenBtn, NationalitaetenBearbeitenBtn,
          QStringLiteral("Nationalitäten auflisten"), QStringLiteral("Nationalitäten bearbeiten"));
    auto* box = new QWidget(this);
    box->setLayout(row);
    box->setFixedHeight(220);
    dialogArea()->addWidget(box);
    // The form keeps its width and is never lower than designed.
    BildschirmGerecht(this, 900, 900, 860);
    connect(KonfessionenAuflistenBtn, &QPushButton::clicked, this, &TSchuelerImportDlg::KonfessionenAuflistenClick);
    connect(NationalitaetenAuflistenBtn, &QPushButton::clicked, this, &TSchuelerImportDlg::NationalitaetenAuflistenClick);
    // the catalogue windows open modally
    connect(KonfessionenBearbeitenBtn, &QPushButton::clicked, this, [this] {
        if (this->dm())
            TReligionenDlg::ModalZeigen(*this->dm(), this);
    });
    connect(NationalitaetenBearbeitenBtn, &QPushButton::clicked, this, [this] {
        if (this->dm())
            TNationenDlg::ModalZeigen(*this->dm(), this);
    });
}

TSchuelerImportDlg::~TSchuelerImportDlg() = default;

int TSchuelerImportDlg::TransferMode() const
{
    return ErsetzenBtn->isChecked() ? 1 : 0;
}

// Stores the mode first and the grid second; ReadDlgSettings has to read them in the same order.
// The religion and nation translations are not written here.
void TSchuelerImportDlg::WriteDlgSettings(SettingsStreamWriter& w)
{
    w.writeInteger(TransferMode());
    WriteGrid(w, GeschlechtGrid);
}

void TSchuelerImportDlg::ReadDlgSettings(SettingsStreamReader& r)
{
    // Only 1 selects replacing. Another number, such as 2, falls back to appending, which deletes
    // nothing.
    const qint32 mode = r.readInteger();
    (mode == 1 ? ErsetzenBtn : AnfuegenBtn)->setChecked(true);
    ReadGrid(r, GeschlechtGrid);
}

void TSchuelerImportDlg::KonfessionenAuflistenClick()
{
    auflisten(zReligion, *ReligionUebers, ReligionGrid, QStringLiteral("ReligionenTable"));
}

void TSchuelerImportDlg::NationalitaetenAuflistenClick()
{
    auflisten(zNation, *NationUebers, NationGrid, QStringLiteral("NationenTable"));
}

// Rebuilds the translation table and its grid from the source column mapped to the target. Codes
// chosen earlier are dropped. If the target has no mapping or the column is missing, it returns
// before anything is cleared.
void TSchuelerImportDlg::auflisten(int position, MemoryTable& uebers, QTableWidget* grid, const QString& katalog)
{
    MemoryTable& w = workingCopy();
    const QString feld = mapping(position);
    if (!w.isActive() || feld.isEmpty() || !w.findField(feld))
        return;
    uebers.emptyTable();
    QStringList werte;
    // The cursor of the working copy walks through all rows here, so attached controls are held
    // still until it is back on the first row.
    w.disableControls();
    for (w.first(); !w.eof(); w.next()) {
        const QString v = SourceText(w.fieldByName(feld));
        // Compares without regard to case: "ev" followed by "EV" gives one entry, in the spelling
        // met first. Empty values and rows outside the filter are not offered.
        if (!v.isEmpty() && PassesFilter() && !werte.contains(v, Qt::CaseInsensitive))
            werte << v;
    }
    w.first();
    w.enableControls();
    // The empty code comes first, so a new combo box starts on "no code", in step with the empty
    // Kuerzel appended for its row. If the catalogue is missing or closed, this is the only
    // choice.
    QStringList codes{QString()};
    if (Dataset* k = dm()->dataset(katalog); k && k->isActive())
        for (int i = 0; i < k->recordCount(); ++i)
            k->withRow(i, [&] { codes << k->value(QStringLiteral("Kuerzel")).toString().toUpper(); });
    grid->setRowCount(0);
    for (const QString& v : werte) {
        uebers.appendRecord({v, QString()});
        const int row = grid->rowCount();
        grid->insertRow(row);
        auto* item = new QTableWidgetItem(v);
        // Leaves out the editable flag: the source text is the key by which the combo box finds
        // its row.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, 0, item);
        auto* combo = new QComboBox(grid);
        combo->addItems(codes);
        grid->setCellWidget(row, 1, combo);
        // Connected after the codes are filled in, so the filling writes nothing. v is captured by
        // value because the list it comes from is gone when the user chooses; uebers is a table
        // the dialog owns.
        connect(combo, &QComboBox::currentTextChanged, this, [&uebers, v](const QString& code) {
            if (uebers.locate(QStringLiteral("Original"), v)) {
                uebers.edit();
                uebers.setValue(QStringLiteral("Kuerzel"), code);
                uebers.post();
            }
        });
    }
}

QString TSchuelerImportDlg::Uebersetzung(MemoryTable& uebers, const QString& original) const
{
    // Found without regard to case, as the list was collected.
    const QVariant code = uebers.lookup(QStringLiteral("Original"), {original}, QStringLiteral("Kuerzel"));
    // An empty source value ends here and never reaches the scan below.
    if (!code.isNull() || original.isEmpty())
        return code.toString();
    // Reached when the lookup gave null. With "ev" listed, the source value "EV" gets the code of
    // "ev"; the first match wins.
    for (int i = 0; i < uebers.recordCount(); ++i) {
        QString found;
        bool match = false;
        uebers.withRow(i, [&] {
            match = uebers.value(QStringLiteral("Original")).toString().compare(original, Qt::CaseInsensitive) == 0;
            found = uebers.value(QStringLiteral("Kuerzel")).toString();
        });
        if (match)
            return found;
    }
    return {};
}

// Runs the whole import. Only an exception of a single row is caught; one from the deletion before
// it leaves the method and ends the run.
void TSchuelerImportDlg::DoImport()
{
    TDM* d = dm();
    d->DeactivateSchuelerFilter();
    // Its destructor switches the pupil filter on again after the normal end, after the early
    // return when the question is not answered with yes, and after an exception.
    struct FilterWieder {
        TDM* d;
        ~FilterWieder() { d->ReactivateSchuelerFilter(); }
    } filterWieder{d};
    ProgressBar->setVisible(true);
    if (TransferMode() == 1) {
        if (ErsetzenFrage(QStringLiteral("Mit dieser Operation werden alle schülerbezogenen Daten gelöscht.\n\r"
                                         "Wollen Sie wirklich fortfahren?")) != mrYes)
            return; // the run ends without changes
        alleSchuelerLoeschen();
    }
    MemoryTable& w = workingCopy();
    // Set again because the deletion used the bar with the number of pupils as its range.
    ProgressBar->setRange(0, w.recordCount());
    ProgressBar->setValue(0);
    TFehlerSammler& b = bericht();
    b.NewBericht(QStringLiteral("Schüler-Daten-Import"), {QStringLiteral("Schüler-Nr."), QStringLiteral("Fehlermeldung")});
    SqlDataset* s = d->SchuelerTable();
    for (w.first(); !w.eof(); w.next()) {
        if (PassesFilter()) {
            // One transaction per row: the appended pupil and its targets are kept together or not
            // at all.
            Transaction zeile(d->context().connectionJahrgangDB());
            try {
                zeileImportieren();
                zeile.commit();
            } catch (const Exception& e) {
                // Read before cancel and rollback, since both can change the current record that
                // supplies the number for the error list.
                const QString nr = s->isActive() && !s->isEmpty() ? s->value(QStringLiteral("SchuelerNr")).toString() : QString();
                if (s->isEditing())
                    s->cancel();
                zeile.rollback();
                // What the row had written is gone; the datasets read it again.
                s->refresh();
                d->PKurseTable()->refresh();
                d->WahlInfoTable()->refresh();
                b.AddFehler({nr, e.message()});
            }
        }
        // Counts rows outside the filter and failed rows too, because the range is the full record
        // count.
        ProgressBar->setValue(ProgressBar->value() + 1);
    }
    w.first();
    b.AktiviereBeiFehler();
}

void TSchuelerImportDlg::alleSchuelerLoeschen()
{
    TDM* d = dm();
    SqlDataset* s = d->SchuelerTable();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Sets the flag and the cursor back even when a deletion throws.
    struct Ende {
        TDM* d;
        ~Ende()
        {
            d->setAutomaticDelete(false);
            QApplication::restoreOverrideCursor();
        }
    } ende{d};
    d->setAutomaticDelete(true);
    ProgressBar->setRange(0, s->recordCount());
    ProgressBar->setValue(0);
    // Takes the first record again after each removal instead of moving on, until the table is
    // empty.
    for (s->first(); !s->isEmpty(); s->first()) {
        const QString nr = s->value(QStringLiteral("SchuelerNr")).toString();
        try {
            s->remove();
        } catch (const Exception& e) {
            if (s->isEditing())
                s->cancel();
            // The exception must leave the loop: the pupil that could not be deleted is still
            // there, and first() could return to it without end. The number was read beforehand,
            // while the record was current.
            throw Exception(QStringLiteral("Löschen von Schüler ") + nr + QStringLiteral(": ") + e.message());
        }
        ProgressBar->setValue(ProgressBar->value() + 1);
    }
}

void TSchuelerImportDlg::zeileImportieren()
{
    TDM* d = dm();
    SqlDataset* s = d->SchuelerTable();
    const bool allowDirect = d->AllowDirectCheck();
    // Restores the direct check to the value found on entry, but sets automatic insert to false
    // whatever it was.
    struct Zurueck {
        TDM* d;
        bool allow;
        ~Zurueck()
        {
            d->setAutomaticInsert(false);
            d->setAllowDirectCheck(allow);
        }
    } zurueck{d, allowDirect};
    d->setAllowDirectCheck(false);
    d->setAutomaticInsert(true);
    s->append();
    // Only the append runs with automatic insert. The guard repeats this for the case that append
    // throws.
    d->setAutomaticInsert(false);
    // The module saves the new pupil with its defaults at once.
    if (!s->isEditing())
        s->edit();
    schreibeZiele();
    // An exception from here or from a target goes up to DoImport, which cancels the edit and
    // rolls the row back.
    s->post();
}

// Expects the pupil table in edit state and leaves the posting to the caller.
void TSchuelerImportDlg::schreibeZiele()
{
    SqlDataset* s = dm()->SchuelerTable();
    auto quelle = [&](int pos) { return SourceField(pos); };
    for (int pos = 0; pos < ZielAnzahl; ++pos) {
        const ZielDef& z = kZiele[pos];
        const QString spalte = QString::fromLatin1(z.spalte);
        const Field* q = quelle(pos);
        // Without a column of its own, the certificate name takes the first name: a mapped Vorname
        // "Anna" fills both columns.
        if (pos == zZeugnisVorname && !q)
            q = quelle(zVorname);
        if (z.behandlung == bErz) {
            const Field* vor = quelle(zErzVorname);
            const Field* nach = quelle(zErzNachname);
            // Written once, at the surname position, and only if both parts are mapped: "Eva" and
            // "Muster" give "Eva Muster". This comes after the whole name and replaces it. A
            // single mapped part is ignored.
            if (pos == zErzNachname && vor && nach)
                s->setValue(spalte, SourceText(*vor) + QLatin1Char(' ') + SourceText(*nach));
            continue;
        }
        // An unmapped target keeps the value the new record already has.
        if (!q)
            continue;
        const QString text = SourceText(*q);
        switch (z.behandlung) {
        case bText:
        case bMemo: s->setValue(spalte, text); break;
        case bGeschlecht: s->setValue(spalte, TranslateValue(text, GeschlechtGrid)); break;
        case bDatum:
            if (q->type() == QMetaType::QDate) {
                s->setValue(spalte, q->value());
            } else {
                // the short date format, day and month with one or two digits
                const QDate datum = QDate::fromString(text.trimmed(), QStringLiteral("d/M/yyyy"));
                // "3/9/2001" becomes 3 September 2001 and blank text becomes null. Text that is no
                // date, such as "31/2/2001", is passed on as it stands.
                s->setValue(spalte, text.trimmed().isEmpty() ? QVariant() : datum.isValid() ? QVariant(datum) : QVariant(text));
            }
            break;
        case bJaNein: {
            s->setValue(spalte, q->type() == QMetaType::Bool ? q->value() : JaNeinWert(text, spalte));
            break;
        }
        case bReligion:
        case bNation: {
            // An empty code is stored as no code: the column refers to the catalogue.
            const QString code = Uebersetzung(z.behandlung == bReligion ? *ReligionUebers : *NationUebers, text);
            s->setValue(spalte, code.isEmpty() ? QVariant() : QVariant(code));
            break;
        }
        // Never reached, because bErz is dealt with before the switch; the case keeps the list of
        // treatments complete.
        case bErz: break;
        }
    }
}

} // namespace orvik
