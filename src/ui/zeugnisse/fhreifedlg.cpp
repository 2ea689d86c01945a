/*
 * Recalculates the marks for the school part of the Fachhochschulreife and prints the certificate
 * for it. The two tasks are separate: the calculation works on FFHR for all pupils, while printing
 * reads through FDaten, whose tables the constructor binds to named report datasets. For a print
 * run drucke has to open the pupils first, then build the dependent tables, then connect the place
 * and date text and finally show the report. The button handlers catch the exceptions of both
 * tasks and show them in an error box.
 */
#include "ui/zeugnisse/fhreifedlg.h"

#include "check/fhrdatacomposer.h"
#include "check/fhrdm.h"
#include "check/fhrzeugnisdaten.h"
#include "data/dm.h"
#include "data/globaldm.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"
#include "reports/reportenvironment.h"
#include "ui/zeugnisse/zeugnisdruckbasis.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// FormShow reads and ReportBitBtn1Click writes under this same key; with two different keys the
// text would not come back the next time.
const QString kDatumKey = QStringLiteral("FHRZeugnDatum");

// The progress bar, advanced pupil by pupil with the window messages run.
class BalkenFortschritt : public TFortschritt {
public:
    explicit BalkenFortschritt(QProgressBar* bar) : m_bar(bar) {}
    void start(int maximum) override
    {
        // With a maximum of 0 Qt shows a busy indicator, since both ends of the range are then
        // equal to 0.
        m_bar->setRange(0, maximum);
        m_bar->setValue(0);
    }
    void step() override
    {
        m_bar->setValue(m_bar->value() + 1);
        // The calculation does not return to the event loop between pupils, so without this call
        // the bar would not be repainted until the end.
        QApplication::processEvents();
    }

private:
    QProgressBar* m_bar;
};

} // namespace

