#pragma once

#include "planner/kw.h"

class QWidget;

namespace orvik {

// Runs one of the planner's optimisers inside its modal run window and
// returns when the window has closed; the planner then holds the run's
// result. Owner null: the main window.
class TKWOptLauf {
public:
    static TKWOptErgebnis Opt(TKW& kw, OptModi om, QWidget* owner = nullptr);
    static TKWOptErgebnis SOpt(TKW& kw, OptModi om, QWidget* owner = nullptr);
    static TKWOptErgebnis HillClimbingOpt(TKW& kw, OptModi om, QWidget* owner = nullptr);
    static TKWOptErgebnis KursGreedy(TKW& kw, OptModi om, QWidget* owner = nullptr);
    static TKWOptErgebnis DetailedKursZuteilung(TKW& kw, QWidget* owner = nullptr);
    static TKWOptErgebnis DynamischeKurszuteilung(TKW& kw, QWidget* owner = nullptr);
};

} // namespace orvik
