/*
 * Sets up four imports of pupil detail data on the common base TSchuelerDetailImportDlg. Each
 * constructor passes the base a set of texts, which includes the name of the target table, and a
 * list of targets made of caption, field name and treatment. The position in that list is the
 * value of the dialog's Ziel enum, by which fields and translation grids are looked up, so list
 * and enum must be changed together. The dialogs for choices and languages also own translation
 * grids and append them to the base's settings, reading in the order in which they were written.
 */
#include "ui/tabimport/detailimportdlgs.h"

#include "data/dm.h"
#include "domain/abitypes.h"
#include "platform/dataset/sqldataset.h"
#include "platform/tables/settingsstreamreader.h"
#include "platform/tables/settingsstreamwriter.h"
#include "platform/ui/scrollbarerinhalt.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace orvik {

using D = TSchuelerDetailImportDlg;

namespace {

// The order must match TSLDImportDlg::Ziel: Leistung1 stands at 9 (zNote1), Eingebracht1 at 13
// (zBlock1) and PVFach1 at 17 (zPVFach1), 21 entries in all. An entry inserted in the middle
// without its enum value would shift the fields behind it.
std::vector<D::Ziel> sldZiele()
{
    std::vector<D::Ziel> z = {
        {"Schüler-Nummer", "SchuelerNr", D::bKeine},
        {"Fach", "Fach", D::bUpper},
        {"Kennzeichen", "Kennz", D::bText},
        {"Von", "Von", D::bZahl},
        {"Bis", "Bis", D::bZahl},
        {"Typ (LK, P3, P4...)", "Typ", D::bUebersetzt},
        {"gesetzter Kurs", "Kurs", D::bText},
        {"Funktion (SportTheorie, ...)", "Funktion", D::bUebersetzt},
        {"Art (Fachpraxis, Projekt,...)", "Art", D::bUebersetzt},
        {"Note 1. Sem", "Leistung1", D::bZahl},
        {"Note 2. Sem", "Leistung2", D::bZahl},
        {"Note 3. Sem", "Leistung3", D::bZahl},
        {"Note 4. Sem", "Leistung4", D::bZahl},
        {"1.Sem für Block", "Eingebracht1", D::bZahl},
        {"2.Sem für Block", "Eingebracht2", D::bZahl},
        {"3.Sem für Block", "Eingebracht3", D::bZahl},
        {"4.Sem für Block", "Eingebracht4", D::bZahl},
        {"1. Sem anrechnen als", "PVFach1", D::bUpper},
        {"2. Sem anrechnen als", "PVFach2", D::bUpper},
        {"3. Sem anrechnen als", "PVFach3", D::bUpper},
        {"4. Sem anrechnen als", "PVFach4", D::bUpper},
    };
    return z;
}

// The initialisers go by position: form name, window title, target table, the question before
// deleting, and the title of the import. "\r" breaks the lines of the question.
const D::Texte kSLD{"SLDImportDlg", "Schüler-Wahlen / -Semesternoten importieren", "SLDTable",
                    "Mit dieser Operation werden die Wahldaten und die Halbjahresnoten von Schülern gelöscht,\r"
                    "deren Daten Sie importieren wollen.\rWollen Sie wirklich fortfahren?",
                    "Wahldaten-/Semesternoten-Import"};
const D::Texte kSprachen{"SprachenImportDlg", "Sprach-Informationen importieren", "SprachenTable",
                         "Mit dieser Operation werden die Sprach-Informationen von Schülern gelöscht.\r"
                         "Wollen Sie wirklich fortfahren?",
                         "Sprachen-Informationen-Import"};
const D::Texte kBelFaecher{"BelFaecherImportDlg",
                           "Import von Informationen über Fächer, die Schüler vor Eintritt in die QPhase belegt haben",
                           "BelFaecherTable",
                           "Mit dieser Operation werden die Informationen von Schülern über vor der QPhase belegte "
                           "Fächer gelöscht.\rWollen Sie wirklich fortfahren?",
                           "Belegte Fächer-Import"};
// nullptr stands where the other three sets carry their question about deleting.
const D::Texte kLeistg11{"Leistg11ImportDlg", "Leistungen der Einführungsphase (im Klassenverband) importieren",
                         "Leistg11Table", nullptr, "Leistungen im Klassenverband der EPhase importieren"};

} // namespace

