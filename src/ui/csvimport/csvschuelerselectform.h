#pragma once

// The messages of a CSV check, not modal: one row per message, "Gehe zu"
// shows the record of the focused message in the import window.

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace orvik {

class TCSVSchueler;
class TCSVSchuelerListe;

using TOnSelectCSVSchueler = std::function<void(TCSVSchueler*)>;

class TCSVSchuelerSelectForm : public QDialog {
    Q_OBJECT
public:
    TCSVSchuelerSelectForm(QWidget* owner, TCSVSchuelerListe* liste, TOnSelectCSVSchueler aktion);

    // The one window: rebound to the list and shown without blocking.
    static TCSVSchuelerSelectForm* MyDoShow(QWidget* owner, TCSVSchuelerListe* liste, TOnSelectCSVSchueler aktion);
    static void MyDoClose();
    static void DoRelease();
    static TCSVSchuelerSelectForm* Instanz();

    void Binde(TCSVSchuelerListe* liste);
    // The message of a row.
    TCSVSchueler* Eintrag(int zeile) const;
    void GeheZu();

    QLabel* lbUeberschrift;
    QLabel* lbLegende;
    QTreeWidget* tree;
    QPushButton* btnGeheZu;
    QPushButton* btnAbbrechen;

private:
    void sortiere(int spalte);

    TCSVSchuelerListe* FCSVSchuelerListe = nullptr;
    TOnSelectCSVSchueler FOnSelectCSVSchueler;
    bool FOwnList = false;
    int m_sortSpalte = 1;
    Qt::SortOrder m_ordnung = Qt::AscendingOrder;
};

} // namespace orvik
