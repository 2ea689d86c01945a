#pragma once

#include <QString>

#include <vector>

namespace orvik {

// Counted sport courses per kind of sport (keys without regard to case).
class TSportartenZaehler
{
public:
    void Inc(const QString& sa);
    // a kind that is not in the list is ignored
    void Dec(const QString& sa);
    // named kinds with a count above 0 count once, courses without a kind one by one
    int getAnzSportArten() const;
    void Clear() { m_eintraege.clear(); }

private:
    int index(const QString& sa) const;

    struct Eintrag
    {
        QString sportart;
        int anz;
    };
    std::vector<Eintrag> m_eintraege;
};

} // namespace orvik
