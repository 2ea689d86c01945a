#pragma once

#include "platform/ui/generaldlg.h"
#include "ui/kataloge/katalogmodell.h"

#include <QList>
#include <QString>

class QTableView;
class QVBoxLayout;

namespace orvik {

class Dataset;
class TDatenNavigator;
class TDM;

// A grid column of a catalogue window: field, title (empty: the field's
// name), width in characters and how the cell shows its value.
struct TKatalogSpalte {
    QString feld;
    QString titel;
    int breite = 10;
    TKatalogModell::Art art = TKatalogModell::Art::Text;
};

// Base of the catalogue windows: a grid with a data navigator over one
// dataset of the year-group module, whose record rules apply unchanged.
// Leaving the window posts a pending edit; a refused post gives the window
// the focus back and shows the error.
class TKatalogDlg : public TGeneralDlg {
    Q_OBJECT
public:
    TKatalogDlg(TDM& dm, const QString& tabelle, const QString& name, const QString& caption,
                const QList<TKatalogSpalte>& spalten, QWidget* parent = nullptr);

    Dataset* Table() const { return m_table; }
    TKatalogModell* Modell() const { return m_modell; }
    QTableView* DBGrid1;
    TDatenNavigator* Navigator;

    // Posts the table when it is edited or inserted; false after a refusal
    // (shown, the window has the focus again).
    bool FormDeactivateMitErgebnis();
    void FormDeactivate() override { FormDeactivateMitErgebnis(); }

    // The width in pixels of n characters of the grid's font.
    int Zeichen(int n) const;

protected:
    void changeEvent(QEvent* event) override;
    // The text of an error as the window shows it.
    virtual QString FehlerText(const QString& message) const { return message; }
    QVBoxLayout* Layout() const { return m_layout; }
    TDM& dm() const { return m_dm; }

private:
    TDM& m_dm;
    Dataset* m_table;
    TKatalogModell* m_modell;
    QVBoxLayout* m_layout;
};

// Shows a catalogue window modally in a dialog of its own (the import
// windows do so) and posts its pending edit when the dialog closes; the
// window is released with the dialog.
int KatalogModalZeigen(TKatalogDlg* fenster, QWidget* parent);

} // namespace orvik