// ---- TSLDImportDlg

TSLDImportDlg::TSLDImportDlg(TDM* dm, const QString& datenVerzeichnis, QWidget* parent)
    : TSchuelerDetailImportDlg(dm, datenVerzeichnis, kSLD, sldZiele(), parent)
{
    // The grids can be added only after the base constructor has run. While it runs, a virtual
    // call does not yet reach Grid() of this class, so the base cannot ask for them there.
    TypGrid = addGrid(QStringLiteral("Übersetzungstabelle Typ"), QStringLiteral("Text"));
    FunktionGrid = addGrid(QStringLiteral("Übersetzungstabelle Funktion"), QStringLiteral("Text"));
    ArtGrid = addGrid(QStringLiteral("Übersetzungstabelle Art"), QStringLiteral("Text"));
    ElferCB = new QCheckBox(QStringLiteral("Import von Daten für die Einführungsphase"), this);
    // Without a data module the box starts unchecked. The user can change it until the import
    // starts.
    ElferCB->setChecked(dm && dm->context().PlanungFuerVS());
    dialogArea()->addWidget(ElferCB);
    BildschirmGerecht(this, 900, 860, 820);
}

// The stream holds the base's settings first, then the grids for Typ, Funktion and Art.
// ReadDlgSettings depends on exactly this order.
void TSLDImportDlg::WriteDlgSettings(SettingsStreamWriter& w)
{
    TSchuelerDetailImportDlg::WriteDlgSettings(w);
    WriteGrid(w, TypGrid);
    WriteGrid(w, FunktionGrid);
    WriteGrid(w, ArtGrid);
}

// Mirrors WriteDlgSettings step by step; swapping two grids here would load the translations of
// one field into the other.
void TSLDImportDlg::ReadDlgSettings(SettingsStreamReader& r)
{
    TSchuelerDetailImportDlg::ReadDlgSettings(r);
    ReadGrid(r, TypGrid);
    ReadGrid(r, FunktionGrid);
    ReadGrid(r, ArtGrid);
}

// Refuses a mapped course field unless KWAktiv or KursplanerAktiv holds. If the field is not
// mapped, the data module is not asked at all.
void TSLDImportDlg::Vorpruefung()
{
    if (SourceField(zKurs) && !(dm()->KWAktiv() || dm()->context().KursplanerAktiv()))
        throw Exception(QStringLiteral("Wenn Sie den gesetzten Kurs importieren wollen, muss der Kursplaner aktiv sein"));
}

void TSLDImportDlg::ZeileBeginnen(SqlDataset& t)
{
    // This field has no source column: the check box decides it, so the rows of one import share
    // the same value.
    t.setValue(QStringLiteral("Elfer"), ElferCB->isChecked());
}

// Covers exactly the targets marked bUebersetzt in sldZiele. Another translated target needs its
// own case, because the others get nullptr, meaning no grid.
QTableWidget* TSLDImportDlg::Grid(int position) const
{
    switch (position) {
    case zTyp: return TypGrid;
    case zFunktion: return FunktionGrid;
    case zArt: return ArtGrid;
    default: return nullptr;
    }
}

// ---- TSprachenImportDlg

