/*
 * Lets the user pick folders and runs the export or import of grade files from a dialog. Each
 * click goes through runGuarded, which locks both buttons, runs the exchange with a
 * MarkeloDlgContext made for that run, and turns exceptions into an error box. The exchange
 * reports back with a result, from which the click handler chooses the closing message; rejected
 * grades of an import go to the error list first. The enabled state of the buttons follows from
 * the running flag, the open year group and the folder fields, and is worked out anew whenever one
 * of the fields changes or a run ends.
 */
#include "ui/markelo/markelodlg.h"

#include "data/dm.h"
#include "data/globaldm.h"
#include "exchange/markelo/markeloexport.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fehlerbericht.h"
#include "platform/ui/vbxheader.h"
#include "platform/util/exception.h"
#include "ui/markelo/markelodlgcontext.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Blocks until the box is closed, so a run that reports through it stays marked as running until
// then.
void systemMessage(QWidget* parent, bool warning, const QString& text)
{
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Information, QString(), text, QMessageBox::Ok, parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

// A folder field: the text field with its prompt and the button of the system's folder dialog.
QLineEdit* folderField(QWidget* parent, QHBoxLayout* row, const std::function<void()>& afterDialog)
{
    auto* edit = new QLineEdit(parent);
    edit->setPlaceholderText(QStringLiteral("Wählen Sie einen Ordner aus..."));
    auto* pick = new QToolButton(parent);
    pick->setText(QStringLiteral("..."));
    // The parent is the context of both connections, so they end with the dialog.
    QObject::connect(pick, &QToolButton::clicked, parent, [parent, edit, afterDialog] {
        // Starts in the folder now in the field. An empty result means the user cancelled, and the
        // field keeps its text.
        const QString d = QFileDialog::getExistingDirectory(parent, QString(), edit->text());
        if (!d.isEmpty())
            edit->setText(d);
        afterDialog();
    });
    QObject::connect(edit, &QLineEdit::textChanged, parent, afterDialog);
    row->addWidget(edit, 1);
    row->addWidget(pick);
    return edit;
}

} // namespace

// One function for all dialogs, created at the first call. The returned reference is there to be
// assigned to, and a replacement stays in force until the next assignment.
TMarkeloDlg::Message& TMarkeloDlg::message()
{
    static Message m = systemMessage;
    return m;
}

TMarkeloDlg::TMarkeloDlg(TGlobalDM& global, TInfoDM& info, TDM& dm, QWidget* parent)
    : QDialog(parent)
    , m_global(global)
    , m_info(info)
    , m_dm(dm)
{
    setWindowTitle(QStringLiteral("Markelo Import/Export"));
    resize(583, 416);
    header = new TVbxHeader(this);
    header->setFixedHeight(70);
    header->setHeaderText({QStringLiteral("Noten Import/Export")});
    header->setCaptionText({QStringLiteral("Exportieren oder importieren Sie die Noten <br/>"),
                            QStringLiteral("Ihrer Schülerinnen und Schüler für das Markelo.")});
    lblInfo = new QLabel(QStringLiteral("Info: Das Passwort für die jeweilige Notendatei\n"
                                        "entnehmen Sie bitte aus dem Lehrkräfte-Fenster."),
                         this);
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->setStyleSheet(QStringLiteral("color: #e07000;"));

    auto* exportRow = new QHBoxLayout;
    directoryEditExport = folderField(this, exportRow, [this] { directoryEditExportAfterDialog(); });
    btnExport = new QPushButton(QStringLiteral("Export"), this);
    exportRow->addWidget(btnExport);
    auto* importRow = new QHBoxLayout;
    directoryEditImport = folderField(this, importRow, [this] { directoryEditImportAfterDialog(); });
    btnImport = new QPushButton(QStringLiteral("Import"), this);
    importRow->addWidget(btnImport);
    progressBar = new QProgressBar(this);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(lblInfo);
    layout->addStretch();
    layout->addLayout(exportRow);
    layout->addLayout(importRow);
    layout->addStretch();
    layout->addWidget(progressBar);

    connect(btnExport, &QPushButton::clicked, this, &TMarkeloDlg::btnExportClick);
    connect(btnImport, &QPushButton::clicked, this, &TMarkeloDlg::btnImportClick);
    // The paths are set only here because setText triggers the handlers that switch the buttons,
    // so both buttons have to exist by now.
    directoryEditExport->setText(m_info.GetJahrgInfoString(QStringLiteral("MarkeloExportPath")));
    directoryEditImport->setText(m_info.GetJahrgInfoString(QStringLiteral("MarkeloImportPath")));
    // An empty stored path changes no text and sends no signal, so both states are also set
    // explicitly.
    directoryEditExportAfterDialog();
    directoryEditImportAfterDialog();
}

