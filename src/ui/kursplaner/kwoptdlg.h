#pragma once

#include "ui/kursplaner/kwgeneraloptdlg.h"

class QButtonGroup;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvik {

// "Optimierung - allgemeines Formular": the user assembles the working set
// in three lists (bars, courses, choices) by drops, menus and Del.
class TKWOptDlg : public TKWGeneralOptDlg {
    Q_OBJECT
public:
    TKWOptDlg(TDM& dm, QWidget* parent = nullptr);
    ~TKWOptDlg() override;
    static TKWOptDlg* Instance();

    int OptJahrgSet() const override;
    void FillOptListen() override {}
    void UpdateKW() override;
    // Rebuilds the three lists and the counts.
    void FillLists();
    // Adds what the year-group module's drag holds when it suits the list.
    void DropOn(QTreeWidget* liste);
    // The Del key on a list.
    void DeleteSelected(QTreeWidget* liste);

    QButtonGroup* JahrgRG = nullptr; // 0 "EPhase", 1 "QPhase 1", 2 "QPhase (gesamt)", 3 "QPhase 2"
    QTreeWidget* lvLeisten = nullptr;
    QTreeWidget* lvKurse = nullptr;
    QTreeWidget* WahlenTV = nullptr;
    QPushButton* KopieButton = nullptr;
    QPushButton* LeerenButton = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void jahrgGeaendert();
    void kontextLeisten(const QPoint& p);
    void kontextKurse(const QPoint& p);
    void kontextWahlen(const QPoint& p);
    void doppelklick(QTreeWidgetItem* item);
    // Runs a change of the lists and rebuilds them.
    void aendern(const std::function<void()>& f);
};

} // namespace orvik
