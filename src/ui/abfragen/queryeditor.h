#pragma once

#include "data/queryfile.h"

#include <QDialog>
#include <QMessageBox>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace orvik {

class TAbiDBGrid;
class TAbiFrxHelper;
class TGlobalDM;
class TMultiQuery;

// "Abfrage-Editor": edits, tests, runs, prints and saves query files. All
// SQL runs on the restricted accounts of the year group.
class TQueryEditor : public QDialog {
    Q_OBJECT
public:
    explicit TQueryEditor(TGlobalDM& globalDM, QWidget* parent = nullptr);
    ~TQueryEditor() override;

    void NewAndShow();
    void OpenAndShow();
    // Loads the file and prints (or runs) it without showing the window; a
    // changing query asks first. With save, a layout changed in the preview is saved.
    void OpenAndPrint(const QString& fileName, bool save);

    void LoadQuery(const QString& fileName);
    void SaveQuery(const QString& fileName);

    // commands
    void OeffnenClick();
    bool SpeichernClick();
    bool SpeichernUnterClick();
    void DruckenClick();
    void TestenClick();
    void AusfuehrenClick();
    void NachObenClick();
    void NachUntenClick();
    void SpalteLoeschenClick();
    void AlleSpaltenLoeschenClick();
    void FehlendeSpaltenClick();
    void NeueKlartextSpalteClick();
    void KlartextBearbeitenClick();
    void RefreshSchema();
    void StandardLayoutClick();
    void StandardLayoutAltClick();
    // Offsets and widths of columns with these display widths on a memo of
    // memoWidth, rounded to the nearest, halves to even.
    static QList<std::pair<int, int>> StandardSpalten(const QList<int>& widths, int memoWidth);

    int Kind() const;
    void SetKind(int kind);
    TQueryFileContent Content() const;

    QString FFileName;
    int FReportVersion = -1;
    bool FChanged = false;
    bool FRefreshNoetig = false;
    QList<TQueryField> Fields;
    QByteArray Layout;

    QTabWidget* Seiten;
    QWidget* EinstellungenPage;
    QWidget* SqlEditorPage;
    QWidget* VisualisierungPage;
    QWidget* ErgebnisPage;
    QWidget* MehrschrittPage;
    QWidget* SpaltenPage;
    QLineEdit* TitelEdit;
    QLineEdit* UntertitelEdit;
    QPlainTextEdit* BeschreibungMemo;
    QButtonGroup* TypGroup;
    QPlainTextEdit* SqlMemo;
    QListWidget* KonstantenList;
    QLabel* StatusLabel1;
    QLabel* StatusLabel2;
    QPushButton* TestenBtn;
    QPushButton* AusfuehrenBtn;
    QPlainTextEdit* FehlerMemo;
    QTreeWidget* SchemaTree;
    TAbiDBGrid* ErgebnisGrid;
    std::array<QPlainTextEdit*, 4> TabMemos{};
    QPlainTextEdit* GesamtMemo;
    QTreeWidget* SpaltenList;
    QPushButton* NachObenBtn;
    QPushButton* NachUntenBtn;
    QPushButton* SpalteLoeschenBtn;
    QPushButton* FehlendeSpaltenBtn;
    QPushButton* NeueKlartextBtn;
    QPushButton* AlleLoeschenBtn;
    QPushButton* KlartextBearbeitenBtn;
    QMenu* DateiMenu;
    QMenu* LayoutMenu;
    QMenu* DruckenMenu;
    QAction* DruckenAction;
    std::unique_ptr<TMultiQuery> A;
    TAbiFrxHelper* AbiFrxHelper;

    // What the window asks; tests replace them.
    std::function<bool(const QString& name, QString& value)> parameterFrage;
    std::function<QMessageBox::StandardButton(const QString& text, QMessageBox::StandardButtons)> frage;
    std::function<void(const QString& text)> meldung;
    std::function<QString(const QString& text, const QString& value)> textFrage;
    // Edits a lookup column (the column dialog); false when cancelled.
    std::function<bool(TQueryField& field, const QStringList& otherColumns)> spalteBearbeiten;
    std::function<QString()> oeffnenDialog;
    std::function<QString()> speichernDialog;
    // Runs when a changing query ran from the print menu, at destruction.
    std::function<void()> nachAenderung;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildEinstellungen();
    void buildSqlEditor();
    void buildMehrschritt();
    void buildSpalten();
    QMenuBar* buildMenus();
    void markChanged();
    void fillColumnList(int select = -1);
    void updateColumnButtons();
    bool openA(TMultiQuery& q);
    void runChange();
    void printResult();
    void buildStandardLayout();
    void buildOldStandardLayout();
    void fillStandardColumns(const std::function<QString(const QString&)>& expression);
    void layoutColumns(const QString& memoName, const QList<int>& widths, const QStringList& texts);

    TGlobalDM& m_g;
};

} // namespace orvik