void TMarkeloDlg::directoryEditExportAfterDialog()
{
    // A path of blanks counts as empty, in line with the trimming before the run.
    btnExport->setEnabled(!m_running && m_global.isJahrgOffen() && !directoryEditExport->text().trimmed().isEmpty());
}

void TMarkeloDlg::directoryEditImportAfterDialog()
{
    btnImport->setEnabled(!m_running && m_global.isJahrgOffen() && !directoryEditImport->text().trimmed().isEmpty());
}

void TMarkeloDlg::runGuarded(const std::function<void()>& work)
{
    // one run at a time: the window repaints during the work
    if (m_running)
        return;
    // Set before the work starts, because the progress display processes events in between and the
    // button handlers would otherwise enable the buttons again.
    m_running = true;
    btnExport->setEnabled(false);
    btnImport->setEnabled(false);
    try {
        // Both kinds of exception end in an error box, and control then reaches the reset below.
        // Exception comes first so that its own message() is shown; the text of other exceptions
        // is read as UTF-8.
        work();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
    m_running = false;
    // Has to follow the reset of m_running, which is part of the condition both methods check.
    directoryEditExportAfterDialog();
    directoryEditImportAfterDialog();
}

void TMarkeloDlg::btnExportClick()
{
    runGuarded([this] {
        // Lives only for this run; it refers to the dialog's modules and progress bar.
        MarkeloDlgContext ctx(m_global, m_info, m_dm, progressBar, this);
        const auto r = TMarkeloExport(ctx).run(directoryEditExport->text().trimmed());
        // A cancelled export ends without a message.
        if (r.cancelled)
            return;
        // Refused teachers turn the message into a warning that lists them, for example one whose
        // short name is "A/B".
        if (r.refused.isEmpty())
            message()(this, false, QStringLiteral("Alle Daten wurden erfolgreich exportiert. "));
        else
            message()(this, true, QStringLiteral("Für die Lehrkräfte %1 wurde keine Notendatei geschrieben: ihr Kürzel "
                                                 "enthält einen Schrägstrich oder ist \".\" bzw. \"..\".")
                                      .arg(r.refused.join(QStringLiteral(", "))));
    });
}

void TMarkeloDlg::btnImportClick()
{
    runGuarded([this] {
        MarkeloDlgContext ctx(m_global, m_info, m_dm, progressBar, this);
        const auto r = TMarkeloImport(ctx).run(directoryEditImport->text().trimmed());
        QString text = r.message;
        // False means there are rejected grades but no window to list them, so at least their
        // number is added to the message.
        if (!showFehler(r))
            text += QStringLiteral("\n%1 Noten wurden nicht übernommen, da sie in Orvik nach dem Export geändert "
                                   "wurden oder ungültig sind.").arg(r.fehler.size());
        // Rejected grades alone do not make it a warning: three files read, none failed and five
        // grades rejected still gives an information box. A missing folder, a failed file or no
        // file read gives a warning.
        const bool ok = !r.folderMissing && r.failedFiles.isEmpty() && r.filesRead > 0;
        message()(this, !ok, text);
    });
}

// Without rejected grades it returns true and leaves the report window and its contents alone.
bool TMarkeloDlg::showFehler(const TMarkeloImport::Result& r)
{
    if (r.fehler.empty())
        return true;
    TFehlerBericht* bericht = FehlerBericht();
    if (!bericht)
        return false;
    // The five headings have to stay in the order of the five values added per grade below.
    bericht->NewBericht(QStringLiteral("Notenimport"),
                       {QStringLiteral("Schüler"), QStringLiteral("Fach"), QStringLiteral("Note in Orvik"),
                        QStringLiteral("Note der Datei"), QStringLiteral("Grund")});
    for (const auto& f : r.fehler)
        bericht->AddFehler({f.schueler, f.fach, f.orvik, f.datei, f.grund});
    bericht->AktiviereBeiFehler(false);
    return true;
}

} // namespace orvik
