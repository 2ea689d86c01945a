#pragma once

#include <QString>
#include <QStringList>

namespace orvik {

class Dataset;
class TDM;
class TKW;

// What the year-group data module asks of the course-planner link: load the
// planner from its datasets, check and mirror stored rows, and write the
// planner's results back. The link library implements it; the module holds
// only the planner pointer.
class TDMKursplanerLink {
public:
    virtual ~TDMKursplanerLink() = default;

    // Creates the planner and fills it from the module's datasets; repaired
    // rows are committed when the load completes. A failure rolls the repairs
    // back, frees the half-built planner and raises.
    virtual TKW* Laden(TDM& dm) = 0;
    virtual void Freigeben(TKW* kw) = 0;

    // The server-side lock of the year group's planner; the take throws with
    // the refusal text when another workstation holds it.
    virtual void SperreNehmen(TDM& dm) = 0;
    virtual void SperreFreigeben(TDM& dm) = 0;

    // Planner test of a row before it is stored (throws the refusal) and the
    // mirror after it was stored or deleted. tabelle is the table name.
    virtual void VorPost(TDM& dm, TKW* kw, const QString& tabelle, Dataset& d) = 0;
    virtual void NachPost(TDM& dm, TKW* kw, const QString& tabelle, Dataset& d) = 0;
    virtual void VorDelete(TDM& dm, TKW* kw, const QString& tabelle, Dataset& d) = 0;
    virtual void NachDelete(TDM& dm, TKW* kw, const QString& tabelle) = 0;
    virtual QStringList KursTeilnehmer(TKW* kw, const QString& kuerzel) = 0;
    // Whether a course of the planner lies on the bar.
    virtual bool KurseAufLeiste(TKW* kw, const QString& leiste) = 0;

    // Write-back; each call is one unit of work.
    virtual void SetSLDKurs(TDM& dm, TKW* kw, bool nurOpt) = 0;
    virtual void UpdateAnfKurse(TDM& dm, TKW* kw) = 0;
    virtual void SetKursArretiert(TDM& dm, TKW* kw) = 0;
    virtual void SetKursLeisten(TDM& dm, TKW* kw, bool nurOpt) = 0;
    virtual void UpdateAnfLeisten(TDM& dm, TKW* kw) = 0;
    virtual void CopyPKs(TDM& dm, TKW* kw) = 0;
};

} // namespace orvik
