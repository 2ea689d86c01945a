#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace orvik {

// Pairs CSV value = target value in their order; names compared exactly.
class TCSVWertePaare {
public:
    using Paar = QPair<QString, QString>;

    bool isEmpty() const { return m_paare.isEmpty(); }
    qsizetype size() const { return m_paare.size(); }
    const QList<Paar>& Paare() const { return m_paare; }
    void clear() { m_paare.clear(); }
    // The target of a CSV value; empty when none.
    QString Wert(const QString& name) const
    {
        for (const Paar& p : m_paare)
            if (p.first == name)
                return p.second;
        return {};
    }
    bool Hat(const QString& name) const
    {
        for (const Paar& p : m_paare)
            if (p.first == name)
                return true;
        return false;
    }
    // Replaces the pair of that name, else appends one.
    void Setze(const QString& name, const QString& wert)
    {
        for (Paar& p : m_paare)
            if (p.first == name) {
                p.second = wert;
                return;
            }
        m_paare << Paar(name, wert);
    }
    bool operator==(const TCSVWertePaare& o) const { return m_paare == o.m_paare; }

private:
    QList<Paar> m_paare;
};

} // namespace orvik
