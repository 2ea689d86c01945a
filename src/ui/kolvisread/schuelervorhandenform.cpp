/*
 * Asks the user how to go on when a pupil to be imported is already stored, and returns one
 * TVorhandenBehandlung. The constructor shows four identifying values of both pupils in read-only
 * fields and builds five answer buttons through knopf. Each button stores its own answer and
 * closes the dialog, while reject covers the ways of closing it without a button. Execute runs the
 * whole exchange and reads the stored answer, not the result code of the dialog.
 */
#include "ui/kolvisread/schuelervorhandenform.h"

#include "datamodel/schueler.h"
#include "exchange/txmlschueler.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// An invalid date becomes an empty text, so a pupil without a birth date shows an empty field.
QString kurzesDatum(const QDate& d) { return d.isValid() ? QLocale().toString(d, QLocale::ShortFormat) : QString(); }

// Builds one side of the comparison. Titles, values and fields are matched by index alone, so
// werte must follow the order of namen; a missing value leaves its field empty. The caller's array
// receives the pointers, and its size of four is enforced by the reference type.
QGroupBox* gruppe(const QString& titel, QLineEdit* (&felder)[4], const QStringList& werte)
{
    auto* box = new QGroupBox(titel);
    auto* raster = new QGridLayout(box);
    const QStringList namen{QStringLiteral("Nachname"), QStringLiteral("Rufname"), QStringLiteral("IdentNummer"),
                            QStringLiteral("Geburtsdatum")};
    for (int i = 0; i < 4; ++i) {
        raster->addWidget(new QLabel(namen[i]), i, 0);
        // Created without a parent: adding it to the grid, which is already installed on box,
        // makes box its owner.
        felder[i] = new QLineEdit(werte.value(i));
        felder[i]->setReadOnly(true);
        raster->addWidget(felder[i], i, 1);
    }
    return box;
}

} // namespace

TSchuelerVorhandenForm::TSchuelerVorhandenForm(QWidget* owner, const TSchueler& s, const TXMLSchueler& x)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Schueler(in) bereits vorhanden"));
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(QStringLiteral("Der folgende Schüler / die folgende Schülerin ist bereits vorhanden:")));
    auto* seiten = new QHBoxLayout;
    seiten->addWidget(gruppe(QStringLiteral("vorhandene(r) Schüler(in)"), edVorhanden,
                             {s.Nachname(), s.Rufname(), s.IdentNummer(), kurzesDatum(s.Geburtsdatum().date())}));
    seiten->addWidget(gruppe(QStringLiteral("zu importierende(r) Schüler(in)"), edImport,
                             {x.Person().Nachname(), x.Person().Rufname(), x.Identnummer(),
                              kurzesDatum(x.Person().Geburtsdatum())}));
    haupt->addLayout(seiten);
    auto* bitte = new QLabel(QStringLiteral("Bitte prüfen Sie, ob es sich tatsächlich um den selben Schüler / die selbe "
                                            "Schülerin handelt und wählen Sie das weitere Vorgehen."));
    bitte->setWordWrap(true);
    haupt->addWidget(bitte);
    auto* raster = new QGridLayout;
    // The last argument ties each button to its answer and the row number sets its place, so the
    // explanation, the row and the answer of a button have to be changed together.
    btnUeberschreiben = knopf(raster, 0, QStringLiteral("Überschreiben"),
                              QStringLiteral("Der Schüler / die Schülerin ist identisch mit dem / der gefundenen.  Die "
                                             "vorhandenen Daten werden mit den Importdaten überschrieben."),
                              vbUeberschreiben);
    btnNurJahrgangsdaten = knopf(raster, 1, QStringLiteral("Nur Jahrgangsdaten"),
                                 QStringLiteral("Der Schüler / die Schülerin ist identisch mit dem / der gefundenen.  Es "
                                                "werden nur die Jahrgangsdaten importiert, die vorhandenen Stammdaten "
                                                "bleiben unverändert."),
                                 vbNurJahrgangsdaten);
    btnNeuerSchueler = knopf(raster, 2, QStringLiteral("Neuer Schüler"),
                             QStringLiteral("Der zu importierende Schüler / die Schülerin wird als neuer Schüler / neue "
                                            "Schülerin  importiert. Dieses wird erreicht durch Vergabe einer neuen "
                                            "IdentNummer."),
                             vbNeuerSchueler);
    btnUeberspringen = knopf(raster, 3, QStringLiteral("Überspringen"),
                             QStringLiteral("Der Schüler / die Schülerin wird nicht importiert, z.B. weil er / sie "
                                            "tatsächlich bereits im System erfasst ist, oder weil erst noch "
                                            "Klärungsbedarf besteht."),
                             vbUeberspringen);
    btnAbbrechen = knopf(raster, 4, QStringLiteral("Import Abbrechen"),
                         QStringLiteral("Der laufende Importvorgang wird abgebrochen. Es werden keine weiteren Daten "
                                        "importiert."),
                         vbAbort);
    raster->setColumnStretch(1, 1);
    haupt->addLayout(raster);
    haupt->setSizeConstraint(QLayout::SetMinimumSize);
    // Without an owner there is nothing to centre on, and the placement is left to the window
    // system.
    if (owner)
        move(owner->window()->geometry().center() - rect().center());
}

QPushButton* TSchuelerVorhandenForm::knopf(QGridLayout* raster, int zeile, const QString& text,
                                           const QString& erklaerung, TVorhandenBehandlung antwort)
{
    auto* b = new QPushButton(text);
    // Push buttons in a QDialog are auto-default unless told otherwise; Enter would then trigger
    // one of them and could overwrite data unintentionally.
    b->setAutoDefault(false);
    b->setDefault(false);
    auto* l = new QLabel(erklaerung);
    l->setWordWrap(true);
    l->setMinimumWidth(440);
    raster->addWidget(b, zeile, 0, Qt::AlignTop);
    raster->addWidget(l, zeile, 1);
    // The answer is stored before the dialog closes. All five buttons, the aborting one too,
    // finish with Accepted, so only FAntwort tells them apart. Calling done directly also keeps
    // reject from replacing the answer with vbAbort.
    connect(b, &QPushButton::clicked, this, [this, antwort] {
        FAntwort = antwort;
        done(QDialog::Accepted);
    });
    return b;
}

// QDialog comes here on Escape and when the window is closed, so leaving without a choice stops
// the import instead of skipping just this pupil.
void TSchuelerVorhandenForm::reject()
{
    FAntwort = vbAbort;
    QDialog::reject();
}

TVorhandenBehandlung TSchuelerVorhandenForm::Execute(QWidget* owner, const TSchueler& ASchueler,
                                                     const TXMLSchueler& AXMLSchueler)
{
    TSchuelerVorhandenForm f(owner, ASchueler, AXMLSchueler);
    // Blocks until an answer exists; the return value is ignored because it does not distinguish
    // the buttons.
    f.exec();
    return f.Antwort();
}

} // namespace orvik
