/*
 * Imports detail rows of pupils, such as one per pupil and subject, into a table named by the
 * texts passed to the constructor. DoImport checks the required fields, lifts the pupil filter for
 * the run and passes each row that meets the import filter to zeileImportieren. That method moves
 * to the pupil, removes the old rows if replacing, and appends a new one that zeileSchreiben fills
 * from the list of targets. Positions 0 and 1 of that list have to be the pupil number and the
 * subject. A failed row is rolled back and reported, and the run continues.
 */
#include "ui/tabimport/schuelerdetailimportdlg.h"

#include "data/dm.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/tables/settingsstreamreader.h"
#include "platform/tables/settingsstreamwriter.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Keeps the order of the targets, since a position in the dialog's list is also the index into
// m_ziele.
QStringList zielTexte(const std::vector<TSchuelerDetailImportDlg::Ziel>& ziele)
{
    QStringList t;
    for (const auto& z : ziele)
        t << QString::fromUtf8(z.text);
    return t;
}

} // namespace

// The base class is initialised first, so zielTexte reads ziele before it is moved into m_ziele.
// In the body the parameter must no longer be used.
TSchuelerDetailImportDlg::TSchuelerDetailImportDlg(TDM* dm, const QString& datenVerzeichnis, const Texte& texte,
                                                   std::vector<Ziel> ziele, QWidget* parent)
    : TGeneralImportDlg(dm, datenVerzeichnis, QString::fromUtf8(texte.formName), zielTexte(ziele), parent), m_texte(texte),
      m_ziele(std::move(ziele))
{
    setWindowTitle(QString::fromUtf8(texte.caption));
    auto* box = new QWidget(this);
    m_optionen = new QHBoxLayout(box);
    m_optionen->setContentsMargins(0, 0, 0, 0);
    // The replace question doubles as a switch: without it there is no mode box, and TransferMode
    // stays 0.
    if (texte.ersetzen) {
        auto* modus = new QGroupBox(QStringLiteral("Überspielmodus"), box);
        auto* modusLayout = new QVBoxLayout(modus);
        AnfuegenBtn = new QRadioButton(QStringLiteral("Datensätze &anfügen"), modus);
        ErsetzenBtn = new QRadioButton(QStringLiteral("Datensätze &ersetzen"), modus);
        AnfuegenBtn->setChecked(true);
        modusLayout->addWidget(AnfuegenBtn);
        modusLayout->addWidget(ErsetzenBtn);
        modusLayout->addStretch();
        m_optionen->addWidget(modus);
    }
    dialogArea()->addWidget(box);
}

// Needs m_optionen, so it can be called only after this class's constructor has run; each new grid
// goes to the right of the earlier ones.
QTableWidget* TSchuelerDetailImportDlg::addGrid(const QString& label, const QString& targetHeading)
{
    auto* column = new QVBoxLayout;
    auto* caption = new QLabel(label, this);
    QTableWidget* grid = createGrid(targetHeading, this);
    grid->setFixedHeight(150);
    caption->setBuddy(grid);
    column->addWidget(caption);
    column->addWidget(grid);
    m_optionen->addLayout(column);
    return grid;
}

int TSchuelerDetailImportDlg::TransferMode() const
{
    // The null test covers dialogs without a mode box.
    return ErsetzenBtn && ErsetzenBtn->isChecked() ? 1 : 0;
}

SqlDataset* TSchuelerDetailImportDlg::zielTabelle() const
{
    return dm()->table(QString::fromLatin1(m_texte.tabelle));
}

void TSchuelerDetailImportDlg::WriteDlgSettings(SettingsStreamWriter& w)
{
    // ReadDlgSettings has to use the same condition, or the values that follow would be read one
    // place off.
    if (hatTransferMode())
        w.writeInteger(TransferMode());
}

void TSchuelerDetailImportDlg::ReadDlgSettings(SettingsStreamReader& r)
{
    if (hatTransferMode())
        (r.readInteger() == 1 ? ErsetzenBtn : AnfuegenBtn)->setChecked(true);
}

