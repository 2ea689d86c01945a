/*
 * Creates courses from the rows of the working copy, each row in its own savepoint, so one bad row
 * ends up in the error list while the others go on. DoImport empties the course table first in
 * replace mode, then walks the rows and hands those that pass the filter to zeileImportieren.
 * There the subject and number are determined, kursAnlegen posts the new course with them, and
 * schreibeZiele fills in the other mapped columns before a second post. The two translation grids
 * turn source values into course kinds and yes/no texts; they are saved with the transfer mode.
 */
#include "ui/tabimport/kurseimportdlg.h"

#include "data/dm.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/scopedrestore.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/tables/settingsstreamreader.h"
#include "platform/tables/settingsstreamwriter.h"
#include "platform/ui/scrollbarerinhalt.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

// bText and bZahl hand the source text on unchanged; bKursart and bNiveau send it through a
// translation grid first.
enum Behandlung { bText, bZahl, bKursart, bNiveau };

// An entry's index in kZiele is its value in the enum Ziel and its row in the target list. A new
// target therefore needs the same position in both places.
struct ZielDef {
    const char* text;
    const char* spalte;
    Behandlung behandlung;
};

// Positions 0 to 2 make the course code and are not in this table's loop.
const ZielDef kZiele[TKurseImportDlg::ZielAnzahl] = {
    {"Kürzel", "", bText},
    {"Fach", "Fach", bText},
    {"Nummer", "Nummer", bZahl},
    {"Kennzeichen", "Kennz", bText},
    {"Lehrer", "Lehrer", bText},
    {"Anfang", "Anfang", bZahl},
    {"Ende", "Ende", bZahl},
    {"LK", "Leistungskurs", bNiveau},
    {"P3", "P3Kurs", bNiveau},
    {"P4", "P4Kurs", bNiveau},
    {"GK", "GK", bNiveau},
    {"Art", "Art", bKursart},
    {"1. Leiste", "Leiste1", bText},
    {"2. Leiste", "Leiste2", bText},
    {"max. Schüler (12)", "MaxSchueler12", bZahl},
    {"max. Schüler (13)", "MaxSchueler13", bZahl},
    {"Stunden (12)", "Stunden12", bZahl},
    {"Stunden (13)", "Stunden13", bZahl},
    {"Gewichtung (Sem. 1)", "Gew1", bZahl},
    {"Gewichtung (Sem. 2)", "Gew2", bZahl},
    {"Gewichtung (Sem. 3)", "Gew3", bZahl},
    {"Gewichtung (Sem. 4)", "Gew4", bZahl},
};

QStringList zielTexte()
{
    QStringList t;
    for (const ZielDef& z : kZiele)
        t << QString::fromUtf8(z.text);
    return t;
}

// Empty text and text such as "1a" throw; within a row import this turns into an entry in the
// error list.
int ganzzahl(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    return n;
}

} // namespace

// The form name is part of the settings file's name, so changing it would cut users off from their
// saved settings.
TKurseImportDlg::TKurseImportDlg(TDM* dm, const QString& datenVerzeichnis, QWidget* parent)
    : TGeneralImportDlg(dm, datenVerzeichnis, QStringLiteral("KurseImportDlg"), zielTexte(), parent)
{
    setWindowTitle(QStringLiteral("Kurs-Kartei importieren"));
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* modus = new QGroupBox(QStringLiteral("Überspielmodus"), box);
    auto* modusLayout = new QVBoxLayout(modus);
    AnfuegenBtn = new QRadioButton(QStringLiteral("Datensätze &anfügen"), modus);
    ErsetzenBtn = new QRadioButton(QStringLiteral("Datensätze &ersetzen"), modus);
    AnfuegenBtn->setChecked(true);
    modusLayout->addWidget(AnfuegenBtn);
    modusLayout->addWidget(ErsetzenBtn);
    modusLayout->addStretch();
    row->addWidget(modus);
    // Builds one captioned grid and appends it to the right of the mode box; the buddy link lets
    // the caption's shortcut reach the grid.
    auto grid = [this, row](const QString& label) {
        auto* column = new QVBoxLayout;
        auto* caption = new QLabel(label, this);
        QTableWidget* g = createGrid(QStringLiteral("Text"), this);
        g->setFixedHeight(150);
        caption->setBuddy(g);
        column->addWidget(caption);
        column->addWidget(g);
        row->addLayout(column);
        return g;
    };
    KursartGrid = grid(QStringLiteral("Übersetzungstabelle &Kursart"));
    KursniveauGrid = grid(QStringLiteral("Übersetzungstabelle LK/P3/P4/GK"));
    dialogArea()->addWidget(box);
    BildschirmGerecht(this, 820, 820, 780);
}

int TKurseImportDlg::TransferMode() const
{
    return ErsetzenBtn->isChecked() ? 1 : 0;
}

// The order mode, KursartGrid, KursniveauGrid must stay the same as in ReadDlgSettings.
void TKurseImportDlg::WriteDlgSettings(SettingsStreamWriter& w)
{
    w.writeInteger(TransferMode());
    WriteGrid(w, KursartGrid);
    WriteGrid(w, KursniveauGrid);
}

// Any number other than 1 selects appending, the mode that deletes nothing.
void TKurseImportDlg::ReadDlgSettings(SettingsStreamReader& r)
{
    (r.readInteger() == 1 ? ErsetzenBtn : AnfuegenBtn)->setChecked(true);
    ReadGrid(r, KursartGrid);
    ReadGrid(r, KursniveauGrid);
}