// FDaten is created in the initialiser list because the report datasets at the end of the
// constructor take references to its tables.
TFHReifeDlg::TFHReifeDlg(TFHRDM& fhr, TGlobalDM& global, QWidget* parent)
    : QDialog(parent), FFHR(fhr), FGlobal(global), FDaten(std::make_unique<TFHRZeugnisDaten>(fhr))
{
    setObjectName(QStringLiteral("FHReifeDlg"));
    setWindowTitle(QStringLiteral("Fachhochschulreife drucken"));
    auto* main = new QVBoxLayout(this);
    auto* titel = new QLabel(
        QStringLiteral("Ausdruck einer Bescheinigung über den schulfachlichen Teil der Fachhochschulreife"), this);
    titel->setWordWrap(true);
    main->addWidget(titel);
    main->addWidget(new QLabel(QStringLiteral("Ort und Datum:"), this));
    OrtUndDatumEdit = new QLineEdit(this);
    OrtUndDatumEdit->setObjectName(QStringLiteral("OrtUndDatumEdit"));
    main->addWidget(OrtUndDatumEdit);

    auto* fuer = new QGroupBox(QStringLiteral("Ausdruck für"), this);
    // The selection works on the pupil table of the FHR module's year group, not on a table of its
    // own.
    FAuswahl = std::make_unique<TSchuelerAuswahl>(fhr.JahrgangDM().SchuelerTable(),
                                                  QStringLiteral("&alle Schüler im Filter"), QStringLiteral("&Schüler:"),
                                                  fuer);
    (new QVBoxLayout(fuer))->addWidget(FAuswahl->Box);
    AlleSchuelerButton = FAuswahl->AlleSchuelerButton;
    EinSchuelerButton = FAuswahl->EinSchuelerButton;
    EinSchuelerLookup = FAuswahl->EinSchuelerLookup;
    main->addWidget(fuer);

    auto* format = new QGroupBox(QStringLiteral("Ausdruck"), this);
    auto* fl = new QVBoxLayout(format);
    // Qt makes radio buttons exclusive per parent. With the group box as parent these two exclude
    // each other and leave the choice of pupils alone.
    rbFormatA4 = new QRadioButton(QStringLiteral("A4 (Einzelseiten nacheinander, auch für Duplexdruck)"), format);
    rbFormatA3 = new QRadioButton(QStringLiteral("A3 (Einzelseiten nacheinander, auch für Duplexdruck)"), format);
    rbFormatA4->setChecked(true);
    fl->addWidget(rbFormatA4);
    fl->addWidget(rbFormatA3);
    main->addWidget(format);

    btnCalcFHRAllSchueler = new QPushButton(QStringLiteral("FHR Note aller Schülerinnen und Schüler neu berechnen..."), this);
    main->addWidget(btnCalcFHRAllSchueler);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setValue(0);
    main->addWidget(ProgressBar1);
    WaitLabel1 = new QLabel(QStringLiteral("Bitte warten..."), this);
    WaitLabel2 = new QLabel(QStringLiteral("Die Liste wird erstellt"), this);
    WaitLabel1->hide();
    WaitLabel2->hide();
    main->addWidget(WaitLabel1);
    main->addWidget(WaitLabel2);
    auto* buttons = new QHBoxLayout;
    ReportBitBtn1 = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    btnHelp = new QPushButton(QStringLiteral("&Hilfe"), this);
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    buttons->addStretch();
    buttons->addWidget(ReportBitBtn1);
    buttons->addWidget(btnHelp);
    buttons->addWidget(schliessen);
    main->addLayout(buttons);

    connect(btnCalcFHRAllSchueler, &QPushButton::clicked, this, &TFHReifeDlg::btnCalcFHRAllSchuelerClick);
    connect(ReportBitBtn1, &QPushButton::clicked, this, &TFHReifeDlg::ReportBitBtn1Click);
    connect(btnHelp, &QPushButton::clicked, this, &TFHReifeDlg::btnHelpClick);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);

    FFront = new TAbiFrxHelper(this);
    // The datasets are created with the dialog as owner and no pointer to them is kept. Each one
    // exposes a table of FDaten under a fixed name, so a table added there needs its own line here
    // to reach the report.
    new TfrxDBDataset(this, &FDaten->SchuelerAbfrage(), QStringLiteral("SchuelerFr"));
    new TfrxDBDataset(this, &FDaten->Block1Tbl(), QStringLiteral("Block1Fr"));
    new TfrxDBDataset(this, &FDaten->Block2Tbl(), QStringLiteral("Block2Fr"));
    new TfrxDBDataset(this, &FDaten->ZusaetzlichTbl(), QStringLiteral("ZusaetzlichFr"));
    new TfrxDBDataset(this, &FDaten->SemesterTbl(), QStringLiteral("SemesterFr"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
    // The saved text is loaded once at construction and not in showEvent, so an edit survives
    // hiding and showing the dialog again.
    FormShow();
}

// The unique_ptr members hold types that the header only declares, so the destructor has to stand
// where they are complete.
TFHReifeDlg::~TFHReifeDlg() = default;

void TFHReifeDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done at each show rather than once, because the current pupil of the table may have changed
    // while the dialog was hidden.
    FAuswahl->ZeigeAktuellenSchueler();
}

void TFHReifeDlg::FormShow() { OrtUndDatumEdit->setText(GespeichertesOrtUndDatum(kDatumKey)); }

bool TFHReifeDlg::frage(const QString& text)
{
    // An installed callback replaces the box entirely and its answer is passed on unchanged;
    // without one, only Yes gives true.
    if (Frage)
        return Frage(text);
    return MessageDlgDefaultButton(text, mtWarning, QMessageBox::Yes | QMessageBox::No, 1, 0, this, std::nullopt,
                                   true) == mrYes;
}

void TFHReifeDlg::meldung(const QString& text)
{
    if (Meldung)
        Meldung(text);
    else
        MessageDlgDefaultButton(text, mtInformation, QMessageBox::Ok, 1, 0, this, std::nullopt, true);
}

void TFHReifeDlg::btnCalcFHRAllSchuelerClick()
{
    // Asked before anything is calculated, because the run discards manual choices. A No leaves
    // the data and the progress bar as they were.
    if (!frage(QStringLiteral("Die Noten für das FHR-Zeugnis der Schülerinnen und Schüler,\r\ndabei gehen manuelle "
                              "Einbrinungen verloren.\r\nMöchten Sie forfahren?")))
        return;
    try {
        BalkenFortschritt fortschritt(ProgressBar1);
        // The progress object lives on the stack and is lent to the calculation for the length of
        // this call.
        BerechneFHRFuerAlleSchueler(FFHR, &fortschritt);
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        // Leaves before the message below, so completion is reported only when the calculation
        // ended without an exception.
        return;
    }
    meldung(QStringLiteral("Die Berechnungen wurden abgeschlossen."));
}