TSprachenImportDlg::TSprachenImportDlg(TDM* dm, const QString& datenVerzeichnis, QWidget* parent)
    : TSchuelerDetailImportDlg(dm, datenVerzeichnis, kSprachen,
                               {{"Schüler-Nummer", "SchuelerNr", bKeine},
                                {"Fach", "Fach", bUpper},
                                {"Von", "Von", bZahl},
                                {"Bis", "Bis", bZahl},
                                {"Typ (Pflicht, Wahlpflicht,...)", "Typ", bUebersetzt},
                                {"Note Ende Jg. vor EPh.", "Note10", bZahl},
                                {"Note nach EPh.1", "Note111", bZahl},
                                {"Note nach EPh.2", "Note112", bZahl},
                                {"Anzeige im Abi-Zeugnis", "AnzeigeImZeugnis", bJaNein},
                                {"", "", bKeine}},
                               parent)
{
    // Typ is the one translated target of this list, so one grid is enough. Its second column
    // takes a type code, and the list built below explains the codes.
    TypGrid = addGrid(QStringLiteral("Übersetzungstabelle Typ"), QStringLiteral("Typ-Code"));
    auto* column = new QVBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Aufschlüsselung Typ - Bedeutung"), this);
    TypListe = new QListWidget(this);
    // Starts at spWahl, so lower codes are not offered, and ends before SprachTypenCount, which
    // keeps the index inside SprachTypenText. An entry reads code, dash, meaning.
    for (int code = spWahl; code < SprachTypenCount; ++code)
        TypListe->addItem(QStringLiteral("%1 - %2").arg(code).arg(QString::fromUtf8(SprachTypenText[code])));
    // The list is for looking up only; nothing reads a selection from it.
    TypListe->setSelectionMode(QAbstractItemView::NoSelection);
    TypListe->setFixedHeight(150);
    caption->setBuddy(TypListe);
    column->addWidget(caption);
    column->addWidget(TypListe);
    optionen()->addLayout(column);
    BildschirmGerecht(this, 820, 820, 780);
}

// The grid follows the base's settings, and ReadDlgSettings takes them back in the same order.
void TSprachenImportDlg::WriteDlgSettings(SettingsStreamWriter& w)
{
    TSchuelerDetailImportDlg::WriteDlgSettings(w);
    WriteGrid(w, TypGrid);
}

void TSprachenImportDlg::ReadDlgSettings(SettingsStreamReader& r)
{
    TSchuelerDetailImportDlg::ReadDlgSettings(r);
    ReadGrid(r, TypGrid);
}

// ---- TBelFaecherImportDlg and TLeistg11ImportDlg

TBelFaecherImportDlg::TBelFaecherImportDlg(TDM* dm, const QString& datenVerzeichnis, QWidget* parent)
    : TSchuelerDetailImportDlg(dm, datenVerzeichnis, kBelFaecher,
                               {{"Schüler-Nummer", "SchuelerNr", bKeine}, {"Fach", "Fach", bUpper}}, parent)
{
    // No grids and no settings of its own: pupil number and subject are all this import transfers,
    // so the base does the work.
    BildschirmGerecht(this, 760, 760, 720);
}

// Both grades of a subject lie in one row, as Leistung1 and Leistung2. The list follows the Ziel
// enum and has no translated target, so the class needs no Grid() override.
TLeistg11ImportDlg::TLeistg11ImportDlg(TDM* dm, const QString& datenVerzeichnis, QWidget* parent)
    : TSchuelerDetailImportDlg(dm, datenVerzeichnis, kLeistg11,
                               {{"Schüler-Nummer", "SchuelerNr", bKeine},
                                {"Fach", "Fach", bUpper},
                                {"Von", "Von", bZahl},
                                {"Bis", "Bis", bZahl},
                                {"Note EPh.1", "Leistung1", bZahl},
                                {"Note EPh.2", "Leistung2", bZahl}},
                               parent)
{
    resize(760, 720);
    // The width is fixed at 760; in height the dialog starts at 720 and can be reduced to 680.
    setFixedWidth(760);
    setMinimumHeight(680);
}

} // namespace orvik
