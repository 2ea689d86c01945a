#pragma once

#include "gradetool/yeargroupfolders.h"
#include "platform/gradefile/gradefile.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace orvik {

class GradeGrid;
class TelvarHeader;

// Telvar's window: the start page (abbreviation, password, year group and
// its folder) and the grades page with the grid and the two save buttons.
class TMainForm : public QWidget {
    Q_OBJECT
public:
    // `places`: where year-group folders are looked for (the current
    // directory and the program's folder).
    explicit TMainForm(QStringList places, QWidget* parent = nullptr);
    ~TMainForm() override;

    void init();
    void comboJahrgangPropertiesCloseUp();
    void directoryEditImportAfterDialog();
    void btnImportClick();
    void btnExportClick();
    void ZeqButtonDoorClosed1Click();

    // Controls by their names, for tests.
    QLineEdit* edLehrerKuerzel;
    QLineEdit* edPasswort;
    QComboBox* comboJahrgang;
    QLabel* lblKeinOrdner;
    QLineEdit* directoryEditImport;
    QToolButton* btnOrdner;
    QLabel* lblAutomatisch;
    QPushButton* btnImport;
    QStackedWidget* pgControl;
    QWidget* tbStart;
    QWidget* tbNoten;
    QWidget* panelSLD;
    QWidget* panelBottom;
    QPushButton* btnExport;
    QPushButton* ZeqButtonDoorClosed1;
    GradeGrid* grid;
    TelvarHeader* header;

    const QString& openFile() const { return m_openFile; }
    const GradeFile& connection() const { return conMarkelo; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool saveAndClose();

    QStringList m_places;
    std::vector<YearGroupFolders::Entry> m_jahrgaenge;
    GradeFile conMarkelo;
    QString m_openFile; // the file opened by the last Import, empty after a failed open
};

} // namespace orvik
