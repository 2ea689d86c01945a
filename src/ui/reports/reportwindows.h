#pragma once

namespace orvik {

class TFehlerBericht;

// What the window layer hands the report objects at start: the preview and
// the direct printing of the report front, the template editor of the
// report data module, and the printing of the error list (a run-time grid
// list).
class TReportWindows {
public:
    static void Install();
    static void Uninstall();
    // "Fehlerbericht: " + the list's caption, the grid on "StandardVorlage".
    static void PrintFehlerBericht(TFehlerBericht& list);
};

} // namespace orvik
