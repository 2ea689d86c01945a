#pragma once

#include "ui/konferenz/klassenkonfdlg.h"

#include <QPointer>

#include <memory>

namespace orvik {

class TVersKonfLeistungen;

// "Versetzung in die Qualifikationsphase - Klassenkonferenz": the class
// conference at the end of the introductory phase: the marks of both
// half-years, the proposal of the promotion check with its reasons, and
// the decision with its automatic certificate remark and Latinum.
class TVersetzungsKonfDlg : public TKlassenKonfDlg {
    Q_OBJECT
public:
    static const char* const VersetztStandard;
    static const char* const NichtVersetztStandard;

    TVersetzungsKonfDlg(TDM& dm, const TKlassenKonfEinstellungen& einstellungen, QWidget* parent = nullptr);
    ~TVersetzungsKonfDlg() override;
    static QPointer<TVersetzungsKonfDlg>& FormVar();
    void setFormVar(TFormBase* window) override;
    void FormCreate() override;

    int Halbjahr() const override { return 2; }
    void ZeigeSchueler() override;
    void SetzeSchriftgroesse(int ASize) override;
    void AendereSchriftgroesse(int ADelta) override;
    void FitGrid(TfsValue v) override;

    void LeistGridDrawCell(int row, int column);
    void VersetzenClick();
    void NichtVersetzenClick();

    // The pupil's promotion data (null before the first pupil).
    TVersKonfLeistungen* vus() const { return m_vus.get(); }
    QString epochalKommentar;

    QPlainTextEdit* VersetztText = nullptr;
    QPlainTextEdit* NichtversetztText = nullptr;
    QTableWidget* LeistGrid = nullptr;
    QPlainTextEdit* Bemerkung = nullptr;
    QPlainTextEdit* BemerkungAuto = nullptr;
    QLabel* VorschlagTitel = nullptr;
    QLabel* VorschlagLabel = nullptr;
    QPlainTextEdit* Begruendung = nullptr;
    QPushButton* NichtVersetzen = nullptr;
    QPushButton* Versetzen = nullptr;
    QLabel* EPh2Hinweis = nullptr;

protected:
    QList<QTableWidget*> Grids() const override { return {MitwirkGrid, LeistGrid}; }

private:
    void entscheiden(bool versetzt);
    void malen();
    bool vorschlagAn() const { return einstellungen().vorschlag != vvKein; }

    std::unique_ptr<TVersKonfLeistungen> m_vus;
};

} // namespace orvik
