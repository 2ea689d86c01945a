#pragma once

#include "platform/reports/reportobject.h"
#include "reports/abifrxhelper.h"

#include <functional>
#include <vector>

namespace orvik {

class Dataset;
class Field;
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
    // With it set the layout also takes the settings above: the cells start
    // linkerRand millimetres further right and share the width that is
    // left; heading cells get UebersFont, data cells DataFont; without
    // Ueberschriften the band of the headings is hidden; with BedarfsBreite
    // a column is as wide as its longest text (heading included), otherwise
    // its display width; only visible fields count towards the total.
    bool MitEinstellungen = false;
    // Called for every laid-out cell with its field (heading: the heading row).
    std::function<void(ReportObject& cell, const Field& field, bool heading)> OnCell;

    // The nearest whole number to num / den (den > 0); halfway goes to the even one.
    static long long RoundHalfEven(long long num, long long den);

protected:
    // Prints `ds`: remembers its current record (or opens it), builds and
    // shows the report, then goes back to that record (or closes it).
    void PrintDataset(Dataset* ds);

private:
    void BuildReport();
    // The width share of each field (0 for one that is not printed).
    std::vector<long long> ColumnWidths(Dataset& d) const;
    void LayoutRow(ReportObject* memo, bool heading, const Dataset& d, const std::vector<long long>& widths);

    RFont FUebersFont;
    RFont FDataFont;
};

} // namespace orvik
