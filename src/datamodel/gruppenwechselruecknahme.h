#pragma once

#include "datamodel/tiobjectlist.h"
#include "domain/kolvistypes.h"

#include <functional>

namespace orvik {

// One year-data row of a person as the undo of a group change sees it.
class TMyJGD : public TtiObject {
public:
    int jgdID = 0;
    // -2 for a row without group.
    int GruppeID = -2;
    bool bExtern = false;
    bool bGruppe0 = false;
    TJahrgangsdatenStatus Status = jgdsNormal;
};

class TMyJGDList : public TtiObjectList {
public:
    TMyJGD* Items(int index) const { return static_cast<TMyJGD*>(GetItem(index)); }
    int CountExtern() const;
    int CountGruppe0() const;
    TMyJGD* LastExtern() const;
    int MyCount() const { return Count(); }
};

// The person's rows, newest first (rows without end date first).
void JahrgangsdatenZeilenLaden(int personId, TMyJGDList& liste);

// Takes back the pupil's last group change (modus 0: the newest row goes,
// the previous one is open again; modus 2: the newest row stays and the
// pupil goes into the list without group). One transaction on the model's
// connection; every change statement is written into table log. The
// result begins with "\"%s\"" for the caller's pupil name; a failure rolls
// everything back and raises with the server's text.
QString GruppenwechselRuecknahmeAusfuehren(const QString& schuelerId, int modus, bool wiederholen);

// The window layer's boxes for the undo. Without a window layer the notes go
// to the log and every question is answered with No.
struct TGruppenwechselHooks {
    std::function<void(const QString& titel, const QString& text)> Meldung;
    std::function<bool(const QString& titel, const QString& frage)> Frage;
};

TGruppenwechselHooks& GruppenwechselHooks();

} // namespace orvik
