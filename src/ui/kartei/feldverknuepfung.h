#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace orvik {

class Dataset;
class DatasetFieldBinding;

// Binds one control to one field of a dataset: the control follows the
// row, and a user's change puts the dataset into editing and writes the
// field at once (a control that cannot edit goes back to the field).
class TFeldVerknuepfung : public QObject {
    Q_OBJECT
public:
    enum Art { Text, Grossbuchstaben, Zahl, Datum, Uhrzeit };

    static TFeldVerknuepfung* binde(QLineEdit* edit, Dataset* dataset, const QString& feld, Art art = Text);
    static TFeldVerknuepfung* binde(QCheckBox* box, Dataset* dataset, const QString& feld);
    static TFeldVerknuepfung* binde(QPlainTextEdit* memo, Dataset* dataset, const QString& feld);
    // The field holds the item data of the chosen entry.
    static TFeldVerknuepfung* binde(QComboBox* combo, Dataset* dataset, const QString& feld);
    // Read-only display of the field's text.
    static TFeldVerknuepfung* binde(QLabel* label, Dataset* dataset, const QString& feld);

    DatasetFieldBinding* bindung() const { return m_bindung; }
    // Writes the control's value (after programmatic changes of the control).
    void schreiben();
    // Reads the field into the control.
    void lesen();

private:
    TFeldVerknuepfung(QWidget* control, Dataset* dataset, const QString& feld, Art art);
    QVariant eingabe() const;

    QPointer<QWidget> m_control;
    DatasetFieldBinding* m_bindung;
    Art m_art;
    bool m_liest = false;
};

} // namespace orvik
