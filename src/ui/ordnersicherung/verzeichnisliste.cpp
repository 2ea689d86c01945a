/*
 * Shows a folder with its parents and sub-folders and lets the user move through them. m_directory
 * is the one state behind it, and setDirectory the one place that changes it: it refills the list,
 * brings the drive box in line and then sends directoryChanged. Activated entries and chosen
 * drives both go through it.
 */
#include "ui/ordnersicherung/verzeichnisliste.h"

#include "platform/ui/messagedlgdefaultbutton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>

namespace orvik {

namespace {
// Holds the full path of an entry, as its visible text is just an indented folder name.
constexpr int PathRole = Qt::UserRole + 1;
}

TVerzeichnisListe::TVerzeichnisListe(QWidget* parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setDirectory(item->data(PathRole).toString()); });
}

bool TVerzeichnisListe::setDirectory(const QString& path)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.isDir())
        return false;
    // One spelling per folder makes the comparison reliable: "/a/../b" and "/b" both become "/b",
    // and going from one to the other sends no signal. The list is refilled all the same.
    const QString p = QDir::cleanPath(fi.absoluteFilePath());
    const bool changed = p != m_directory;
    m_directory = p;
    fill();
    syncDriveBox();
    if (changed)
        emit directoryChanged(m_directory);
    return true;
}

void TVerzeichnisListe::setDirectoryOrRoot(const QString& path)
{
    if (setDirectory(path))
        return;
    QDir root(QCoreApplication::applicationDirPath());
    while (!root.isRoot() && root.cdUp()) {
    }
    setDirectory(root.absolutePath());
}

bool TVerzeichnisListe::JaNeinFrage(QWidget* parent, const QString& text)
{
    // Every answer other than mrYes counts as No.
    return MessageDlgDefaultButton(text, mtConfirmation, QMessageBox::Yes | QMessageBox::No, 2, 0, parent) == mrYes;
}

void TVerzeichnisListe::Update()
{
    fill();
}

void TVerzeichnisListe::fill()
{
    clear();
    QStringList chain;
    // Climbs from the folder to the root and puts each step in front. For "/home/docs" the chain
    // is "/", "/home", "/home/docs", indented by 0, 2 and 4 blanks; its sub-folders follow with 6.
    for (QDir d(m_directory);;) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int indent = 0;
    QListWidgetItem* current = nullptr;
    for (const QString& p : chain) {
        const QString name = QDir(p).isRoot() ? p : QFileInfo(p).fileName();
        auto* item = new QListWidgetItem(QString(indent * 2, u' ') + name, this);
        item->setData(PathRole, p);
        current = item;
        ++indent;
    }
    const QDir dir(m_directory);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(QString(indent * 2, u' ') + sub, this);
        item->setData(PathRole, dir.filePath(sub));
    }
    if (current)
        setCurrentItem(current);
}

void TVerzeichnisListe::bindDriveBox(QComboBox* box)
{
    m_driveBox = box;
    {
        const QSignalBlocker block(box);
        box->clear();
        for (const QFileInfo& d : QDir::drives())
            box->addItem(QDir::cleanPath(d.absoluteFilePath()));
    }
    // `activated` reports choices by the user, not changes made in code. If the chosen drive
    // cannot be entered, say an empty one, the box goes back to the drive of the current folder.
    connect(box, &QComboBox::activated, this, [this](int index) {
        if (!setDirectory(m_driveBox->itemText(index)))
            syncDriveBox();
    });
    syncDriveBox();
}

void TVerzeichnisListe::syncDriveBox()
{
    if (!m_driveBox || m_directory.isEmpty())
        return;
    QDir root(m_directory);
    while (!root.isRoot() && root.cdUp()) {
    }
    // MatchFixedString ignores case, so "c:/" finds the entry "C:/".
    const int i = m_driveBox->findText(QDir::cleanPath(root.absolutePath()), Qt::MatchFixedString);
    if (i >= 0) {
        const QSignalBlocker block(m_driveBox);
        m_driveBox->setCurrentIndex(i);
    }
}

} // namespace orvik
