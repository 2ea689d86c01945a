#pragma once

#include "domain/abitypes.h"
#include "ui/kursplaner/kwgeneralwahldlg.h"

#include <optional>

class QLabel;

namespace orvik {

// One subject of the subject-choice list: subject, mark and course kind.
struct TKWFachAuswahl {
    QString fach;
    QString kennz;
    KursArten art = kaNormal;
    bool operator==(const TKWFachAuswahl&) const = default;
};

// "Fächer-Wahl-Liste": the choices in one subject, or the pupils' choices
// in both of two subjects side by side. Selecting a row positions nothing.
class TKWFaecherWahlListeDlg : public TKWGeneralWahlDlg {
    Q_OBJECT
public:
    TKWFaecherWahlListeDlg(TDM& dm, bool elfer, int sem, TSchwerpunktSet ss, PKennungenSet ps, KursTypenSet tf,
                           const TKWFachAuswahl& fach2, const TKWFachAuswahl& fach1, QWidget* parent = nullptr);

    void FillWahlListe() override;

    QLabel* FachLabel = nullptr;
    QLabel* TypenLabel = nullptr;
    QLabel* SemLabel = nullptr;

private:
    std::vector<TKWKursWahl*> wahlenIn(const TKWFachAuswahl& f) const;

    bool m_elfer;
    int m_sem;
    TSchwerpunktSet m_ss;
    PKennungenSet m_ps;
    KursTypenSet m_tf;
    TKWFachAuswahl m_fach1;
    std::optional<TKWFachAuswahl> m_fach2;
};

} // namespace orvik
