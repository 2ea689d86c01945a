/*
 * Declares the editor window, whose state is spread over its widgets, the fonts and columns in
 * m_content, and the query A that holds the opened result. Content and SetContent are the way in
 * and out of that state; Load and Save add the file to it. The commands work on this state and ask
 * the user only through the function members. Widgets, flags and functions are public, so a caller
 * can drive the window without real dialogs.
 */
#pragma once

#include "data/abffile.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QFont;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace orvik {

class TAbiDBGrid;
class TDatasetReport;
class TGlobalDM;
class TMultiQuery;

// The older "Abfrage-Editor" for ".abf" files: settings of a plain list,
// its SQL, its columns, a table view of the result, test, print and run
// on the restricted accounts.
class TAbfrageEditor : public QDialog {
    Q_OBJECT
public:
    explicit TAbfrageEditor(TGlobalDM& globalDM, QWidget* parent = nullptr);
    ~TAbfrageEditor() override;

    // Runs modally with the content the window has at that moment, after construction the example.
    void NewAndShow();
    void OpenAndShow();
    void Load(const QString& fileName);
    void Save(const QString& fileName);
    TAbfContent Content() const;
    void SetContent(const TAbfContent& c);
    void SetKind(int kind);
    const QList<TAbfField>& Fields() const;

    void TestenClick();
    void DruckenClick();
    // False means that the file dialog was cancelled and nothing was saved.
    bool SpeichernClick();
    bool SpeichernUnterClick();
    void UeberschriftSchriftClick();
    void DatenSchriftClick();
    // columns
    void SpalteLoeschenClick();
    void FehlendeSpaltenClick();
    void NeueKlartextSpalteClick();
    void NachObenClick();
    void NachUntenClick();
    void AlleSpaltenLoeschenClick();
    void BearbeitenClick();

    // Empty until a load or save has succeeded; SpeichernClick then asks for a name.
    QString FileName;
    // Also set when SetContent fills the memos, not only by the user.
    bool Changed = false;
    // Set after a statement that changes data has run; the destructor then calls nachAenderung.
    bool RefreshNoetig = false;

    QTabWidget* Seiten;
    QWidget* EinstellungenPage;
    QWidget* SqlPage;
    QWidget* MehrschrittPage;
    QWidget* SpaltenPage;
    QWidget* TabellenPage;
    QLineEdit* TitelEdit;
    QLineEdit* UntertitelEdit;
    QButtonGroup* SpaltenbreiteGroup;
    QButtonGroup* AusrichtungGroup;
    QCheckBox* UeberschriftenCheck;
    QLabel* UeberschriftLabel;
    QLabel* DatenLabel;
    QPushButton* UeberschriftAendernBtn;
    QPushButton* DatenAendernBtn;
    QCheckBox* HorizontalCheck;
    QCheckBox* VertikalCheck;
    QLineEdit* RandEdit;
    QPlainTextEdit* BeschreibungMemo;
    QButtonGroup* TypGroup;
    QPlainTextEdit* SqlMemo;
    QPushButton* TestenBtn;
    std::array<QPlainTextEdit*, 4> TabMemos{};
    QPlainTextEdit* GesamtMemo;
    QTreeWidget* SpaltenGrid;
    QPushButton* SpalteLoeschenBtn;
    QPushButton* FehlendeSpaltenBtn;
    QPushButton* NeueKlartextBtn;
    QPushButton* NachObenBtn;
    QPushButton* NachUntenBtn;
    QPushButton* AlleLoeschenBtn;
    QPushButton* BearbeitenBtn;
    TAbiDBGrid* TabellenGrid;
    QPushButton* DruckenBtn;
    QPushButton* SpeichernBtn;
    QPushButton* SpeichernUnterBtn;
    QPushButton* SchliessenBtn;
    // One result shared by the test, the table page and printing, so each of them closes or
    // reopens it for the others.
    std::unique_ptr<TMultiQuery> A;
    TDatasetReport* DR;

    // What the window asks; tests replace them.
    std::function<bool(const QString& name, QString& value)> parameterFrage;
    std::function<void(const QString& text)> meldung;
    std::function<QString()> oeffnenDialog;
    std::function<QString()> speichernDialog;
    std::function<int(const QString& text)> frage; // QMessageBox::Yes, No or Cancel
    std::function<bool(const QString& text)> bestaetigung; // Yes or No
    std::function<QString(const QString& text, const QString& value)> textFrage; // empty: cancelled
    // The font is both preselection and result; false leaves it unchanged.
    std::function<bool(QFont& font)> schriftDialog;
    // The column dialog; false when cancelled.
    std::function<bool(TAbfField& field, const QStringList& otherColumns)> spalteBearbeiten;
    std::function<void()> nachAenderung;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildEinstellungen();
    void buildSql();
    void buildSpalten();
    void connectChanges();
    TQueryFileContent queryContent() const;
    bool openA();
    void applyColumns();
    void printList();
    void seiteGewechselt();
    void fillColumnGrid(int select);
    // -1 when no row is current or the list of columns is empty.
    int currentColumn() const;
    void columnsChanged(int select);
    // To be called after each change to the column list; selects the given row as far as it
    // exists.
    void chooseFont(TAbfFont& font, QLabel* label);

    TGlobalDM& m_g;
    // Titles, statements and other widget values in here are as old as the last SetContent;
    // Content() gives the current ones.
    TAbfContent m_content; // fonts and columns
};

} // namespace orvik
