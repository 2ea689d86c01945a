#pragma once

// The runs over a SIBANK pupil table: pupils into the year group with their
// languages, languages for pupils already there, and the reconciliation of
// personal data by SIBANK ident. Each run is one unit of work with a
// savepoint per record: a failing record is undone alone and listed.

#include "exchange/sibank/sibankuebersetzung.h"

#include <QString>

#include <functional>
#include <optional>

namespace orvik {

class TDM;
class TFehlerSammler;
class TFortschritt;
class TSibankTabelle;
struct TSibankSatz;

// Which records a run takes.
struct TSibankAuswahl
{
    bool nurMarkierter = false;
    QString markierterIdent; // IDENT of the marked pupil
    QString klassenText = QStringLiteral("10");
    // The marked pupil by IDENT, or the class text as a case-sensitive
    // substring of KLASSE (an empty text takes every record).
    bool Passt(const TSibankSatz& s) const;
    bool KlassePasst(const TSibankSatz& s) const;
};

enum TSibankImportModus { simAnfuegen, simErsetzen, simNummerErsetzen };

class TSibankSchuelerImport
{
public:
    TSibankSchuelerImport(TDM& dm, const TSibankUebersetzung& uebers, const TSibankSprachTabelle& sprachen,
                          TFehlerSammler& fehler, TFortschritt* fortschritt = nullptr);

    // A question with Yes, No and Cancel, No the default: true for Yes.
    std::function<bool(const QString&)> Frage;
    // Called once the error list has started: the caller then remembers the file.
    std::function<void()> Begonnen;

    // The questions about untranslated nations and religions; false when
    // one was not answered Yes.
    bool PruefeUebersetzungen();
    // Null when the delete question was not answered Yes, otherwise the
    // number of pupils imported. A failed deletion undoes the whole run
    // and raises.
    std::optional<int> Lauf(const TSibankTabelle& tabelle, const TSibankAuswahl& auswahl, TSibankImportModus modus,
                            const TSibankSprachJahre& jahre);

    static QString UebersetzungsFrage(const QString& was);

private:
    bool importiere(const TSibankSatz& s, const TSibankAuswahl& auswahl, const TSibankSprachJahre& jahre);
    void spalten(const TSibankSatz& s);

    TDM& m_dm;
    const TSibankUebersetzung& m_uebers;
    const TSibankSprachTabelle& m_sprachen;
    TFehlerSammler& m_fehler;
    TFortschritt* m_fortschritt;
};

// Languages for pupils already in the year group, found by exact first
// name, surname and birth date inside the active pupil filter.
class TSibankSprachenImport
{
public:
    TSibankSprachenImport(TDM& dm, TFehlerSammler& fehler, TFortschritt* fortschritt = nullptr);
    // The number of pupils whose languages were written.
    int Lauf(const TSibankTabelle& tabelle, const QString& klassenText, const TSibankSprachKuerzel& kuerzel, int bis);

private:
    TDM& m_dm;
    TFehlerSammler& m_fehler;
    TFortschritt* m_fortschritt;
};

// Personal data of earlier imported pupils brought up to date from the
// record with their SibankIdent; Religion, Nation, the ident, the class
// and the languages stay.
class TSibankAbgleich
{
public:
    TSibankAbgleich(TDM& dm, TFehlerSammler& fehler, TFortschritt* fortschritt = nullptr);
    // The number of pupils updated.
    int Lauf(const TSibankTabelle& tabelle);

private:
    TDM& m_dm;
    TFehlerSammler& m_fehler;
    TFortschritt* m_fortschritt;
};

} // namespace orvik
