#pragma once

#include "datamodel/belegung.h"

namespace orvik {

// An enrolment of a pupil's historical year record: the course by name.
class TGespeicherteBelegung : public TBelegung {
    ORVIK_MODEL_CLASS(TGespeicherteBelegung, TBelegung)
public:
    using TBelegung::TBelegung;

    QString Kursbezeichnung() const override { return FKursbezeichnung; }
    QString KursCaption() const override { return FKursbezeichnung; }
    void SetKursBezeichnung(const QString& v) { SetField(FKursbezeichnung, v); }
    using TBelegung::ConvertNiveau;
    // With the level names of that school form and year.
    void ConvertNiveau(int schulformKennzahl, int jahr);
    void AssignPublishedProps(const TtiObject& source) override;

private:
    QString FKursbezeichnung;
};

} // namespace orvik
