/*
 * Asks how to proceed when year-group data is already present and returns the choice as a
 * TJahrgangsdatenBehandlung. Execute builds the dialog on the stack, runs it modally and reads
 * Antwort() once exec() has returned. The constructor copies the record's texts into four
 * read-only fields and adds four buttons, each of which stores its answer in FAntwort before
 * closing. Escape and the window's close button go through reject, which answers jdUeberspringen.
 */
#include "ui/kolvisread/jahrgangsdatenvorhandenform.h"

#include "datamodel/gruppe.h"
#include "datamodel/jahrgangsdaten.h"
#include "datamodel/schueler.h"
#include "datamodel/schulgliederung.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Label and field are made without a parent; they get one when the grid is attached to the
// dialog's layout, which then also settles their deletion.
QLineEdit* feld(QGridLayout* raster, int zeile, const QString& name, const QString& wert)
{
    raster->addWidget(new QLabel(name), zeile, 0);
    auto* e = new QLineEdit(wert);
    e->setReadOnly(true);
    raster->addWidget(e, zeile, 1);
    return e;
}

// A record without a pupil gives an empty text, so the field stays blank.
QString schuelerText(const TJahrgangsdaten& j)
{
    const TSchueler* s = j.Schueler();
    return s ? s->Rufname() + QLatin1Char(' ') + s->Namenszusatz() + QLatin1Char(' ') + s->Nachname() : QString();
}

// For TSchuelerJahrgangsdaten the designation stored in the record is shown; other kinds take the
// caption of the linked object, or nothing if there is no link. klasse follows the same pattern.
QString gliederung(const TJahrgangsdaten& j)
{
    if (dynamic_cast<const TSchuelerJahrgangsdaten*>(&j))
        return j.Schulgliederungbezeichnung();
    return j.Schulgliederung() ? j.Schulgliederung()->GetCaption() : QString();
}

QString klasse(const TJahrgangsdaten& j)
{
    if (dynamic_cast<const TSchuelerJahrgangsdaten*>(&j))
        return j.Gruppenbezeichnung();
    return j.Gruppe() ? j.Gruppe()->GetCaption() : QString();
}

} // namespace

TJahrgangsdatenVorhandenForm::TJahrgangsdatenVorhandenForm(QWidget* owner, const TJahrgangsdaten& j)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Jahrgangsdaten sind bereits vorhanden"));
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(QStringLiteral("Die folgenden Jahrgangsdaten sind bereits vorhanden:")));
    auto* felder = new QGridLayout;
    edSchueler = feld(felder, 0, QStringLiteral("Schüler(in)"), schuelerText(j));
    edSchule = feld(felder, 1, QStringLiteral("Schule"), j.Schulname());
    edSchulgliederung = feld(felder, 2, QStringLiteral("Schulgliederung"), gliederung(j));
    edKlasse = feld(felder, 3, QStringLiteral("Klasse"), klasse(j));
    haupt->addLayout(felder);
    haupt->addWidget(new QLabel(QStringLiteral("Bitte prüfen Sie die Sachlage und wählen Sie das weitere Vorgehen.")));
    auto* raster = new QGridLayout;
    // Adds one row, button on the left and explanation on the right. The answer is captured by
    // value in the click handler, because the parameter a is gone long before the click.
    const auto knopf = [&](int zeile, const QString& text, const QString& erklaerung, TJahrgangsdatenBehandlung a) {
        auto* b = new QPushButton(text);
        // In a QDialog push buttons are auto-default, so Enter could trigger one; turning that off
        // means an answer needs a deliberate press.
        b->setAutoDefault(false);
        auto* l = new QLabel(erklaerung);
        l->setWordWrap(true);
        l->setMinimumWidth(440);
        raster->addWidget(b, zeile, 0, Qt::AlignTop);
        raster->addWidget(l, zeile, 1);
        connect(b, &QPushButton::clicked, this, [this, a] {
            FAntwort = a;
            done(QDialog::Accepted);
        });
        return b;
    };
    btnUebergehen = knopf(0, QStringLiteral("Übergehen"),
                          QStringLiteral("Die Jahrgangsdaten liegen bereits vor. Die neuen Daten werden nicht "
                                         "importiert, die vorliegenden Daten für diesen Jahrgang bleiben unverändert."),
                          jdUeberspringen);
    btnZusaetzlich = knopf(1, QStringLiteral("Zusätzlich importieren"),
                           QStringLiteral("Die Jahrgangsdaten werden zusätzlich zu den vorhandenen Daten importiert. "
                                          "Vorhandene Daten bleiben unverändert, für dieses Schuljahr liegen "
                                          "anschließend zwei Datensätze vor."),
                           jdZusaetzlich);
    btnUeberschreiben = knopf(2, QStringLiteral("Überschreiben"),
                              QStringLiteral("Die zu importierenden Daten sind neuer oder besser als die vorliegenden. "
                                             "Die vorhandenen Daten werden mit den Importdaten überschrieben."),
                              jdUeberschreiben);
    btnBelegungen = knopf(3, QStringLiteral("Belegungen zufügen"),
                          QStringLiteral("Die vorhandenen Jahrgangsdaten werden um die zu importierenden Belegungen "
                                         "ergänzt. Vorhandene Belegungen bleiben bestehen, andere Jahrgangsdaten "
                                         "bleiben unverändert."),
                          jdNurBelegungen);
    raster->setColumnStretch(1, 1);
    haupt->addLayout(raster);
    haupt->setSizeConstraint(QLayout::SetMinimumSize);
    // Centres on the owner's whole window, not on the owner widget; without an owner the placement
    // is left to the window system.
    if (owner)
        move(owner->window()->geometry().center() - rect().center());
}

void TJahrgangsdatenVorhandenForm::reject()
{
    // Set before the base call closes the dialog, so cancelling counts as skipping and replaces
    // whatever FAntwort held.
    FAntwort = jdUeberspringen;
    QDialog::reject();
}

TJahrgangsdatenBehandlung TJahrgangsdatenVorhandenForm::Execute(QWidget* owner, const TJahrgangsdaten& AJahrgangsdaten)
{
    TJahrgangsdatenVorhandenForm f(owner, AJahrgangsdaten);
    f.exec();
    return f.Antwort();
}

} // namespace orvik
