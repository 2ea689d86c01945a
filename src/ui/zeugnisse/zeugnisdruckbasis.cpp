/*
 * Provides the common parts of the certificate print dialogs: the choice between all pupils and
 * one, the default for place and date, and a dialog frame with report, help and close buttons. A
 * derived dialog fills the frame's Inhalt layout and implements Drucke(). The frame calls it on
 * the report click, with the wait label and the error box around it. TSchuelerAuswahl keeps its
 * pick list and the pupil dataset in step in both directions.
 */
#include "ui/zeugnisse/zeugnisdruckbasis.h"

#include "ui/main/hilfe.h"

#include "data/dm.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"
#include "reports/reportenvironment.h"
#include "reports/zeugnishilfen.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

// Selects the first item at once, so callers get a group with a default choice.
TRadioGruppe* NeueRadioGruppe(const char* name, const QString& caption, const QStringList& items, QWidget* parent)
{
    auto* g = new TRadioGruppe(QLatin1String(name), caption, items, parent);
    g->setItemIndex(0);
    return g;
}

TSchuelerAuswahl::TSchuelerAuswahl(Dataset* schueler, const QString& alleText, const QString& einerText, QWidget* parent)
    : Box(new QWidget(parent)), m_schueler(schueler)
{
    // Without a dataset from the caller, the data module's pupil table is used, if there is a data
    // module. m_schueler can still be null afterwards, which the later code checks.
    if (!m_schueler)
        if (TDM* dm = DM())
            m_schueler = dm->dataset(QStringLiteral("SchuelerTable"));
    AlleSchuelerButton = new QRadioButton(alleText, Box);
    AlleSchuelerButton->setChecked(true);
    EinSchuelerButton = new QRadioButton(einerText, Box);
    EinSchuelerLookup = new QComboBox(Box);
    EinSchuelerLookup->setObjectName(QStringLiteral("EinSchuelerLookup"));
    EinSchuelerLookup->setVisible(false);
    auto* l = new QVBoxLayout(Box);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(AlleSchuelerButton);
    auto* einer = new QHBoxLayout;
    einer->addWidget(EinSchuelerButton);
    einer->addWidget(EinSchuelerLookup, 1);
    l->addLayout(einer);
    // The two buttons share the parent Box and so exclude each other. The pick list is visible
    // only while the single pupil is chosen.
    QObject::connect(AlleSchuelerButton, &QRadioButton::toggled, Box, [this](bool on) {
        if (on)
            EinSchuelerLookup->setVisible(false);
    });
    QObject::connect(EinSchuelerButton, &QRadioButton::toggled, Box, [this](bool on) {
        if (!on)
            return;
        EinSchuelerLookup->setVisible(true);
        EinSchuelerLookup->setFocus();
    });
    // A pick by the user also moves the dataset to that pupil. The item data holds the SchuelerNr
    // used for the search.
    QObject::connect(EinSchuelerLookup, &QComboBox::activated, Box, [this](int i) {
        EinSchuelerButton->setChecked(true);
        if (m_schueler && m_schueler->isActive())
            m_schueler->locate(QStringLiteral("SchuelerNr"), {EinSchuelerLookup->itemData(i)});
    });
    Dataset* s = m_schueler;
    if (!s || !s->isActive())
        return;
    // The column indexes are looked up once, before the loop over the rows.
    const int nr = s->fieldByName(QStringLiteral("SchuelerNr")).index();
    const int name = s->fieldByName(QStringLiteral("Nachname")).index();
    const int vorname = s->fieldByName(QStringLiteral("Vorname")).index();
    // An entry reads "Nachname, Vorname (17)" and carries the number 17 as its data. The list is
    // filled only here, so later changes to the dataset do not appear in it.
    for (int r = 0; r < s->recordCount(); ++r)
        EinSchuelerLookup->addItem(s->valueAt(r, name).toString() + QStringLiteral(", ") +
                                       s->valueAt(r, vorname).toString() + QStringLiteral(" (") +
                                       s->valueAt(r, nr).toString() + u')',
                                   s->valueAt(r, nr));
}

// The empty string stands for all pupils.
QString TSchuelerAuswahl::SchuelerNr() const
{
    return EinSchuelerButton->isChecked() ? EinSchuelerLookup->currentData().toString() : QString();
}

// The opposite direction of the pick handler: the dataset's current pupil is shown in the list.
// The choice between all and one stays as it is.
void TSchuelerAuswahl::ZeigeAktuellenSchueler()
{
    if (!m_schueler || !m_schueler->isActive() || m_schueler->isEmpty())
        return;
    const int i = EinSchuelerLookup->findData(m_schueler->value(QStringLiteral("SchuelerNr")));
    // findData() gives -1 for a pupil who is not in the list; the shown entry then stays.
    if (i >= 0)
        EinSchuelerLookup->setCurrentIndex(i);
}

// An entry that is missing or was stored empty yields the standard text.
QString GespeichertesOrtUndDatum(const QString& key)
{
    const QString v = TReportEnvironment::Current().GetJahrgInfoString(key);
    return v.isEmpty() ? StandardOrtUndDatum() : v;
}

TZeugnisDruckDlg::TZeugnisDruckDlg(TGlobalDM& global, Dataset* schueler, const QString& titel, QWidget* parent)
    : QDialog(parent), m_schueler(schueler), m_global(global)
{
    setWindowTitle(titel);
    WaitLabel = new QLabel(QStringLiteral("Bitte warten... Die Liste wird erstellt..."), this);
    WaitLabel->setVisible(false);
    ReportBitBtn1 = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    btnHelp = new QPushButton(QStringLiteral("Hilfe"), this);
    CloseButton = new QPushButton(QStringLiteral("Schließen"), this);
    auto* main = new QVBoxLayout(this);
    // Left empty for the derived dialogs. It sits above the wait label and the buttons, so their
    // fields appear there.
    Inhalt = new QVBoxLayout;
    main->addLayout(Inhalt);
    main->addWidget(WaitLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ReportBitBtn1);
    buttons->addWidget(btnHelp);
    buttons->addWidget(CloseButton);
    main->addLayout(buttons);
    connect(ReportBitBtn1, &QPushButton::clicked, this, &TZeugnisDruckDlg::ReportBitBtn1Click);
    // the page of the dialog that derives from the frame
    connect(btnHelp, &QPushButton::clicked, this, [this] { THilfe::FensterHilfe(this); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TZeugnisDruckDlg::ReportBitBtn1Click()
{
    WaitLabel->setVisible(true);
    // Hides the label on every way out, also when an exception of another type leaves the method.
    struct Hide {
        QLabel* l;
        ~Hide() { l->setVisible(false); }
    } hide{WaitLabel};
    // Drucke() runs in the GUI thread, so the label has to be painted before it starts.
    QApplication::processEvents();
    try {
        // Virtual call into the derived dialog, which builds its own report.
        Drucke();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

} // namespace orvik
