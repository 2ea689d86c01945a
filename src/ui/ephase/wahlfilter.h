/*
 * Turns the ticks of a dialog into sets of int codes, one for course kinds and one for choice
 * functions. Both sets start from the normal value, so they are never empty and no tick can
 * exclude normal entries. The boxes are read at the moment of the call and must not be null.
 */
#pragma once

#include "domain/abitypes.h"

#include <QCheckBox>
#include <QSet>

namespace orvik {

// The course kinds printed: normal courses and the ticked kinds.
inline QSet<int> KursArtenFilter(const QCheckBox* projekt, const QCheckBox* fachpraxis)
{
    QSet<int> ka{kaNormal};
    if (projekt->isChecked())
        ka << kaProjekt;
    if (fachpraxis->isChecked())
        ka << kaFachpraxis;
    return ka;
}

// The choice functions printed: normal choices and the ticked functions.
inline QSet<int> FunktionenFilter(const QCheckBox* still, const QCheckBox* huckepack, const QCheckBox* sporttheorie,
                                  const QCheckBox* wahlfach, const QCheckBox* wahlpflichtfach)
{
    QSet<int> wf{wfNormal};
    const std::pair<const QCheckBox*, int> fkt[] = {{still, wfStill},
                                                    {huckepack, wfHuckePack},
                                                    {sporttheorie, wfSportTheorie},
                                                    {wahlfach, wfWahlfach},
                                                    {wahlpflichtfach, wfWahlpflichtfach}};
    // With just `huckepack` ticked the result is {wfNormal, wfHuckePack}.
    for (const auto& [cb, f] : fkt)
        if (cb->isChecked())
            wf << f;
    return wf;
}

} // namespace orvik
