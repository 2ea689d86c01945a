// Regulation 2008: the rules that differ from 2007.
#include "rules/schuelervogo2008.h"

#include "rules/echeck.h"
#include "rules/versueberpschueler2008.h"

namespace orvik {

namespace {
QString t(const char* s)
{
    return QString::fromUtf8(s);
}

bool gleichesFach(const QString& a, const QString& b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

std::unique_ptr<TVersUeberpSchueler> TSchuelerVOGO2008::ErzeugeVersUeberpSchueler() const
{
    return std::make_unique<TVersUeberpSchueler2008>();
}

void TSchuelerVOGO2008::PruefeBelegungsverpflichtungen(const TAuswahlParameter& P)
{
    PruefeBelegungsverpflichtungenNach(P, 2008);
}

int TSchuelerVOGO2008::Block1Umrechnung(int roh) const
{
    // raw * 40 / 44, a half going upwards
    return (roh * 80 + 44) / 88;
}

int TSchuelerVOGO2008::GewichtetesErgebnisMitMuendlich(int klausur, int mdl)
{
    return (8 * klausur + 4 * mdl + 1) / 3;
}

void TSchuelerVOGO2008::PruefePruefungsfaecher()
{
    PruefePruefungsfaecherBisKernfaecher();
    if (IstKategorieMengeUnterPFaechern({fkKunst, fkMusik}) && IstKategorieUnterPFaechern(fkDarstellSpiel))
        throw EZulassung(t("Die Fächer Kunst oder Musik sind als Prüfungsfach gewählt. Darstellendes Spiel kann "
                           "deshalb nicht als Prüfungsfach gewählt werden."));
    PruefeKeinFachDoppelt();
}

bool TSchuelerVOGO2008::IstPKombinationZulaessig(const TPFLeistungen* erste, const TPFLeistungen* zweite,
                                                 const TPFLeistungen* dritte, TSchwerpunkt swp)
{
    if (swp == swpMusischKuenstlerisch)
        return (erste->kategorie == fkKunst || erste->kategorie == fkMusik)
            && (zweite->kategorie == fkDeutsch || zweite->kategorie == fkMathematik);
    return TSchuelerVOGO2007::IstPKombinationZulaessig(erste, zweite, dritte, swp);
}

TFremdsprache* TSchuelerVOGO2008::NeueFremdsprache()
{
    if (FDauerBildungsgang == 13 && (FSchulHerkunftSchluessel == 5 || FSchulHerkunftSchluessel == 15)) {
        int ab5 = 0;
        int ab7 = 0;
        for (const TFremdsprache* fs : Sprachen()) {
            if (fs->fach().isEmpty() || fs->bis < 10)
                continue;
            ab5 += fs->von <= 5 ? 1 : 0;
            ab7 += fs->von <= 7 ? 1 : 0;
        }
        if (ab5 >= 1 && ab7 >= 2)
            return nullptr;
    }
    return TSchuelerVOGO2007::NeueFremdsprache();
}

void TSchuelerVOGO2008::BestimmeAltsprachen()
{
    if (FDauerBildungsgang == 13) {
        TSchuelerVOGO2007::BestimmeAltsprachen();
        return;
    }
    // 12 years of schooling: the certificates are decided anew from the same terms
    const auto kette = [this](int n, const TFremdsprache* l) {
        std::array<const TCheckKurs*, 16> ks{};
        int m = 0;
        for (const TCheckKurs* k : Kurse) {
            if (gleichesFach(l->fach(), k->v->fach) && k->sem <= l->bis && m < 16)
                ks[static_cast<std::size_t>(m++)] = k;
        }
        const auto spaeter = [](const TCheckKurs* a, const TCheckKurs* b) {
            return a->sem != b->sem ? a->sem > b->sem : a->note() > b->note();
        };
        for (unsigned maske = 0; maske < (1u << m); ++maske) {
            if (__builtin_popcount(maske) != n)
                continue;
            const TCheckKurs* letzter = nullptr;
            const TCheckKurs* vorletzter = nullptr;
            for (int j = 0; j < m; ++j) {
                if (!(maske & (1u << j)))
                    continue;
                const TCheckKurs* k = ks[static_cast<std::size_t>(j)];
                if (!letzter || spaeter(k, letzter)) {
                    vorletzter = letzter;
                    letzter = k;
                } else if (!vorletzter || spaeter(k, vorletzter)) {
                    vorletzter = k;
                }
            }
            if (letzter && letzter->note() >= 5 && (vorletzter ? vorletzter->note() : 0) + letzter->note() >= 10)
                return true;
        }
        return false;
    };
    const auto pruefung = [this](unsigned maske, const TFremdsprache* l) {
        for (int i = 0; i < 5; ++i) {
            const TPFLeistungen* p = PF(i);
            if ((maske & (1u << i)) && gleichesFach(p->fach, l->fach()) && p->erg.mehrfach >= 20)
                return true;
        }
        return false;
    };
    const auto einKurs = [this](const TFremdsprache* l) {
        for (const TCheckKurs* k : Kurse) {
            if (gleichesFach(l->fach(), k->v->fach) && k->sem <= l->bis && k->note() >= 5)
                return true;
        }
        return false;
    };
    const auto sprache = [this](FachKategorien kat) -> const TFremdsprache* {
        for (const TFremdsprache* fs : Sprachen()) {
            if (!fs->fach().isEmpty() && fs->kategorie == kat)
                return fs;
        }
        return nullptr;
    };
    const auto ok = [](int note) { return note >= 1 && note <= 4; };

    const TFremdsprache* he = sprache(fkHebraeisch);
    erg.hebraicum = he && he->von <= 10 && kette(4, he);

    const TFremdsprache* gr = sprache(fkGriechisch);
    if (!gr || gr->von > 10)
        erg.graecum = false;
    else if (gr->von <= 7)
        erg.graecum = kette(2, gr);
    else
        erg.graecum = pruefung(0x08, gr);

    const TFremdsprache* la = sprache(fkLatein);
    if (!la)
        return;
    LatinumArten e = lakein;
    if (la->von <= 6) {
        if (kette(4, la) || pruefung(0x1F, la))
            e = lagross;
        else if (einKurs(la) || (la->bis >= 10 && ok(la->CheckNote112())))
            e = lanormal;
        else if (la->bis >= 9 && ok(la->CheckNote10()))
            e = laklein;
    } else if (la->von == 7) {
        if (pruefung(0x1F, la))
            e = lagross;
        else if (kette(2, la))
            e = lanormal;
        else if (la->bis >= 10 && ok(la->CheckNote111()) && ok(la->CheckNote112()))
            e = laklein;
    } else if (la->von <= 10) {
        if (pruefung(0x08, la))
            e = lanormal;
        else if (kette(4, la) || pruefung(0x10, la))
            e = laklein;
    }
    erg.latinum = e;
}

} // namespace orvik
