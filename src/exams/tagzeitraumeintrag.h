#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace orvik {

// Date, start time and room name of one slot of the plan.
class TTagZeitRaumEintrag
{
public:
    QDate Tag() const { return Ftag; }
    QTime Zeit() const { return Fzeit; }
    QString Raum() const { return Fraum; }
    void SetzeEintrag(const QDate& nt, const QTime& nz, const QString& nr)
    {
        Ftag = nt;
        Fzeit = nz;
        Fraum = nr;
    }

private:
    QDate Ftag;   // null: no date
    QTime Fzeit;  // null: no time
    QString Fraum;
};

} // namespace orvik