void TKurseImportDlg::DoImport()
{
    ProgressBar->setVisible(true);
    if (TransferMode() == 1) {
        // The question comes before the first deletion, and any answer but mrYes ends the run.
        if (ErsetzenFrage(QStringLiteral("Mit dieser Operation werden alle Kurse gelöscht.\r"
                                         "Wollen Sie wirklich fortfahren?")) != mrYes)
            return; // the run ends without changes
        // A refused deletion leaves the run, whose unit of work takes
        // every deletion back.
        alleKurseLoeschen();
    }
    MemoryTable& w = workingCopy();
    ProgressBar->setRange(0, w.recordCount());
    ProgressBar->setValue(0);
    TFehlerSammler& b = bericht();
    // The two columns match the two texts that zeileImportieren passes to AddFehler.
    b.NewBericht(QStringLiteral("Kurskartei-Import"), {QStringLiteral("Kürzel"), QStringLiteral("Fehlermeldung")});
    for (w.first(); !w.eof(); w.next()) {
        if (PassesFilter())
            zeileImportieren();
        // Rows held back by the filter count too, because the range is the number of all rows.
        ProgressBar->setValue(ProgressBar->value() + 1);
    }
    w.first();
    b.AktiviereBeiFehler();
}

void TKurseImportDlg::alleKurseLoeschen()
{
    SqlDataset* k = dm()->KurseTable();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor even when a deletion throws.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    ProgressBar->setRange(0, k->recordCount());
    ProgressBar->setValue(0);
    // The loop ends only with an empty table, so a refused deletion has to leave it by an
    // exception.
    for (k->first(); !k->isEmpty(); k->first()) {
        k->remove();
        ProgressBar->setValue(ProgressBar->value() + 1);
    }
}

// Names the failed row in the error list. It accepts missing fields, since the row may have failed
// for that very reason; "de" and "12" give "DE12".
QString TKurseImportDlg::kuerzelText() const
{
    if (const Field* k = SourceField(zKuerzel))
        return SourceText(*k).toUpper();
    const Field* f = SourceField(zFach);
    const Field* n = SourceField(zNummer);
    return (f ? SourceText(*f).toUpper() : QString()) + (n ? SourceText(*n) : QString());
}

// One source row in a savepoint of its own: a row that fails leaves no course.
void TKurseImportDlg::zeileImportieren()
{
    TDM* d = dm();
    SqlDataset* k = d->KurseTable();
    Transaction zeile(d->context().connectionJahrgangDB());
    try {
        QString fach;
        int nummer = 0;
        if (const Field* kz = SourceField(zKuerzel)) {
            const QString code = SourceText(*kz).toUpper();
            // The first two characters are the subject and the rest the number: "de12" gives "DE"
            // and 12. A code of two characters or fewer leaves no number, and ganzzahl throws.
            fach = code.left(2);
            nummer = ganzzahl(code.mid(2));
        } else {
            const Field* f = SourceField(zFach);
            const Field* n = SourceField(zNummer);
            if (!f || !n)
                throw Exception(QStringLiteral("Sie müssen entweder Kurskürzel oder Fach und Kursnummer angeben"));
            fach = SourceText(*f).toUpper();
            nummer = ganzzahl(SourceText(*n));
        }
        kursAnlegen(*k, fach, nummer);
        // Further columns can be set only in edit state, so it is opened here if the post in
        // kursAnlegen has closed it.
        if (!k->isEditing())
            k->edit();
        schreibeZiele(*k);
        k->post();
        zeile.commit();
    } catch (const Exception& e) {
        // The open edit is dropped before the rollback, so that refresh does not meet a
        // half-filled record. The flag is set for this cancel alone and gets its old value back at
        // the end of the block.
        if (k->isEditing()) {
            ScopedRestore<bool> r(d->KurseImmediateCancel);
            d->KurseImmediateCancel = true;
            k->cancel();
        }
        zeile.rollback();
        // The course the row had made is gone; the tables read again.
        k->refresh();
        d->dataset(QStringLiteral("ValenzenTable"))->refresh();
        bericht().AddFehler({kuerzelText(), e.message()});
    }
}

void TKurseImportDlg::kursAnlegen(SqlDataset& k, const QString& fach, int nummer)
{
    // The module saves the new course with its defaults and leaves it in edit.
    k.append();
    // Covers the case that append returns with the record no longer in edit.
    if (!k.isEditing())
        k.edit();
    k.setValue(QStringLiteral("Fach"), fach);
    k.setValue(QStringLiteral("Nummer"), nummer);
    k.post();
}

void TKurseImportDlg::schreibeZiele(SqlDataset& k)
{
    // Starts at position 3, as the first three targets have already gone into Fach and Nummer. A
    // target without a source field is skipped and keeps the new course's default.
    for (int pos = zKennz; pos < ZielAnzahl; ++pos) {
        const Field* q = SourceField(pos);
        if (!q)
            continue;
        const ZielDef& z = kZiele[pos];
        const QString spalte = QString::fromLatin1(z.spalte);
        const QString text = SourceText(*q);
        switch (z.behandlung) {
        case bText: k.setValue(spalte, text); break;
        case bZahl: k.setValue(spalte, text); break;
        case bKursart: k.setValue(spalte, TranslateValue(text, KursartGrid)); break;
        case bNiveau:
            // A Boolean field is taken as it is. Other values are translated first: with "x"
            // translated to "Wahr", "x" gives true, while an untranslated "y" makes JaNeinWert
            // throw and the row fail. Empty text that stays empty gives null.
            k.setValue(spalte, q->type() == QMetaType::Bool ? q->value() : JaNeinWert(TranslateValue(text, KursniveauGrid), spalte));
            break;
        }
    }
}

} // namespace orvik
