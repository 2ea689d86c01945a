#pragma once

#include "ui/tabimport/generalimportdlg.h"

#include <vector>

class QHBoxLayout;
class QRadioButton;

namespace orvik {

class SqlDataset;

// The frame of the imports into a table below a pupil (course choices,
// languages, subjects before the qualification phase, class-group
// grades): each source row names a pupil by number (target 0) and adds
// one row of the target table; target 1 is the subject. Replace mode
// deletes the old rows of every pupil the source names, once, together
// with the first of its rows that is written.
class TSchuelerDetailImportDlg : public TGeneralImportDlg {
    Q_OBJECT
public:
    enum Behandlung { bText, bUpper, bZahl, bUebersetzt, bJaNein, bKeine };
    struct Ziel {
        const char* text;
        const char* spalte;
        Behandlung behandlung;
    };
    struct Texte {
        const char* formName;
        const char* caption;
        const char* tabelle;      // dataset of TDM
        const char* ersetzen;     // replace question; null: no transfer mode
        const char* operation;    // heading of the error list
    };

    TSchuelerDetailImportDlg(TDM* dm, const QString& datenVerzeichnis, const Texte& texte, std::vector<Ziel> ziele,
                             QWidget* parent = nullptr);

    // 0 "Datensätze &anfügen", 1 "Datensätze &ersetzen" (0 without a mode).
    int TransferMode() const;
    bool hatTransferMode() const { return AnfuegenBtn != nullptr; }
    SqlDataset* zielTabelle() const;

    QRadioButton* AnfuegenBtn = nullptr;
    QRadioButton* ErsetzenBtn = nullptr;

protected:
    void WriteDlgSettings(SettingsStreamWriter& w) override;
    void ReadDlgSettings(SettingsStreamReader& r) override;
    void DoImport() override;

    // Checks of the dialog before anything changes.
    virtual void Vorpruefung() {}
    // Written into a new row before the targets.
    virtual void ZeileBeginnen(SqlDataset&) {}
    // The grid a translated target goes through (null: none).
    virtual QTableWidget* Grid(int /*position*/) const { return nullptr; }
    // Where the dialog's own controls go, beside the transfer mode.
    QHBoxLayout* optionen() const { return m_optionen; }
    // A labelled translation grid added to optionen().
    QTableWidget* addGrid(const QString& label, const QString& targetHeading);

private:
    void zeileImportieren(QStringList& behandelt);
    void zeileSchreiben(SqlDataset& t);

    Texte m_texte;
    std::vector<Ziel> m_ziele;
    QHBoxLayout* m_optionen;
};

} // namespace orvik
