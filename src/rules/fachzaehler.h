#pragma once

#include <QString>

#include <vector>

namespace orvik {

class TFachList;

// Counted courses per subject (keys without regard to case).
class TFachZaehler
{
public:
    // clears and adds every subject of the list with count 0, in its order
    void ResetWithFachList(const TFachList& fl);
    void Inc(const QString& fach) { ++m_eintraege[index(fach)].anz; }
    void Dec(const QString& fach) { --m_eintraege[index(fach)].anz; }
    int getAnz(const QString& fach) const { return m_eintraege[index(fach)].anz; }
    void Clear() { m_eintraege.clear(); }
    int Count() const { return static_cast<int>(m_eintraege.size()); }

private:
    // raises Exception "Fach … nicht in Zähl-Liste gefunden"
    std::size_t index(const QString& fach) const;

    struct Eintrag
    {
        QString fach;
        int anz;
    };
    std::vector<Eintrag> m_eintraege;
};

} // namespace orvik
