#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QFileDialog;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace orvik {

// An information text with a switch that makes it active, loaded from and
// saved to text files.
class TAbiPersistableMemo : public QWidget {
    Q_OBJECT
public:
    explicit TAbiPersistableMemo(QWidget* parent = nullptr);

    // the start folder of the file dialogs (the program's text folder); set
    // by the program once its settings are read
    static std::function<QString()> TextVerzeichnis;

    QString Caption() const;
    void setCaption(const QString& caption);
    QStringList InfoText() const;
    void setInfoText(const QStringList& lines);
    bool InfoTextAktiv() const;
    void setInfoTextAktiv(bool aktiv);
    // the user may switch the text off (the check box is visible)
    bool InfoAbwaehlbar() const { return m_abwaehlbar; }
    void setInfoAbwaehlbar(bool abwaehlbar);

    void BitBtnLoadClick();
    void BitBtnSaveClick();
    // loading and saving; every failure is swallowed, false tells it
    bool LoadFromFile(const QString& fileName);
    bool SaveToFile(const QString& fileName) const;

    QGroupBox* GroupBox1;
    QWidget* TopPanel;
    QWidget* CommandPanel;
    QWidget* TextPanel;
    QCheckBox* InfoTextAktivCheckBox;
    QPlainTextEdit* InfoTextMemo;
    QPushButton* BitBtnLoad;
    QPushButton* BitBtnSave;
    QFileDialog* OpenDialog;
    QFileDialog* SaveDialog;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_abwaehlbar = true;
};

} // namespace orvik
