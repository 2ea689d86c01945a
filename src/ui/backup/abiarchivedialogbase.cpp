/*
 * Extends Qt's file dialog with a panel that describes the backup archive under the cursor. Each
 * change of selection makes the archive handler read the file's information, which is kept for the
 * caller and shown in the labels. A confirmed file's folder is stored in the user settings, from
 * which the next dialog takes its start folder. The constructor builds everything, so derived
 * dialogs only add mode and filters.
 */
#include "ui/backup/abiarchivedialogbase.h"

#include "platform/crypto/ansicodepage.h"
#include "platform/settings/specialfolders.h"
#include "platform/settings/userregistry.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

namespace orvik {

namespace {

const QString NichtVerfuegbar = QStringLiteral("nicht verfügbar");
const QString OrdnerSchluessel = QStringLiteral("Letzte Einstellungen");
const QString OrdnerName = QStringLiteral("Datensicherungsordner");

// Places the label by coordinates, as the panel has no layout; the minimum width keeps short texts
// from shrinking the columns.
QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top, bool bold)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->move(left, top);
    l->setMinimumWidth(bold ? 200 : 120);
    if (bold) {
        QFont font = l->font();
        font.setBold(true);
        l->setFont(font);
    }
    return l;
}

} // namespace

TAbiArchiveDialogBase::TAbiArchiveDialogBase(QWidget* parent)
    : QFileDialog(parent)
    , m_handler([](const QString& s) { return ToAnsi(s); }, [](const QByteArray& b) { return FromAnsi(b); })
{
    // Our own dialog, so the panel can join its layout.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setDefaultSuffix(QStringLiteral("sv9m"));
    setDirectory(StartOrdner());

    InfoPanel = new QWidget(this);
    InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    InfoPanel->setFocusPolicy(Qt::NoFocus);
    // Without a layout the panel does not grow with its labels: the lower row starts at 32, which
    // leaves 24 pixels for it.
    InfoPanel->setMinimumHeight(56);
    InfoJahrgangLabel = label(InfoPanel, QStringLiteral("InfoJahrgangLabel"), QStringLiteral("Jahrgang:"), 0, 8, false);
    InfoJahrgangWertLabel = label(InfoPanel, QStringLiteral("InfoJahrgangWertLabel"), NichtVerfuegbar, 132, 8, true);
    InfoZeitpunktLabel = label(InfoPanel, QStringLiteral("InfoZeitpunktLabel"), QStringLiteral("Sicherung vom:"), 0, 32, false);
    InfoZeitpunktWertLabel = label(InfoPanel, QStringLiteral("InfoZeitpunktWertLabel"), NichtVerfuegbar, 132, 32, true);
    // rowCount() is the first row below the existing controls, and the panel spans all columns.
    // The cast yields null if the layout is not a grid, and the panel is then not inserted.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(InfoPanel, grid->rowCount(), 0, 1, grid->columnCount());

    connect(this, &QFileDialog::currentChanged, this, &TAbiArchiveDialogBase::DoSelectionChange);
}

QString TAbiArchiveDialogBase::StartOrdner()
{
    const QString zuletzt = TUserRegistry::Read(OrdnerSchluessel, OrdnerName).toString();
    // The stored folder may have been removed or sit on a drive no longer connected, so it is used
    // only while it exists.
    if (!zuletzt.isEmpty() && QFileInfo(zuletzt).isDir())
        return zuletzt;
    const QString dokumente = TSpecialFolders::Path(TSpecialFolders::sfPersonal);
    return !dokumente.isEmpty() && QFileInfo(dokumente).isDir() ? dokumente : QDir::homePath();
}

bool TAbiArchiveDialogBase::Execute()
{
    if (exec() != QDialog::Accepted)
        return false;
    const QString datei = FileName();
    // Written only after confirmation; a cancelled dialog leaves the remembered folder unchanged.
    if (!datei.isEmpty())
        TUserRegistry::Write(OrdnerSchluessel, OrdnerName, QFileInfo(datei).absolutePath());
    return true;
}

QString TAbiArchiveDialogBase::FileName() const
{
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void TAbiArchiveDialogBase::DoSelectionChange(const QString& file)
{
    // Reset first, so that a folder or a missing file does not keep showing the previous archive.
    m_info.Valid = false;
    if (QFileInfo(file).isFile())
        m_handler.GetArchiveInfo(file, m_info);
    QPalette palette = InfoJahrgangWertLabel->palette();
    // Taken from the time label, which is never recoloured; the year label's own palette may still
    // be red from the last file.
    const QColor normal = InfoZeitpunktWertLabel->palette().color(QPalette::WindowText);
    if (m_info.Valid) {
        InfoJahrgangWertLabel->setText(QString::number(m_info.Jahrgang));
        // With 2020 as the current year group, an archive of 2019 turns red. While
        // AktuellerJahrgang is still 0, any other number does.
        palette.setColor(QPalette::WindowText, m_info.Jahrgang != AktuellerJahrgang ? QColor(Qt::red) : normal);
        InfoZeitpunktWertLabel->setText(TZipMasterHandler::ZeitpunktText(m_info.Zeitpunkt));
    } else {
        InfoJahrgangWertLabel->setText(NichtVerfuegbar);
        palette.setColor(QPalette::WindowText, normal);
        InfoZeitpunktWertLabel->setText(NichtVerfuegbar);
    }
    InfoJahrgangWertLabel->setPalette(palette);
    // No layout resizes the labels, so they are fitted to the new texts here.
    InfoJahrgangWertLabel->adjustSize();
    InfoZeitpunktWertLabel->adjustSize();
}

} // namespace orvik
