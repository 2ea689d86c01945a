#pragma once

#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <map>

namespace orvik {

class Dataset;

// A row of buttons that move and edit one dataset (first, prior, next,
// last, insert, delete, edit, post, cancel, refresh); a page chooses the
// buttons it shows. Failures are shown as errors.
class TDatensatzNavigator : public QWidget {
    Q_OBJECT
public:
    enum Knopf { Erster, Voriger, Naechster, Letzter, Einfuegen, Loeschen, Bearbeiten, Speichern, Abbrechen, Aktualisieren };

    TDatensatzNavigator(Dataset* dataset, std::initializer_list<Knopf> knoepfe, QWidget* parent = nullptr);

    QToolButton* knopf(Knopf k) const;
    // Enables the buttons by the dataset's state.
    void zustandZeigen();
    // Asked before a delete; without it a message box asks.
    std::function<bool()> LoeschenBestaetigen;

signals:
    void geklickt(int knopf);

private:
    void ausfuehren(Knopf k);

    QPointer<Dataset> m_ds;
    std::map<Knopf, QToolButton*> m_knoepfe;
};

} // namespace orvik
