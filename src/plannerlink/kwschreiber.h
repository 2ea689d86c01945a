#pragma once

namespace orvik {

class TDM;
class TKWKurs;
class TKWKursWahl;
class TKWLeiste;

// The single-value writers of the planner windows: each positions the
// module's dataset on the object's row, edits one column and posts, so the
// module's checks and its mirror into the model apply.
class TKWSchreiber {
public:
    // Bar 1 or 2 of the course (none clears). A refused post puts the column
    // back to the course's current bar and passes the refusal on.
    static void SetDataLeiste(TDM& dm, TKWKurs& k, int index, TKWLeiste* leiste);
    static void SetDataArretiert(TDM& dm, TKWKurs& k, bool arretiert);
    static void SetDataKurs(TDM& dm, TKWKursWahl& w, TKWKurs* kurs);
    // Re-reads the course's bars and fixed flag from its row.
    static void KursNeuLesen(TDM& dm, TKWKurs& k);
    // Re-reads the choice's course from its row.
    static void WahlNeuLesen(TDM& dm, TKWKursWahl& w);
};

} // namespace orvik
