#pragma once

#include "planner/kwerrors.h"

#include <array>

namespace orvik {

class TKWKurs;

// Candidate matrix of the quick optimisation: per choice index 0..100 the
// number of fitting candidates per bar number (column -1: not placed) and the
// unplaced candidate with the fewest participants.
class TSOMatrix {
public:
    static constexpr int Zeilen = 101;

    void Clear()
    {
        for (auto& z : m_werte)
            z.fill(0);
        m_unges.fill(nullptr);
    }
    int& at(int zeile, int spalte)
    {
        if (zeile < 0 || zeile >= Zeilen || spalte < -1 || spalte > 30)
            throw EKWRangeError(QStringLiteral("Kandidatenmatrix %1, %2").arg(zeile).arg(spalte));
        return m_werte[static_cast<std::size_t>(zeile)][static_cast<std::size_t>(spalte + 1)];
    }
    TKWKurs*& UngesKurs(int zeile)
    {
        if (zeile < 0 || zeile >= Zeilen)
            throw EKWRangeError(QStringLiteral("Kandidatenmatrix %1").arg(zeile));
        return m_unges[static_cast<std::size_t>(zeile)];
    }

private:
    std::array<std::array<int, 32>, Zeilen> m_werte{};
    std::array<TKWKurs*, Zeilen> m_unges{};
};

} // namespace orvik
