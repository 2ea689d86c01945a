#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace orvik {

class Dataset;
class TAbiDBGrid;

// A modal picker of one entry of a behaviour-text catalogue: a read-only
// grid of "Eintrag" and "Kurzform"; a double click presses OK. On OK the
// catalogue's current row is the chosen entry.
class TVerhaltenLookupDlg : public QDialog {
    Q_OBJECT
public:
    TVerhaltenLookupDlg(Dataset* katalog, const QString& caption, const QString& prompt, QWidget* parent = nullptr);

    Dataset* Katalog() const { return m_katalog; }
    // The chosen entry's text and short form; empty without a current row.
    QString Eintrag() const;
    QString Kurzform() const;

    QLabel* Prompt = nullptr;
    TAbiDBGrid* Grid = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    QString wert(const char* feld) const;
    Dataset* m_katalog;
};

} // namespace orvik
