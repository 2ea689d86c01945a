#pragma once

// The Abitur statistics of the open year group: admitted, participating and
// passed pupils, the grade distribution and the passed pupils by birth year.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace orvik {

struct TAnzahlNatRec {
    int Deutsch = 0;
    int Ausl = 0;
    int Gesamt() const { return Deutsch + Ausl; }
    void Clear() { Deutsch = Ausl = 0; }
};

struct TAnzahlRec {
    TAnzahlNatRec Maennlich;
    TAnzahlNatRec Weiblich;
    int Gesamt() const { return Maennlich.Gesamt() + Weiblich.Gesamt(); }
    int AuslGesamt() const { return Maennlich.Ausl + Weiblich.Ausl; }
    void Clear()
    {
        Maennlich.Clear();
        Weiblich.Clear();
    }
};

class TJahrgangsAnzahl
{
public:
    explicit TJahrgangsAnzahl(int jahrgang) : FJahrgang(jahrgang) {}
    int Jahrgang() const { return FJahrgang; }
    void Inc() { ++FAnzahl; }
    int GetAnzahl() const { return FAnzahl; }
    void SetAnzahl(int anzahl) { FAnzahl = anzahl; }

private:
    int FJahrgang;
    int FAnzahl = 1;
};

// Owns its entries, kept in ascending birth year.
class TJahrgangsAnzahlList
{
public:
    TJahrgangsAnzahl& Add(int jahrgang);
    TJahrgangsAnzahl* Find(int jahrgang) const;
    int Count() const { return int(m_items.size()); }
    TJahrgangsAnzahl& operator[](int index) const { return *m_items[size_t(index)]; }
    void Clear() { m_items.clear(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::unique_ptr<TJahrgangsAnzahl>> m_items;
};

class TAbiData
{
public:
    TAbiData() { Clear(); }
    void Clear();

    TJahrgangsAnzahlList FJahrgangsAnzahlen;
    TAnzahlRec BestandenSchueler;
    TAnzahlRec ZugelassenSchueler;
    TAnzahlRec TeilgenommenSchueler;
    std::array<int, 31> DNotenFeld{};   // grades 1.0 .. 4.0 in tenths
    double SummeDNote = 0;

    int& DNoten(int zehntel) { return DNotenFeld[size_t(zehntel - 10)]; }
    int DNoten(int zehntel) const { return DNotenFeld[size_t(zehntel - 10)]; }

    // Pupils the figures leave out or cannot count, one line each
    // ("nr Nachname, Vorname: reason").
    QStringList Hinweise;
    // Passed pupils without any exam result: they make `nichtbestanden`
    // negative; listed with the hints, the return is written all the same.
    QStringList Sperren;
};

// Fills a TAbiData from the year group; the clock is injectable.
class TAbiDataAggregation
{
public:
    explicit TAbiDataAggregation(QSqlDatabase db) : m_db(std::move(db)) {}
    std::function<QDate()> heute = [] { return QDate::currentDate(); };
    // Raises the regulation's message for an admitted pupil in the
    // birth-year window whose regulation is empty or unknown.
    void Fuelle(TAbiData& daten) const;

private:
    QSqlDatabase m_db;
};

} // namespace orvik
