#pragma once

#include "ui/main/hauptmenueeintrag.h"

#include <QString>

namespace orvik {

// What the menu state depends on, read from the data modules.
struct TMenueLage {
    bool jahrgangOffen = false;       // O
    bool kursplaner = false;          // K
    int zeitpunkt = 0;                // Z (a ZeitPunkte value)
    int semester = 0;                 // S (an AktSemester value)
    bool ppEditorOffen = false;       // the exam-plan editor's form variable is set
    bool globaleInstallation = false; // maker-wide installation
    bool verhalten11 = false;         // year-group setting "Verhalten11"
    bool abiturMenue = true;          // general setting AbiturMenueEinblenden
    int schulart = 0;
    bool direkteUeberp = false;
    bool docking = true;
    bool karteiOffen = false;         // the pupil record card exists
    bool unterkurseRot = false;       // the card's check boxes behind its three actions
    bool blockverteilungGelb = false;
    bool personenEinfaerben = false;
    bool kolvisAbgleich = false;      // both difference queries are open
    QString peltoHost;                // host of the state's web service, the caption of its entry
};

// The state of one entry.
struct TMenueZustand {
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    QString caption; // the caption shown
};

// The rules of the menu state, without widgets: which entries are enabled,
// visible and ticked for a given situation. Openers and rights come on top.
class THauptmenueRegeln {
public:
    static const char* const GlobalMySQLCaption;
    static const char* const GlobalAssistentCaption;

    // Whether a top-level menu is enabled at all (not while the exam-plan
    // editor is open); the entries below keep their state then.
    static bool MenueleisteAktiv(const TMenueLage& lage) { return !lage.ppEditorOffen; }
    static TMenueZustand Zustand(const THauptmenueEintrag& e, const TMenueLage& lage);
    // The rule alone: enabled by the situation.
    static bool Erfuellt(TMenueRegel regel, const TMenueLage& lage);
};

} // namespace orvik
