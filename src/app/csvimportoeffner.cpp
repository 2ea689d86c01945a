/*
 * Registers the menu entry that takes a CSV file from the user through the CSV window and hands
 * the exchange file named there to the KolViS import dialog.
 */
#include "csvimportoeffner.h"

#include "kolvisimportoeffner.h"

#include "exchange/kolvisimport/kolvisimportdatei.h"
#include "platform/util/exception.h"
#include "ui/csvimport/csvimportform.h"
#include "ui/main/hauptmenueoeffner.h"

#include <QFileDialog>

namespace orvik {

void RegistriereCSVImport()
{
    THauptmenueOeffner::Registriere(QStringLiteral("ImportSibankCSV1"), TMenueOeffner::Befehl([](QWidget* owner) {
        const QString datei = QFileDialog::getOpenFileName(owner, QString(), QString(),
                                                           QStringLiteral("CSV-Dateien (*.csv *.txt);;Alle Dateien (*)"));
        if (datei.isEmpty())
            return;
        TfoCSVImport fenster(owner);
        // The three settings are made before init(), the export path only after it, and the chosen
        // file is read before the window is shown modally.
        fenster.StandAlone = false;
        fenster.XMLExport = true;
        fenster.ZeqProgramm = npSevrano;
        fenster.init();
        // the user's private folder, not the shared program folder
        fenster.XMLExportFilePathAndName = KolvisImportDateiPfad();
        fenster.Lese(datei);
        if (fenster.exec() == QDialog::Accepted)
            KolvisImportNachCSV(owner, fenster.XMLExportFilePathAndName);
    }));
}

} // namespace orvik