void TFHReifeDlg::ReportBitBtn1Click()
{
    // This is a notice, not a question: printing goes on after it whatever the user does, and no
    // recalculation is started from here.
    if (Meldung)
        Meldung(QStringLiteral("Bitte berechnen Sie die automatisch zusammengestellten Noten vor dem Druck der "
                               "FHR-Zeugnisse neu. Beachten Sie: Manuelle Einbringungen werden damit jedoch "
                               "überschrieben."));
    else
        MessageDlgDefaultButton(QStringLiteral("Bitte berechnen Sie die automatisch zusammengestellten Noten vor dem "
                                               "Druck der FHR-Zeugnisse neu. Beachten Sie: Manuelle Einbringungen "
                                               "werden damit jedoch überschrieben."),
                                mtWarning, QMessageBox::Ok, 1, 0, this);
    try {
        // Saved before printing, so the text is kept even if no pupil matches or the report
        // throws.
        TReportEnvironment::Current().SetJahrgInfoString(kDatumKey, OrtUndDatumEdit->text());
        drucke();
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
}

void TFHReifeDlg::drucke()
{
    // Hides both labels on every exit: after the report, on the early return for an empty
    // selection and when an exception passes through.
    struct Warten {
        QLabel* a;
        QLabel* b;
        ~Warten()
        {
            a->hide();
            b->hide();
        }
    } warten{WaitLabel1, WaitLabel2};
    WaitLabel1->show();
    WaitLabel2->show();
    // Gives the labels a chance to be painted before the blocking work begins.
    QApplication::processEvents();
    // The year group's filter condition and the chosen pupil go in together. A false result means
    // there is nobody to print, and the run stops before any further table is built.
    if (!FDaten->OeffneSchueler(FGlobal.getSchuelerFilterCond(QStringLiteral("S")), FAuswahl->SchuelerNr())) {
        meldung(QStringLiteral("Es sind keine Schüler mit bestandenem Fachhochschulreife in der Auswahl."));
        return;
    }
    FDaten->Aufbauen();
    TAbiFrxReportDM* dm = AbiFrxReportDM();
    // The module pointer can be null, and the report is taken from it by dereferencing, so this is
    // checked first.
    if (!dm)
        throw Exception(QStringLiteral("Das Berichtsmodul fehlt."));
    TAbiFRReport& report = *dm->Report;
    // The report belongs to the module and outlives this call, while the callback captures this.
    // Clearing it on every exit prevents a later report from calling into a dialog that no longer
    // exists.
    struct Aufraeumen {
        TAbiFRReport& r;
        ~Aufraeumen() { r.onGetValue = nullptr; }
    } aufraeumen{report};
    report.onGetValue = [this](const QString& name, QVariant& v) {
        // Names are compared without regard to case, so ORTUNDDATUM matches too. Returning false
        // marks any other name as not handled here.
        if (name.compare(QLatin1String("OrtUndDatum"), Qt::CaseInsensitive) != 0)
            return false;
        v = OrtUndDatumEdit->text();
        return true;
    };
    // The paper format is chosen through the report layout; whatever is not A3 gets the A4 one.
    FFront->SetReportID(rbFormatA3->isChecked() ? QStringLiteral("FHRSchulischReport2018Duplex_A3")
                                                : QStringLiteral("FHRSchulischReport2018Duplex"));
    FFront->SetMainDataset(&FDaten->SchuelerAbfrage());
    // The report object is not created anew for each run, so the page selection is set explicitly,
    // here to an empty list.
    report.SetUseOnlyPages({});
    FFront->ShowReport(false);
}

void TFHReifeDlg::btnHelpClick()
{
    // There is no default help window: without a callback the button does nothing.
    if (Hilfe)
        Hilfe(QStringLiteral("Kurse.chm"), HilfeThema);
}

} // namespace orvik
