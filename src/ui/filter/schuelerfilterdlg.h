#pragma once

#include <QDialog>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class QHBoxLayout;

namespace orvik {

class Dataset;
class SqlDataset;
class TAbiDBGrid;
class TGlobalDM;
class TSchuelerFilter;
class TSearchEdit;
class TSFOperator;

// "Schüler-Filter bearbeiten": the stored pupil filters (table sfilter of
// the base data), the operator tree of the selected one with a preview of
// its pupils, import and export of filter files, and the active filter.
class TSchuelerFilterDlg : public QDialog {
    Q_OBJECT
public:
    // schuelerTabelle: the year group's pupil table (fields of comparisons).
    TSchuelerFilterDlg(TGlobalDM& globalDM, const Dataset& schuelerTabelle, QWidget* parent = nullptr);
    ~TSchuelerFilterDlg() override;

    SqlDataset* SFilterTable;
    SqlDataset* SchuelerQuery;
    TAbiDBGrid* FilterGrid;
    TSearchEdit* SchnellsucheEdit;
    QPushButton* NeuBtn;
    QPushButton* LoeschenBtn;
    QPushButton* DuplizierenBtn;
    QPushButton* ImportierenBtn;
    QPushButton* ExportierenBtn;
    QPushButton* AktivierenBtn;
    QPushButton* DeaktivierenBtn;
    QPushButton* AbbrechenBtn;
    QWidget* EditPanel;
    QTreeWidget* OperatorTree;
    QPushButton* NeuesKindBtn;
    QPushButton* KnotenLoeschenBtn;
    QPushButton* BearbeitenBtn;
    QLabel* AnzahlLabel;
    TAbiDBGrid* VorschauGrid;

    QString lastID;
    std::unique_ptr<TSchuelerFilter> aktSchuelerFilter;
    QStringList aktFilteredSchuelerList;
    bool enablePostReaction = true;

    // What the window asks the user; tests replace them.
    std::function<QString(QWidget*)> oeffnenDialog;
    std::function<QString(QWidget*)> speichernDialog;
    std::function<bool(QWidget*, const QString&)> frage;
    // Edits one operator: null when changed in place, else its replacement.
    std::function<std::unique_ptr<TSFOperator>(TSFOperator*)> operatorBearbeiten;

    void NeuClick();
    void LoeschenClick();
    void DuplizierenClick();
    void ImportierenClick();
    void ExportierenClick();
    void AktivierenClick();
    void DeaktivierenClick();
    void NeuesKindClick();
    void KnotenLoeschenClick();
    void BearbeitenClick();
    // The operator of a tree item.
    static TSFOperator* OperatorVon(const QTreeWidgetItem* item);

    void reject() override;

private:
    void filterListeBauen(QHBoxLayout* layout);
    void baumBauen(QHBoxLayout* layout);
    void dienstVoreinstellen();
    void verbinden();
    void Zeilenwechsel();
    void FilterLaden();
    void BaumAufbauen();
    void AuswahlGeaendert();
    void BaumGeaendert();
    void Aufnehmen(QTreeWidgetItem* parent, TSFOperator* op);
    void VorschauOeffnen();
    void ZeileSpeichern();
    void Fehler(const QString& text);
    void Sicher(const std::function<void()>& f);

    TGlobalDM& m_gdm;
    const Dataset& m_schuelerTabelle;
    QSet<QString> m_filterSet;
};

} // namespace orvik
