#pragma once

// Seeded exchange files for tests and the benchmark: pupils with guardians,
// addresses, contacts and year-data records with enrolments, written
// through the export binding.

#include "exchange/kolvisxml.h"

#include <QByteArray>

#include <cstdint>

namespace orvik {

class KolvisGenerator
{
public:
    struct Shape
    {
        int pupils = 1500;
        int guardians = 2;
        int yearRecords = 6;
        int enrolments = 8;
    };

    explicit KolvisGenerator(std::uint32_t seed) : m_state(seed ? seed : 1) {}

    // A new export document holding `shape.pupils` pupils.
    void fill(XmlDocument& document, const Shape& shape);
    // The same, saved indented as the export does.
    QByteArray file(const Shape& shape);

private:
    std::uint32_t next();
    int below(int n) { return int(next() % std::uint32_t(n)); }
    QString pick(std::initializer_list<const char*> words);
    void person(const TXMLPerson& p, bool pupil);

    std::uint32_t m_state;
};

} // namespace orvik
