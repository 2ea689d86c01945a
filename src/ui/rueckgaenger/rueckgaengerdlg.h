#pragma once

#include "platform/log/logger.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace orvik {

class TDM;
class TKatalogModell;
class TRueckgaengerDaten;

// "Jahrgang wechseln": the pupils of the previous year group, one of whom is
// taken over into the open year group with all rows; the messages of each
// take-over stay in the memo.
class TRueckgaengerDlg : public QDialog {
    Q_OBJECT
public:
    // Connects the data part to the previous year group.
    using Verbinden = std::function<void(TRueckgaengerDaten&)>;

    TRueckgaengerDlg(TDM& dm, Verbinden verbinden, QWidget* parent = nullptr);
    ~TRueckgaengerDlg() override;

    QLabel* Anweisung;
    QTableView* DBGrid1;
    QPushButton* StartButton;
    QPlainTextEdit* Meldungen;
    QPushButton* btnAblage;
    QPushButton* SchliessenButton;
    QPushButton* HilfeButton;

    // Shows the archive window.
    std::function<void()> AblageZeigen;
    // Opens a help file at a topic.
    std::function<void(const QString& datei, int thema)> Hilfe;

    void FormCreate();
    void StartButtonClick();
    void Meldung(const QString& text, bool fehler);
    void btnAblageClick();
    TRueckgaengerDaten& Daten() const { return *m_daten; }

    void reject() override { accept(); }

private:
    TLogger m_logger;
    std::unique_ptr<TRueckgaengerDaten> m_daten;
    Verbinden m_verbinden;
    TKatalogModell* m_modell = nullptr;
};

} // namespace orvik
