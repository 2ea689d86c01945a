#pragma once

#include "ui/konferenz/klassenkonfdlg.h"

#include <QPointer>

class QCheckBox;
class QSpinBox;

namespace orvik {

// "Zeugniskonferenz EPh.1": the class conference on the certificates of the
// first half-year: the half-year-1 marks of each pupil with weak marks
// bold and red, and the warnings about the promotion as automatic remark.
class TZeugnisKonfDlg : public TKlassenKonfDlg {
    Q_OBJECT
public:
    TZeugnisKonfDlg(TDM& dm, const TKlassenKonfEinstellungen& einstellungen, QWidget* parent = nullptr);
    ~TZeugnisKonfDlg() override;
    static QPointer<TZeugnisKonfDlg>& FormVar();
    void setFormVar(TFormBase* window) override;
    void FormCreate() override;

    int Halbjahr() const override { return 1; }
    void ZeigeSchueler() override;
    void FitGrid(TfsValue v) override;

    void LeistGridDrawCell(int row);
    void Button1Click();
    void Button2Click();
    void NotenLimitChange();

    QPlainTextEdit* WarnungText = nullptr;
    QPlainTextEdit* WiederholerWarnungText = nullptr;
    QTableWidget* LeistGrid = nullptr;
    QPlainTextEdit* Bemerkung = nullptr;
    QPlainTextEdit* BemerkungAuto = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QCheckBox* NotenfettCB = nullptr;
    QSpinBox* NotenLimit = nullptr;
    QCheckBox* ZensfettCB = nullptr;
    QSpinBox* ZensLimit = nullptr;

protected:
    QList<QTableWidget*> Grids() const override { return {MitwirkGrid, LeistGrid}; }

private:
    void zeile(const QStringList& zellen);
    void warnen(const QPlainTextEdit* text);
};

} // namespace orvik
