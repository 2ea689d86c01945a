#pragma once

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace orvik {

// "Text-Import": the preview of a text source and how to read it (first
// line, string mark, delimiter). However it is closed, the values count.
class TTextImportDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int PreviewLines = 101;

    explicit TTextImportDlg(QWidget* parent = nullptr);

    // Shows the first lines of the file in the preview.
    void UseFile(const QString& path);
    // Throws when the entry is no whole number.
    int TextBeginn() const;
    // The first character of the entry; the null character when empty.
    QChar StringChar() const;
    QChar DelimChar() const;

    QPlainTextEdit* Voransicht;
    QSpinBox* Beginn;
    QComboBox* StringCombo;
    QComboBox* DelimCombo;
    QPushButton* OKBtn;
};

} // namespace orvik
