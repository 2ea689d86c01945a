/*
 * Implements a dialog that exports the year groups of a chosen school year and shows the messages
 * and the result tree. Changing the year looks up which of four stages have data and ticks the
 * matching boxes. The export button checks for data, settles the target folder, connects an
 * exporter to the log, the questions and a local result tree, and runs it on the calling thread.
 * Events are processed in between to keep the window alive, so a running flag blocks a second
 * start. The collected tree is copied into the widget afterwards, also when the export fails with
 * an Exception.
 */
#include "tqvzstabilexportdlg.h"

#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/usermessages.h"
#include "exchange/statistik/tqvzstabilexport.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace orvik {

namespace {

const QColor WarnFarbe(242, 221, 220);

// Any answer other than Yes counts as no. The owner may be null, as it is for the exporter's
// questions, so the box is kept on top to stay visible above the other windows.
bool frageJaNein(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::Yes | QMessageBox::No, owner);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

TQVZStabilExportDlg::TQVZStabilExportDlg(TGlobalDM& dm, QWidget* owner)
    : QDialog(owner), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Export nach qvz-Stabil"));
    setObjectName(QStringLiteral("TQVZStabilExportDlg"));
    resize(538, 369);
    setMinimumSize(320, 285);
    // The folder and help callbacks get working defaults here and can be replaced once the dialog
    // is constructed.
    basisOrdner = [] { return QDir::homePath(); };
    // The help file is looked up beside the program, not in the working directory, and a missing
    // file is reported instead of being passed to the desktop.
    hilfe = [](const QString& datei, int) {
        const QString pfad = QDir(QCoreApplication::applicationDirPath()).filePath(datei);
        if (!QFileInfo::exists(pfad)) {
            userMessages().ShowInformation(QString(), QStringLiteral("Die Hilfedatei %1 wurde nicht gefunden.").arg(datei));
            return;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
    };

    auto* zeitraum = new QGroupBox(QStringLiteral("Zeitraum"), this);
    auto* zl = new QHBoxLayout(zeitraum);
    zl->addWidget(new QLabel(QStringLiteral("Schuljahr"), zeitraum));
    edtSchuljahr = new QSpinBox(zeitraum);
    edtSchuljahr->setObjectName(QStringLiteral("edtSchuljahr"));
    // any four-digit number: year-group numbers need not be calendar years
    edtSchuljahr->setRange(1000, 9999);
    // Set before valueChanged is connected further down. edtSchuljahrChange uses the four check
    // boxes, which do not exist yet at this point.
    edtSchuljahr->setValue(QDate::currentDate().year());
    zl->addWidget(edtSchuljahr);
    // The boxes are disabled because they only display which stages have data; the user does not
    // select stages with them.
    auto box = [&](const char* name, const char* text) {
        auto* c = new QCheckBox(QString::fromLatin1(text), zeitraum);
        c->setObjectName(QString::fromLatin1(name));
        c->setEnabled(false);
        zl->addWidget(c);
        return c;
    };
    cbEPh = box("cbEPh", "EPhase");
    cbQPh1 = box("cbQPh1", "QPhase1");
    cbQPh2 = box("cbQPh2", "QPhase2");
    cbAbitur = box("cbAbitur", "Abitur");
    zl->addStretch();

    pcSeiten = new QTabWidget(this);
    reMessages = new QTextEdit(pcSeiten);
    reMessages->setObjectName(QStringLiteral("reMessages"));
    reMessages->setReadOnly(true);
    reMessages->setFont(QFont(QStringLiteral("Tahoma"), 8));
    reMessages->setLineWrapMode(QTextEdit::NoWrap);
    pcSeiten->addTab(reMessages, QStringLiteral("Meldungen"));
    ElXTree = new QTreeWidget(pcSeiten);
    ElXTree->setObjectName(QStringLiteral("ElXTree"));
    ElXTree->setColumnCount(1);
    ElXTree->setHeaderHidden(false);
    ElXTree->setHeaderLabels({QString()});
    pcSeiten->addTab(ElXTree, QStringLiteral("Ergebnis"));

    ExportButton = new QPushButton(QStringLiteral("&Export erzeugen"), this);
    ExportButton->setObjectName(QStringLiteral("ExportButton"));
    ExportButton->setDefault(true);
    btnHelp = new QPushButton(QStringLiteral("Hilfe"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    CloseButton = new QPushButton(QStringLiteral("Schließen"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    pnlWarten = new QLabel(QStringLiteral("Bitte warten..."), this);
    pnlWarten->setObjectName(QStringLiteral("pnlWarten"));
    pnlWarten->setStyleSheet(QStringLiteral("color: red; font: bold 27px Tahoma; background: transparent;"));
    pnlWarten->hide();

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(ExportButton);
    knoepfe->addWidget(btnHelp);
    knoepfe->addWidget(pnlWarten, 1);
    knoepfe->addStretch();
    knoepfe->addWidget(CloseButton);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(zeitraum);
    haupt->addWidget(pcSeiten, 1);
    haupt->addLayout(knoepfe);

    connect(edtSchuljahr, &QSpinBox::valueChanged, this, [this] { edtSchuljahrChange(); });
    connect(ExportButton, &QPushButton::clicked, this, [this] { ExportButtonClick(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    // Subtracting the centre of the dialog's own rectangle places its middle, not its corner, at
    // the middle of the usable screen area. Without a primary screen the position is left to the
    // system.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

TQVZStabilExportDlg::~TQVZStabilExportDlg() = default;

void TQVZStabilExportDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can receive this event repeatedly, for example after being hidden and shown again.
    // The flag keeps a year the user has chosen from being reset.
    if (!m_gezeigt) {
        m_gezeigt = true;
        FormShow();
    }
}

void TQVZStabilExportDlg::FormShow()
{
    edtSchuljahr->setValue(QDate::currentDate().year());
    // setValue emits valueChanged only when the number really changes. The constructor has usually
    // set the same year already, so the boxes need this direct call to be filled.
    edtSchuljahrChange();
}

void TQVZStabilExportDlg::edtSchuljahrChange()
{
    const int jahr = edtSchuljahr->value();
    // Indexed by the stage's enum value, so the order must match TJahrgangsstufe, with jgsEPh as 0
    // and jgsAbi as 3. Each stage is looked up under its own year group, which StufenJahrgang
    // derives from the school year.
    QCheckBox* boxen[] = {cbEPh, cbQPh1, cbQPh2, cbAbitur};
    for (int s = jgsEPh; s <= jgsAbi; ++s)
        boxen[s]->setChecked(m_dm.existJahrgang(TQVZStabilExport::StufenJahrgang(jahr, TJahrgangsstufe(s))));
}

// Asks the database again instead of reading the check boxes, and stops at the first stage that
// has data. One existing year group is enough for an export.
bool TQVZStabilExportDlg::hatJahrgaenge()
{
    for (int s = jgsEPh; s <= jgsAbi; ++s)
        if (m_dm.existJahrgang(TQVZStabilExport::StufenJahrgang(edtSchuljahr->value(), TJahrgangsstufe(s))))
            return true;
    return false;
}

void TQVZStabilExportDlg::Log(int typ, const QString& text)
{
    // This is a copy of the widget's cursor, moved to the end so that text is appended even if the
    // user has clicked elsewhere. Setting it back afterwards scrolls the newest line into view.
    QTextCursor c = reMessages->textCursor();
    c.movePosition(QTextCursor::End);
    QTextCharFormat f;
    // The colour is set for every message, so an ordinary line after a red one does not inherit
    // its red.
    f.setForeground(typ == eltInfo ? reMessages->palette().color(QPalette::Text) : QColor(Qt::red));
    c.insertText(text + u'\n', f);
    reMessages->setTextCursor(c);
}

// Returns a directory that exists, or an empty string if the user gave up or none could be
// determined. The proposal is "EXC" plus the school number below the base folder; if it already
// exists, no question is asked.
QString TQVZStabilExportDlg::zielOrdner()
{
    const QString abbruch = QStringLiteral("Das Erzeugen der Statistik wurde abgebrochen.");
    QString ordner = QDir(basisOrdner()).filePath(QStringLiteral("EXC") + GetSevranoInfoData().GetSchulNummer());
    // Changes ordner only when a folder was picked. On cancel it reports the abort itself, so
    // callers merely return.
    auto browser = [&]() -> bool {
        const QString g = QFileDialog::getExistingDirectory(this, QStringLiteral("Ausgabeverzeichnis auswählen"), ordner,
                                                            QFileDialog::ShowDirsOnly);
        if (g.isEmpty()) {
            userMessages().ShowInformation(QString(), abbruch);
            return false;
        }
        ordner = g;
        return true;
    };
    // Also true if a plain file bears this name; mkdir then fails and the user is led to the
    // folder choice.
    if (!QFileInfo(ordner).isDir()) {
        const QString nativ = QDir::toNativeSeparators(ordner);
        if (frageJaNein(this, QStringLiteral("Das Verzeichnis \"%1\" existiert nicht.\nSoll es angelegt werden?").arg(nativ))) {
            // mkdir creates only the last level, so it fails if the base folder itself is missing.
            if (!QDir().mkdir(ordner)) {
                QMessageBox box(QMessageBox::Critical, QString(),
                                QStringLiteral("Das Verzeichnis \"%1\" kann nicht angelegt werden.\nBitte wählen Sie ein "
                                               "anderes Verzeichnis aus.")
                                    .arg(nativ),
                                QMessageBox::Ok | QMessageBox::Cancel, this);
                // Ok leads on to the folder choice, while Cancel ends the export.
                if (box.exec() != QMessageBox::Ok) {
                    userMessages().ShowInformation(QString(), abbruch);
                    return {};
                }
                if (!browser())
                    return {};
            }
        } else if (!browser()) {
            return {};
        }
    }
    // Checks the final path once more, whichever way it was obtained, because the caller takes a
    // non-empty result as usable.
    if (!QFileInfo(ordner).isDir()) {
        userMessages().ShowInformation(
            QString(), QStringLiteral("Es konnte kein Verzeichnis zu Ablage der Ergebnisse bestimmt werden."));
        return {};
    }
    return ordner;
}

void TQVZStabilExportDlg::ExportButtonClick()
{
    if (m_laeuft)
        return;
    // Event processing during the export can deliver another click to this method, so the flag is
    // set before the first processEvents call.
    m_laeuft = true;
    ExportButton->setEnabled(false);
    pnlWarten->show();
    // Lets the waiting label and the disabled button be painted before the export occupies this
    // thread.
    QCoreApplication::processEvents();
    // Declared outside the try block so that nodes gathered before an exception can still be
    // shown.
    TQVZKnoten wurzel;
    try {
        TQVZStabilExport e(m_dm);
        // nothing to export: say so before any folder is made
        const bool daten = hatJahrgaenge();
        const QString ordner = daten ? zielOrdner() : QString();
        if (!daten)
            userMessages().ShowInformation(
                QString(), QStringLiteral("Für das Schuljahr %1 gibt es keinen Jahrgang mit Daten. Es wurde nichts exportiert.")
                               .arg(edtSchuljahr->value()));
        // An empty folder stands for both cases, no data and a cancelled choice. The user has been
        // told by then, so nothing more is reported.
        if (!ordner.isEmpty()) {
            e.FFilePath = ordner;
            e.FSchuljahr = edtSchuljahr->value();
            // Points to a local object, which is sound because the exporter is destroyed at the
            // end of the try block, before the tree.
            e.FResultTree = &wurzel;
            e.FRichEdit = [this](TExportLogType t, const QString& s) { Log(t, s); };
            e.frage = [](const QString& q) { return frageJaNein(nullptr, q); };
            e.processEvents = [] { QCoreApplication::processEvents(); };
            // Runs after the standard settings, so the hook can override each of them before
            // Execute.
            if (vorbereiten)
                vorbereiten(e);
            e.Execute();
        }
    } catch (const Exception& ex) {
        // The partial result is put into the tree before the error box opens. Clearing the
        // children afterwards keeps the common call below from adding the same nodes twice.
        zeigeVorschau(wurzel);
        wurzel.kinder.clear();
        ShowErrorBox(this, ex.message());
    }
    zeigeVorschau(wurzel);
    pnlWarten->hide();
    ExportButton->setEnabled(true);
    m_laeuft = false;
}

void TQVZStabilExportDlg::zeigeVorschau(const TQVZKnoten& wurzel)
{
    // Appends to what the tree already shows; the items of an earlier export are not removed here.
    for (const auto& k : wurzel.kinder) {
        auto* item = new QTreeWidgetItem(ElXTree);
        fuelle(item, *k);
    }
    if (!wurzel.kinder.empty())
        ElXTree->resizeColumnToContents(0);
}

void TQVZStabilExportDlg::fuelle(QTreeWidgetItem* item, const TQVZKnoten& k)
{
    // The column count only grows, following the widest node met so far. The blank labels replace
    // the column numbers Qt would otherwise show in the header.
    if (ElXTree->columnCount() < k.Spalten()) {
        ElXTree->setColumnCount(k.Spalten());
        ElXTree->setHeaderLabels(QStringList(k.Spalten(), QString()));
    }
    // Relies on texte and stile both having an entry for each of the Spalten() columns.
    for (int i = 0; i < k.Spalten(); ++i) {
        item->setText(i, k.texte[i]);
        if (k.stile[i] == TQVZKnoten::Kopf)
            item->setBackground(i, ElXTree->palette().color(QPalette::Button));
        else if (k.stile[i] == TQVZKnoten::Warnung)
            item->setBackground(i, WarnFarbe);
    }
    // Each child is attached to its parent on creation and then filled recursively, which keeps
    // the order and depth of the source nodes.
    for (const auto& kind : k.kinder)
        fuelle(new QTreeWidgetItem(item), *kind);
    // Takes effect only because the item already belongs to a tree; Qt keeps the expanded state in
    // the view.
    item->setExpanded(k.aufgeklappt);
}

void TQVZStabilExportDlg::btnHelpClick()
{
    // The callback may have been replaced by an empty one, and the button then does nothing.
    if (hilfe)
        hilfe(QStringLiteral("abi-hilfe.chm"), HilfeKontext);
}

} // namespace orvik
