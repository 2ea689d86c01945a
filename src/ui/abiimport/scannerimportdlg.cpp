/*
 * Takes barcode text typed into InputMemo and imports it as one pupil's choices. An event filter
 * on the memo catches Esc, which clears it, and "#", which has the text parsed, confirmed through
 * Bestaetigen and written by ImportScan. Questions and errors go through exchangeable functions
 * that the constructor presets. The window also registers itself for Instance() and withdraws in
 * its destructor.
 */
#include "ui/abiimport/scannerimportdlg.h"

#include "data/dm.h"
#include "exchange/scanner/scannerimport.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"
#include "ui/abiimport/schuelerconfirmdlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

TScannerImportDlg*& instanceRef()
{
    static TScannerImportDlg* w = nullptr;
    return w;
}

} // namespace

TScannerImportDlg::TScannerImportDlg(TDM& dm, TInfoDM* info, QWidget* parent)
    : TGeneralDlg(parent), m_dm(dm), m_info(info)
{
    setObjectName(QStringLiteral("ScannerImportDlg"));
    setWindowTitle(QStringLiteral("Scanner-Import"));
    setWindowFlags(windowFlags() | Qt::Dialog);
    lblHinweis = new QLabel(
        QStringLiteral("Fokussieren Sie bitte das Eingabefeld und Scannen Sie dann alle für einen Schüler benötigten "
                       "Barcodes nacheinander ein.\n"
                       "Ist der Datensatz des Schülers vollständig, wird er ihnen zur Übernahme der Daten angeboten.\n"
                       "Mit der Taste Esc wird die Eingabe gelöscht.\n"
                       "Schließen Sie die korrekte Eingabe mit der Raute-Taste (#) ab."),
        this);
    lblHinweis->setWordWrap(true);
    InputMemo = new QPlainTextEdit(this);
    // The memo has the focus and gets the keys first, so they have to be caught here before it
    // inserts them.
    InputMemo->installEventFilter(this);
    btnHelp = new QPushButton(QStringLiteral("Hilfe"), this);
    btnClose = new QPushButton(QStringLiteral("Beenden"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblHinweis);
    main->addWidget(InputMemo);
    main->addLayout(buttons);
    resize(520, 300);
    connect(btnHelp, &QPushButton::clicked, this, &TScannerImportDlg::btnHelpClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);

    // The scan is passed by reference, so changes made during the confirmation reach the
    // ImportScan call that follows.
    Bestaetigen = [this](TScanSchueler& scan) {
        TSchuelerConfirmDlg dlg(this, scan, m_dm, m_info);
        return dlg.exec() == QDialog::Accepted;
    };
    Frage = [this](const QString& text) {
        return QMessageBox::warning(this, QStringLiteral("Scanner-Import"), text, QMessageBox::Ok | QMessageBox::Cancel)
               == QMessageBox::Ok;
    };
    Fehler = [this](const QString& text) { ShowErrorBox(this, QStringLiteral("Fehler: ") + text); };
    setFormVar(this);
}

TScannerImportDlg::~TScannerImportDlg()
{
    // A window created later may have taken the place already, and its entry must stay.
    if (instanceRef() == this)
        instanceRef() = nullptr;
}

void TScannerImportDlg::setFormVar(TFormBase* window)
{
    // The cast is unchecked: window has to be a TScannerImportDlg or null.
    instanceRef() = static_cast<TScannerImportDlg*>(window);
}

TScannerImportDlg* TScannerImportDlg::Instance()
{
    return instanceRef();
}

bool TScannerImportDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == InputMemo && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape)
            return InputMemoKeyPress(QChar(27));
        // Compares the typed character and not the key code, so it does not matter which key
        // produces "#" on the keyboard layout. The key is swallowed and never becomes part of the
        // barcode text.
        if (key->text() == QLatin1String("#"))
            return InputMemoKeyPress(QLatin1Char('#'));
    }
    return TGeneralDlg::eventFilter(watched, event);
}

bool TScannerImportDlg::InputMemoKeyPress(QChar key)
{
    if (key == QChar(27)) {
        InputMemo->clear();
        return true;
    }
    try {
        // Parsing, confirmation and writing share one try block. If one of them throws, the error
        // is shown and clear() is skipped, so the input stays in the box; after a refused
        // confirmation it is cleared just as after an import.
        TScanSchueler scan = TScanSchueler::CreateFromBarcode(InputMemo->toPlainText(), m_dm.SchuelerTable()->database());
        if (Bestaetigen(scan))
            ImportScan(scan);
        InputMemo->clear();
    } catch (const Exception& e) {
        Fehler(e.message());
    } catch (const std::exception& e) {
        Fehler(QString::fromUtf8(e.what()));
    }
    return true;
}

void TScannerImportDlg::ImportScan(const TScanSchueler& scan)
{
    // The importer asks back through ConfirmReplace when it needs a decision on entries that
    // already exist.
    ScannerImport(m_dm).ImportScan(scan, [this](const TScanSchueler& s, const QString& what) { return ConfirmReplace(s, what); });
}

bool TScannerImportDlg::ConfirmReplace(const TScanSchueler& scan, const QString& what)
{
    // The two-argument arg() fills both places in one pass, so a percent sign in the pupil number
    // is not taken for a placeholder.
    return Frage(QStringLiteral("Für den Schüler %1 wurden bereits %2 eingetragen.\r\nSollen diese Daten gelöscht werden?")
                     .arg(scan.SchuelerNr, what));
}

void TScannerImportDlg::btnHelpClick()
{
    // The constructor sets no default for Hilfe, so the button does nothing until a function is
    // assigned.
    if (Hilfe)
        Hilfe(QStringLiteral("Kurse.chm"), HilfeThema);
}

} // namespace orvik
