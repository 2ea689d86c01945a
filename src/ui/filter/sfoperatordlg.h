#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace orvik {

class Dataset;
class TSFOperator;

// "Filter-Operator bearbeiten": edits one operator of a pupil filter, and
// can turn it into another kind.
class TSFOperatorDlg : public QDialog {
    Q_OBJECT
public:
    // Evaluates an operator on the open year group (the trial evaluation).
    using Auswertung = std::function<void(const TSFOperator& op, QStringList& list)>;
    // schuelerTabelle: the year group's pupil table (its data fields fill
    // the field list).
    TSFOperatorDlg(const Dataset& schuelerTabelle, Auswertung auswerten, QWidget* parent = nullptr);
    ~TSFOperatorDlg() override;

    // Shows the window for op. Returns null when op was changed in place,
    // else the new operator of another kind, which the caller puts in op's
    // place; op and its subtree are then the caller's to free.
    std::unique_ptr<TSFOperator> EditOperator(TSFOperator* op);
    TSFOperator* sfop() const { return m_sfop; }

    QGroupBox* Operatorauswahl;
    QButtonGroup* OperatorButtons;
    QTabWidget* PageControl;
    QWidget* WertevergleichPage;
    QWidget* ParameterPage;
    QWidget* AnfragePage;
    QComboBox* FeldCombo;
    QGroupBox* RelationGroup;
    QButtonGroup* RelationButtons;
    QLineEdit* WertEdit;
    QTableWidget* ParamGrid;
    QPlainTextEdit* SQLMemo;
    QLineEdit* NameEdit;
    QListWidget* KonstantenList;

    // The closing step: stores the controls and evaluates once; false (and
    // the window stays open) when that fails.
    bool Uebernehmen();

    void done(int r) override;

private:
    void ArtGewaehlt(int index);
    void SeitenFuellen();
    void ParameterFuellen();
    void SQLGeaendert();
    bool VergleichUebernehmen();

    Auswertung m_auswerten;
    QStringList m_textFelder; // string and memo fields, lower case
    TSFOperator* m_sfop = nullptr;
    std::unique_ptr<TSFOperator> m_neu;
    bool rgInit = false;
    bool transferSQLText = false;
    bool queryHasChanged = false;
};

} // namespace orvik