void TSchuelerDetailImportDlg::DoImport()
{
    // zeileImportieren dereferences the fields at positions 0 and 1 without a test and relies on
    // these two checks.
    if (!SourceField(0))
        throw Exception(QStringLiteral("Der Schüler-Nummer muss ein Feld der Quelltabelle zugeordnet werden"));
    if (!SourceField(1))
        throw Exception(QStringLiteral("Dem Fach muss ein Feld der Quelltabelle zugeordnet werden"));
    // Runs while the filter is still untouched, so an exception here leaves nothing to restore.
    Vorpruefung();
    TDM* d = dm();
    d->DeactivateSchuelerFilter();
    // The destructor brings the filter back on every way out: the normal end, a refused question
    // or an exception.
    struct FilterWieder {
        TDM* d;
        ~FilterWieder() { d->ReactivateSchuelerFilter(); }
    } filterWieder{d};
    // Pupils whose old rows have already been replaced in this run.
    QStringList behandelt;
    ProgressBar->setVisible(true);
    if (TransferMode() == 1 && ErsetzenFrage(QString::fromUtf8(m_texte.ersetzen)) != mrYes)
        return; // the run ends without changes
    MemoryTable& w = workingCopy();
    ProgressBar->setRange(0, w.recordCount());
    ProgressBar->setValue(0);
    TFehlerSammler& b = bericht();
    b.NewBericht(QString::fromUtf8(m_texte.operation),
                 {QStringLiteral("Schüler-Nr."), QStringLiteral("Fach"), QStringLiteral("Fehlermeldung")});
    for (w.first(); !w.eof(); w.next()) {
        if (PassesFilter())
            zeileImportieren(behandelt);
        ProgressBar->setValue(ProgressBar->value() + 1);
    }
    w.first();
    b.AktiviereBeiFehler();
}

// One source row in a savepoint of its own: the pupil's old rows (first
// row of a pupil in replace mode) and the new row are kept together or
// not at all.
void TSchuelerDetailImportDlg::zeileImportieren(QStringList& behandelt)
{
    TDM* d = dm();
    SqlDataset* t = zielTabelle();
    SqlDataset* s = d->SchuelerTable();
    const QString nr = SourceText(*SourceField(0));
    const QString fach = SourceText(*SourceField(1));
    // Old rows go only with a pupil's first successful row; later rows of the same pupil are added
    // to it. Numbers are compared without regard to case.
    const bool ersetzen = TransferMode() == 1 && !behandelt.contains(nr, Qt::CaseInsensitive);
    Transaction zeile(d->context().connectionJahrgangDB());
    try {
        // Must succeed before anything is deleted, because the loop below empties the detail table
        // for the pupil it stands on.
        if (!d->GotoSchueler(nr))
            throw Exception(QStringLiteral("Schüler ") + nr + QStringLiteral(" im aktuellen Datenbestand nicht gefunden"));
        if (ersetzen)
            for (t->first(); !t->isEmpty(); t->first())
                t->remove();
        t->append();
        zeileSchreiben(*t);
        t->post();
        // the pupil row the detail rules opened
        if (s->isEditing())
            s->post();
        zeile.commit();
        // Noted only after the commit. If the first of three rows for pupil 17 fails, the rollback
        // restores the old rows, the second row replaces them and the third is appended.
        if (ersetzen)
            behandelt << nr;
    } catch (const Exception& e) {
        // Both open edits, detail row and pupil row, are dropped before the rollback and the
        // refresh.
        if (t->isEditing())
            t->cancel();
        if (s->isEditing())
            s->cancel();
        zeile.rollback();
        // What the row had changed is gone; the pupil's rows are read again.
        t->refresh();
        bericht().AddFehler({nr, fach, e.message()});
    }
}

void TSchuelerDetailImportDlg::zeileSchreiben(SqlDataset& t)
{
    // Comes before the loop, so mapped source values overwrite whatever it sets in the same
    // columns.
    ZeileBeginnen(t);
    // Position 0 is left out: the pupil number served to find the pupil and is not written as a
    // column here.
    for (int pos = 1; pos < int(m_ziele.size()); ++pos) {
        const Ziel& z = m_ziele[size_t(pos)];
        const Field* q = SourceField(pos);
        if (!q || z.behandlung == bKeine)
            continue;
        const QString spalte = QString::fromLatin1(z.spalte);
        const QString text = SourceText(*q);
        switch (z.behandlung) {
        case bText: t.setValue(spalte, text); break;
        case bUpper: t.setValue(spalte, text.toUpper()); break;
        case bZahl: t.setValue(spalte, text); break;
        // A target without a grid takes the source text as it is.
        case bUebersetzt: t.setValue(spalte, Grid(pos) ? TranslateValue(text, Grid(pos)) : text); break;
        // Boolean fields are passed on directly; other text has to be a beginning of "Wahr" or
        // "Falsch", or empty for null, otherwise the whole row fails.
        case bJaNein: t.setValue(spalte, q->type() == QMetaType::Bool ? q->value() : JaNeinWert(text, spalte)); break;
        case bKeine: break;
        }
    }
}

} // namespace orvik
