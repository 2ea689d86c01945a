#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace orvik {

// "Parameter der Abfrage eingeben": asks for the value of one macro.
class TAbfrageInputDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAbfrageInputDlg(QWidget* parent = nullptr);

    QLabel* NameLabel;
    QLineEdit* WertEdit;

    // Shows the name and value; OK takes the edit's text.
    bool Execute(const QString& name, QString& value);
    // Fills the controls as Execute does, without the modal loop.
    void Prepare(const QString& name, const QString& value);
};

} // namespace orvik
