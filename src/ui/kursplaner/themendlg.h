#pragma once

#include "platform/ui/generaldlg.h"
#include "platform/ui/modalresult.h"

#include <functional>

class QPushButton;

namespace orvik {

class Dataset;
class TAbiDBGrid;
class TAbiRecordViewPanel;
class TDatensatzNavigator;
class TDM;
class TSearchEdit;

// "Themen-Katalog bearbeiten": the catalogue of course topics; a topic's
// name can be written into every valence that uses it.
class TThemenDlg : public TGeneralDlg {
    Q_OBJECT
public:
    explicit TThemenDlg(TDM& dm, QWidget* parent = nullptr);
    ~TThemenDlg() override;
    static TThemenDlg* Instance();
    void setFormVar(TFormBase* window) override;

    static const char* const UebertragenFrage;
    // "Themenbezeichnung übertragen": asks, then replaces on Yes.
    void UebertragenClick();

    TAbiDBGrid* Grid = nullptr;
    TAbiRecordViewPanel* Satz = nullptr;
    TSearchEdit* KuerzelSuche = nullptr;
    TDatensatzNavigator* Navigator = nullptr;
    QPushButton* UebertragenButton = nullptr;

    // Replaces the question (tests); empty restores it.
    using Frage = std::function<TModalResult(const QString&)>;
    static void setFrage(Frage f);

    // Leaving the window: the pending edits are posted; a refusal is shown
    // and the window keeps the focus.
    void Verlassen();

protected:
    void FormDeactivate() override;
    void changeEvent(QEvent* e) override;

private:
    bool m_verlassen = false;
    TDM& m_dm;
    Dataset* m_themen;
};

} // namespace orvik
