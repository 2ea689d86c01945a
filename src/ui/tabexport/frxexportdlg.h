#pragma once

#include "platform/tables/tableexport.h"

#include <QDialog>
#include <QList>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orvik {

class Dataset;
class TGlobalDM;

// "Daten exportieren": the target file, its kind and character set of a
// report's data; the choice is kept in the export settings of the
// global module and stored before the export runs.
class TFrxExportDlg : public QDialog {
    Q_OBJECT
public:
    TFrxExportDlg(QWidget* owner, const QList<Dataset*>& weitere, Dataset* haupt, TGlobalDM* global);

    // ---- replaceable for tests
    // The save dialog; false when cancelled.
    using SpeichernDialog = std::function<bool(QWidget* parent, QString& file)>;
    void setSpeichernDialog(SpeichernDialog f) { m_speichern = std::move(f); }
    // The message after a successful export.
    void setMeldung(std::function<void(QWidget*, const QString&)> f) { m_meldung = std::move(f); }

    void FormCreate();
    void ZielTypClick(int position);
    void ZielAendernClick();
    void OKButtonClick();

    // The shown name with the extension of a kind (".txt", ".dbf", ".db").
    static QString MitEndung(const QString& file, int position);

    Dataset* mainDS;
    QList<Dataset*> addDS;
    TTableExport Export;

    QLabel* DestLabel;
    QPushButton* ZielAendern;
    QButtonGroup* ZielTyp;
    QRadioButton* TextRB;
    QRadioButton* dBaseRB;
    QRadioButton* ParadoxRB;
    QComboBox* TextCombo;
    QComboBox* dBaseCombo;
    QComboBox* ParadoxCombo;
    QPushButton* OKBtn;
    QPushButton* AbbrechenBtn;

private:
    QComboBox* combo(int position) const;
    TGlobalDM* m_global;
    SpeichernDialog m_speichern;
    std::function<void(QWidget*, const QString&)> m_meldung;
};

} // namespace orvik
