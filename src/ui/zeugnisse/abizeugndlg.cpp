/*
 * Lets the user choose pupils and a paper format and runs the printing of the Abitur certificates.
 * The constructor builds the controls and installs default callbacks, which the owner may replace
 * afterwards. A click on the report button reads the selection and the format, creates a report
 * object for that one run and hands it the question callback, the progress bar and an error
 * collector. The waiting labels and the bar are visible only while that handler runs.
 */
#include "ui/zeugnisse/abizeugndlg.h"

#include "data/globaldm.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fehlerbericht.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "platform/util/exception.h"
#include "reports/abizeugnrep.h"
#include "ui/main/hilfe.h"
#include "ui/zeugnisse/zeugnisdatumdlg.h"
#include "ui/zeugnisse/zeugnisdruckbasis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

TAbiZeugnDlg::TAbiZeugnDlg(TGlobalDM& global, Dataset* schueler, QWidget* parent)
    : QDialog(parent), m_global(global)
{
    setObjectName(QStringLiteral("AbiZeugnDlg"));
    setWindowTitle(QStringLiteral("Druck der Abitur-Zeugnisse"));
    // Only an explicit Yes counts as consent; every other way of closing the box returns false.
    // The handler copies Frage into the report at each click, so a replacement set before the
    // click takes effect.
    Frage = [this](const QString& text) {
        return MessageDlgDefaultButton(text, mtWarning, QMessageBox::Yes | QMessageBox::No, 1, 0, this) == mrYes;
    };
    ZeugnisDatumOeffnen = [this](QWidget* owner) {
        TZeugnisDatumDlg d(m_global, owner);
        d.exec();
    };
    InfoLabel = new QLabel(QStringLiteral("Es werden die Abiturzeugnisse gedruckt."), this);
    m_auswahl = std::make_unique<TSchuelerAuswahl>(schueler, QStringLiteral("&alle Schüler im Filter"),
                                                   QStringLiteral("&Schüler:"), this);
    // These three pointers refer to controls that m_auswahl has created; only its Box is placed in
    // the layout below.
    AlleSchuelerButton = m_auswahl->AlleSchuelerButton;
    EinSchuelerButton = m_auswahl->EinSchuelerButton;
    EinSchuelerLookup = m_auswahl->EinSchuelerLookup;
    FormatGroup = new QGroupBox(QStringLiteral("Ausdruck (Zeugnisse 2016)"), this);
    auto* fg = new QVBoxLayout(FormatGroup);
    rbFormatA4 = new QRadioButton(QStringLiteral("A4 (Einzelseiten nacheinander, auch für Duplexdruck)"), FormatGroup);
    rbFormatA3 = new QRadioButton(QStringLiteral("A3 (Zweierseiten nacheinander, auch für Duplexdruck)"), FormatGroup);
    rbFormatA2 = new QRadioButton(QStringLiteral("A2 (Alle Seiten auf A2 für Duplex über FastReport)"), FormatGroup);
    // A3 is the preset and also what Format() returns when neither of the other two buttons is
    // checked.
    rbFormatA3->setChecked(true);
    // The button is hidden, so a user cannot pick A2; Format() still answers A2 if code checks it.
    rbFormatA2->setVisible(false);
    for (QRadioButton* b : {rbFormatA4, rbFormatA3, rbFormatA2})
        fg->addWidget(b);
    HinweisLabel = new QLabel(
        QStringLiteral("Die Zeugnisse werden nach Verordnungsjahr getrennt gedruckt.\nWeiteres in der Hilfe."), this);
    HinweisLabel->setStyleSheet(QStringLiteral("color: #ff8000"));
    DirektDruck = new QCheckBox(QStringLiteral("Direktdruck ohne Vorschau"), this);
    // Hidden as well, but its state is still passed to the print run, so it stays false unless
    // code sets it.
    DirektDruck->setVisible(false);
    WartenLabel = new QLabel(QStringLiteral("Bitte warten..."), this);
    ListeLabel = new QLabel(QStringLiteral("Die Liste wird erstellt..."), this);
    ProgressBar = new QProgressBar(this);
    btnZeugDatumsetzen = new QPushButton(QStringLiteral("Zeugnisdatum setzen"), this);
    ReportBitBtn1 = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    btnHelp = new QPushButton(QStringLiteral("Hilfe"), this);
    CloseButton = new QPushButton(QStringLiteral("Schließen"), this);
    showWaiting(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnZeugDatumsetzen);
    buttons->addStretch();
    buttons->addWidget(ReportBitBtn1);
    buttons->addWidget(btnHelp);
    buttons->addWidget(CloseButton);
    auto* main = new QVBoxLayout(this);
    main->addWidget(InfoLabel);
    main->addWidget(m_auswahl->Box);
    main->addWidget(FormatGroup);
    main->addWidget(HinweisLabel);
    main->addWidget(DirektDruck);
    main->addWidget(WartenLabel);
    main->addWidget(ListeLabel);
    main->addWidget(ProgressBar);
    main->addLayout(buttons);

    // The callback is looked up at the time of the click, not copied here, so it can be exchanged
    // while the dialog exists.
    connect(btnZeugDatumsetzen, &QPushButton::clicked, this, [this] { ZeugnisDatumOeffnen(this); });
    connect(ReportBitBtn1, &QPushButton::clicked, this, &TAbiZeugnDlg::ReportBitBtn1Click);
    connect(btnHelp, &QPushButton::clicked, this, [this] { THilfe::FensterHilfe(this); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the header only forward-declares TSchuelerAuswahl, and unique_ptr needs the
// complete type to delete it.
TAbiZeugnDlg::~TAbiZeugnDlg() = default;

QString TAbiZeugnDlg::Format() const
{
    if (rbFormatA4->isChecked())
        return QStringLiteral("A4");
    if (rbFormatA2->isChecked())
        return QStringLiteral("A2");
    return QStringLiteral("A3");
}

void TAbiZeugnDlg::showWaiting(bool on)
{
    WartenLabel->setVisible(on);
    ListeLabel->setVisible(on);
    ProgressBar->setVisible(on);
}

void TAbiZeugnDlg::ReportBitBtn1Click()
{
    showWaiting(true);
    // The destructor hides the waiting controls on every way out, including an exception that the
    // handler below does not catch. Since hide is declared first it is destroyed last, after the
    // report, the error collector and the progress object that uses the bar.
    struct Hide {
        TAbiZeugnDlg& d;
        ~Hide() { d.showWaiting(false); }
    } hide{*this};
    const QString filter = m_auswahl->SchuelerNr();
    TFortschrittBalken progress(nullptr, ProgressBar);
    TFehlerBerichtSammler fehler(FehlerBericht());
    TGlobalDM& g = m_global;
    // The filter test holds a reference to the data module, which is enough because the report
    // object ends with this function.
    TAbiZeugnRep rep(g.connectionJahrgangDB(), [&g](const QString& nr) { return g.IsSchuelerInFilter(nr); }, this);
    rep.Frage = Frage;
    try {
        rep.DruckeReport(DirektDruck->isChecked(), Format(), &progress, filter, fehler);
    } catch (const Exception& e) {
        // The box opens while hide is still alive, so the waiting controls disappear only after
        // the user has closed it.
        ShowErrorBox(this, e.message());
    }
}

} // namespace orvik
