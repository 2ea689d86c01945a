#include "rules/block1auffuellung.h"

#include "rules/checkschueler.h"
#include "rules/echeck.h"
#include "rules/regelhilfen.h"

#include <algorithm>
#include <array>
#include <functional>

namespace orvik {

using regeln::t;

namespace {
constexpr AbiBloeckeSet Block1 = {abBlock1};
} // namespace

void TBlock1Auffuellung::PruefeAnzahl(const TCheckSchueler& s, int ziel)
{
    if (s.FAnzBlock1 > ziel)
        throw EZulassung(t("Es mussten zur Erfüllung der Einbringungsverpflichtungen bereits mehr als %1 Kurse in "
                           "Block I eingebracht werden")
                             .arg(ziel));
}

void TBlock1Auffuellung::Fuelle(TCheckSchueler& s) const
{
    PruefeAnzahl(s, Ziel);
    constexpr int Max = 128;
    std::array<TCheckKurs*, Max> f{};
    std::array<TCheckKurs*, Max> o{};
    int anzF = 0;
    int anzO = 0;
    for (TCheckKurs* k : s.Kurse) {
        if (!k->eingebracht().isEmpty() || k->note() <= 0 || !s.KannEingebrachtWerden(k, Block1))
            continue;
        if (Variabel.contains(k->v->kategorie)) {
            if (anzF < Max)
                f[static_cast<std::size_t>(anzF++)] = k;
        } else if (anzO < Max) {
            o[static_cast<std::size_t>(anzO++)] = k;
        }
    }
    std::stable_sort(o.begin(), o.begin() + anzO, [](const TCheckKurs* a, const TCheckKurs* b) { return a->note() > b->note(); });

    // index of the language subjects in the grouping
    std::array<int, 16> fsFaecher{};
    int anzFS = 0;
    if (SprachFaecher) {
        for (int i = 0; i < SprachFaecher->Count() && anzFS < 16; ++i) {
            if (KatFremdsprachen.contains(SprachFaecher->GetKategorie(i)))
                fsFaecher[static_cast<std::size_t>(anzFS++)] = i;
        }
    }
    int summe = 0;
    for (const TCheckKurs* k : s.Kurse) {
        if (k->eingebracht().contains(abBlock1))
            summe += k->note();
    }

    std::array<TCheckKurs*, 64> gewaehlt{};
    int anzGewaehlt = 0;
    std::array<TCheckKurs*, 64> beste{};
    int anzBeste = -1;
    int besteSumme = -1;
    bool fsErfuellt = false;

    const auto bewerte = [&]() {
        if (SprachFaecher) {
            bool fs = false;
            for (int j = 0; j < anzFS && !fs; ++j) {
                const QString& fach = SprachFaecher->Key(fsFaecher[static_cast<std::size_t>(j)]);
                fs = s.FKurseInFachZaehler.getAnz(fach) >= 4
                    && (!MaxKompSprache || s.FKompKurseInFachZaehler.getAnz(fach) <= *MaxKompSprache);
            }
            if (!fs)
                return;
        }
        fsErfuellt = true;
        if (s.FAnzSport > MaxSport)
            return;
        if (s.FAnzSport >= 2 && (s.FSportArtenZaehler.getAnzSportArten() < 2 || s.FAnzIndivSP < 1))
            return;
        if (Seminar2005 && (s.FSeminarfach > 4 || (s.FSeminarfach >= 1 && !s.FFacharbeitEingebracht)))
            return;
        if (Seminar2016 && s.FSeminarfach != 0 && !s.FFacharbeitEingebracht)
            return;
        if (MitSprache11 && s.FAnzKurseSprache11Ges > 0
            && (s.FAnzKurseSprache11Sem3 < 1 || s.FAnzKurseSprache11Sem4 < 1))
            return;
        const int anzVorher = anzGewaehlt;
        int n = summe;
        for (int j = 0; j < anzO && s.FAnzBlock1 < Ziel; ++j) {
            TCheckKurs* k = o[static_cast<std::size_t>(j)];
            if (!k->eingebracht().isEmpty() || !s.KannEingebrachtWerden(k, Block1))
                continue;
            k->setEingebracht(Block1);
            gewaehlt[static_cast<std::size_t>(anzGewaehlt++)] = k;
            n += k->note();
        }
        if (s.FAnzBlock1 == Ziel && n > besteSumme) {
            besteSumme = n;
            anzBeste = anzGewaehlt;
            std::copy(gewaehlt.begin(), gewaehlt.begin() + anzGewaehlt, beste.begin());
        }
        while (anzGewaehlt > anzVorher)
            gewaehlt[static_cast<std::size_t>(--anzGewaehlt)]->setEingebracht({});
    };

    // For pruning: the marks of f[i..] in descending order. No subset of
    // the rest can beat the best set when even the best marks cannot.
    constexpr int MaxSchranke = 40;
    std::array<std::array<int, MaxSchranke>, MaxSchranke + 1> restNoten{};
    const bool mitSchranke = anzF <= MaxSchranke;
    if (mitSchranke) {
        for (int i = 0; i < anzF; ++i) {
            auto& z = restNoten[static_cast<std::size_t>(i)];
            for (int j = i; j < anzF; ++j)
                z[static_cast<std::size_t>(j - i)] = f[static_cast<std::size_t>(j)]->note();
            std::sort(z.begin(), z.begin() + (anzF - i), std::greater<int>());
        }
    }
    const auto schranke = [&](int i) {
        const int fehlend = Ziel - s.FAnzBlock1;
        const auto& z = restNoten[static_cast<std::size_t>(i)];
        int a = 0;
        int b = 0;
        int n = summe;
        for (int m = 0; m < fehlend; ++m) {
            const int ma = a < anzF - i ? z[static_cast<std::size_t>(a)] : -1;
            const int mb = b < anzO ? o[static_cast<std::size_t>(b)]->note() : -1;
            if (ma < 0 && mb < 0)
                break;
            if (ma >= mb) {
                n += ma;
                ++a;
            } else {
                n += mb;
                ++b;
            }
        }
        return n;
    };

    // every subset of the variable courses, in or out in list order
    const auto teilmengen = [&](const auto& self, int i) -> void {
        if (i >= anzF) {
            bewerte();
            return;
        }
        if (mitSchranke && anzBeste >= 0 && schranke(i) <= besteSumme)
            return;
        TCheckKurs* k = f[static_cast<std::size_t>(i)];
        if (s.FAnzBlock1 < Ziel && s.KannEingebrachtWerden(k, Block1)) {
            k->setEingebracht(Block1);
            gewaehlt[static_cast<std::size_t>(anzGewaehlt++)] = k;
            summe += k->note();
            self(self, i + 1);
            summe -= k->note();
            --anzGewaehlt;
            k->setEingebracht({});
        }
        self(self, i + 1);
    };
    teilmengen(teilmengen, 0);

    if (anzBeste < 0) {
        if (fsErfuellt)
            throw EZulassung(t("Es konnten nicht genügend weitere Kurse gefunden werden, um eine Anzahl von %1 "
                               "Kursen in Block I zu erreichen")
                                 .arg(Ziel));
        throw EZulassung(t("Es konnten keine vier Kurse einer Fremdsprache eingebracht werden"));
    }
    for (int j = 0; j < anzBeste; ++j)
        beste[static_cast<std::size_t>(j)]->setEingebracht(Block1);
}

} // namespace orvik
