#pragma once

#include "data/abffile.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace orvik {

class TGlobalDM;
class TMultiQuery;

// The older "Abfrage-Editor" for ".abf" files: settings of a plain list,
// its SQL, test and run on the restricted accounts.
class TAbfrageEditor : public QDialog {
    Q_OBJECT
public:
    explicit TAbfrageEditor(TGlobalDM& globalDM, QWidget* parent = nullptr);
    ~TAbfrageEditor() override;

    void NewAndShow();
    void OpenAndShow();
    void Load(const QString& fileName);
    void Save(const QString& fileName);
    TAbfContent Content() const;
    void SetContent(const TAbfContent& c);
    void SetKind(int kind);

    void TestenClick();
    void DruckenClick();
    bool SpeichernClick();
    bool SpeichernUnterClick();

    QString FileName;
    bool Changed = false;
    bool RefreshNoetig = false;

    QTabWidget* Seiten;
    QWidget* EinstellungenPage;
    QWidget* SqlPage;
    QWidget* MehrschrittPage;
    QLineEdit* TitelEdit;
    QLineEdit* UntertitelEdit;
    QButtonGroup* SpaltenbreiteGroup;
    QButtonGroup* AusrichtungGroup;
    QCheckBox* UeberschriftenCheck;
    QLabel* UeberschriftLabel;
    QLabel* DatenLabel;
    QCheckBox* HorizontalCheck;
    QCheckBox* VertikalCheck;
    QLineEdit* RandEdit;
    QPlainTextEdit* BeschreibungMemo;
    QButtonGroup* TypGroup;
    QPlainTextEdit* SqlMemo;
    QPushButton* TestenBtn;
    std::array<QPlainTextEdit*, 4> TabMemos{};
    QPlainTextEdit* GesamtMemo;
    QPushButton* DruckenBtn;
    QPushButton* SpeichernBtn;
    QPushButton* SpeichernUnterBtn;

    std::function<bool(const QString& name, QString& value)> parameterFrage;
    std::function<void(const QString& text)> meldung;
    std::function<QString()> oeffnenDialog;
    std::function<QString()> speichernDialog;
    std::function<int(const QString& text)> frage; // QMessageBox::Yes, No or Cancel
    std::function<void()> nachAenderung;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildEinstellungen();
    TQueryFileContent queryContent() const;

    TGlobalDM& m_g;
    TAbfContent m_content; // fonts and columns
};

} // namespace orvik
