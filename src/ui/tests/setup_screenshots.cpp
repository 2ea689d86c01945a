/*
 * Steps through the wizard's tabs, grabs the whole window on each one and puts the starting tab
 * back at the end.
 */
#include "setup_screenshots.h"

#include "ui/setup/migrationassistent.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTabWidget>

namespace orvik::test {

QStringList SaveWizardScreenshots(TfoMigrationAssistent& wizard, const QString& stem, const QString& folder)
{
    const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots") : folder;
    QDir().mkpath(dir);
    QStringList files;
    QTabWidget* tabs = wizard.pages();
    const int current = tabs->currentIndex();
    // Keeps currentChanged from reaching the wizard while the tabs switch. It lives until the
    // return, so restoring the tab is silent too.
    const QSignalBlocker block(tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        const QString file = QDir(dir).filePath(QStringLiteral("%1_%2.png").arg(stem).arg(i + 1));
        // Failed saves are left out, so callers can compare the list's size with the page count.
        if (wizard.grab().save(file, "PNG"))
            files << file;
    }
    tabs->setCurrentIndex(current);
    return files;
}

} // namespace orvik::test
