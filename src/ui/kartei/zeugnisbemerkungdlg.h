#pragma once

#include <QDialog>
#include <QPointer>

class QListWidget;

namespace orvik {

class Dataset;

// The lookup "Zeugnisbemerkungen": one line per remark (its `Anzeige`);
// OK or a double click chooses it.
class TZeugnisBemerkungDlg : public QDialog {
    Q_OBJECT
public:
    explicit TZeugnisBemerkungDlg(Dataset& bemerkungen, QWidget* parent = nullptr);

    QListWidget* Liste = nullptr;
    // `Eintrag` of the chosen line.
    QString Eintrag() const;
};

} // namespace orvik
