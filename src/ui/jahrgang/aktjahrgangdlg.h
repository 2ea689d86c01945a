#pragma once

#include "platform/ui/generaldlg.h"

class QLabel;
class QPushButton;
class QTableView;
class QTextEdit;

namespace orvik {

class DatasetModel;
class TGlobalDM;

// "Aktuellen Jahrgang wählen": the year groups on the server with their time
// point and note; opening one changes the current year group.
class TAktJahrgangDlg : public TGeneralDlg {
    Q_OBJECT
public:
    explicit TAktJahrgangDlg(TGlobalDM& global, QWidget* parent = nullptr);
    ~TAktJahrgangDlg() override;

    void OpenJahrgang() override;
    void setFormVar(TFormBase* window) override;
    static TAktJahrgangDlg* Instance();

    // "Öffnen": the selected year group becomes the current one.
    void oeffnen();
    // Posts the edited note into its year group.
    void notizSpeichern();
    // The number of the selected row (0 when none).
    int selectedJahr() const;
    void selectJahr(int jahr);
    // Whether the row is drawn in the style of the current year group.
    bool istAktuelleZeile(int row) const;

    QLabel* lblHinweis;
    QTableView* grid;
    QTextEdit* memoNotiz;
    QPushButton* btnNotizSpeichern;
    QPushButton* btnOeffnen;
    QPushButton* btnSchliessen;

private:
    void rebuild();
    TGlobalDM& m_global;
    DatasetModel* m_model;
};

} // namespace orvik
