#pragma once

#include "data/kursnotenabfrage.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvik {

class Field;
class TAbiDBGrid;
class TDM;

// "Kursnoten-Erfassung": the grades of all pupils (of the active filter) of
// a class in one subject, of a course or of an exam group in one grid; the
// edits are written at "Editieren abschließen" in one unit of work.
class TKursNotenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKursNotenDlg(TDM& dm, QWidget* parent = nullptr);
    ~TKursNotenDlg() override;

    static const char* const AbbruchFrage;
    static const char* const NochOffenMeldung;
    static const char* const UeberpruefungMeldung;

    QWidget* GruppenSelektionPanel = nullptr;
    QRadioButton* Klassenverband = nullptr;
    QLineEdit* Klasse = nullptr;
    QLineEdit* Fach = nullptr;
    QLabel* DBText1 = nullptr;
    QRadioButton* KursRadioButton = nullptr;
    TAbiDBGrid* KursGrid = nullptr;
    QLineEdit* KursSuche = nullptr;
    QRadioButton* PruefungsGruppeRadioButton = nullptr;
    TAbiDBGrid* PGRGrid = nullptr;
    QLineEdit* PGRSuche = nullptr;
    QWidget* DBNavigator1 = nullptr;
    QWidget* DBNavigator2 = nullptr;
    QLabel* Ueberschrift = nullptr;
    TAbiDBGrid* Grid = nullptr;
    QPushButton* BeginEdit = nullptr;
    QPushButton* EndEdit = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;

    void BeginEditClick();
    // False when the write-back failed (the message was shown, the grid
    // stays open with its edits).
    bool EndEditClick();
    void CancelButtonClick();

    int merkChecked() const { return m_merkChecked; }
    bool GridOpen() const { return m_gridOpen; }
    bool HasChanged() const { return m_hasChanged; }
    TKursNotenAbfrage* Abfrage() const { return m_abfrage; }
    // Whether the cell (row, column) of the grid may be edited.
    bool DarfEditieren(int row, int column) const;

    // What the dialog asks of the program: a Yes/No question with No
    // preselected, a message, a failure, the check overview.
    std::function<bool(const QString&)> frage;
    std::function<void(const QString&)> meldung;
    std::function<void(const QString&)> fehler;
    std::function<void()> checkUebers;

    void done(int r) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* baueAuswahl();
    void baueGrid();
    void spalten(TKursNotenModus modus, bool elfer);
    void zurAuswahl();
    void kursGeaendert();
    void pgrGeaendert();
    bool darfSchliessen();
    void nachAenderungen();
    void titel(TAbiDBGrid* grid, const QString& text, int spalte);

    TDM& m_dm;
    std::unique_ptr<TKursNotenAbfrage> m_abfragen[3];
    TKursNotenAbfrage* m_abfrage = nullptr;
    int m_merkChecked = 0;
    bool m_gridOpen = false;
    bool m_hasChanged = false;
    bool m_fertig = false;
    QHash<Field*, QString> m_titel;
};

} // namespace orvik
