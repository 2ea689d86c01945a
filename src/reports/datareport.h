#pragma once

#include "platform/reports/reportobject.h"
#include "reports/abifrxhelper.h"

namespace orvik {

class Dataset;
class ReportObject;
class TfrxDBDataset;

// A plain list printout built at run time on a standard template
// ("StandardVorlage", "StandardVorlageQuer"): title and subtitle, one
// heading and one data cell per visible field, widths in proportion to the
// fields' display widths.
class TDataReport : public TAbiFrxHelper {
    Q_OBJECT
public:
    enum TPrinterOrientation { poPortrait, poLandscape };

    explicit TDataReport(QObject* owner = nullptr);
    ~TDataReport() override;

    QString Titel;
    QString Untertitel;
    bool horzTrenn = false;
    bool vertTrenn = false;
    TfrxDBDataset* MainFrxDBDataset = nullptr;
    // Settings callers fill; the layout takes margins, fonts, orientation
    // and headings from the template.
    int linkerRand = 5;
    bool Ueberschriften = true;
    bool BedarfsBreite = true;
    const RFont& UebersFont() const { return FUebersFont; }
    void SetUebersFont(const RFont& font) { FUebersFont = font; }
    const RFont& DataFont() const { return FDataFont; }
    void SetDataFont(const RFont& font) { FDataFont = font; }
    TPrinterOrientation Orientation = poPortrait;

    // The nearest whole number to num / den (den > 0); halfway goes to the even one.
    static long long RoundHalfEven(long long num, long long den);

protected:
    // Prints `ds`: remembers its current record (or opens it), builds and
    // shows the report, then goes back to that record (or closes it).
    void PrintDataset(Dataset* ds);

private:
    void BuildReport();
    void LayoutRow(ReportObject* memo, bool heading, const Dataset& d, long long total);

    RFont FUebersFont;
    RFont FDataFont;
};

} // namespace orvik
