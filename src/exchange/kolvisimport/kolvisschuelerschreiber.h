#pragma once

// Writes the chosen pupils of an exchange file into the open year group
// through the year-group module's datasets and record rules: optionally
// deletes every pupil first, then one new pupil row per item with its
// languages. The run is one unit of work with a savepoint per pupil.

#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace orvik {

class TDM;
class TElXSchuelerTreeItem;
class TFehlerSammler;
class TFortschritt;
class TKolViSUebersetzung;
class TKolViSFremdsprache;

enum TKolvisImportModus { kimAnfuegen, kimErsetzen, kimNummerErsetzen };

struct TKolViSImportOptionen
{
    TKolvisImportModus modus = kimAnfuegen;
    // start years of the four language lists; -1 is "auto"
    int ersteFS = 3, zweiteFS = 6, dritteFS = 8, sonstFS = -1;
    int bildungsgang = 13;
    bool mobilTelefon = true;
    QVariant herkunft;   // Schluessel, null for none
};

class TKolViSSchuelerSchreiber
{
public:
    // The year for final grades.
    static constexpr int JahrgangVorEPhase = 10;

    TKolViSSchuelerSchreiber(TDM& dm, const TKolViSUebersetzung& uebers, const TKolViSImportOptionen& optionen,
                             TFehlerSammler& fehler, TFortschritt* fortschritt = nullptr);

    // A question with Yes, No and Cancel, No the default: true for Yes.
    std::function<bool(const QString&)> Frage;
    // Resets the year group's pupil-number counter.
    std::function<void()> ResetSchuelerNr;

    // The questions about untranslated entries; false when one ended the run.
    bool PruefeUebersetzungen();
    // The run over the items; null when the delete question was not answered
    // Yes, otherwise the number of pupils written. A failed deletion undoes
    // the whole run and raises.
    std::optional<int> Lauf(const std::vector<const TElXSchuelerTreeItem*>& items);

    static const QString& LoeschFrage();
    static QString UebersetzungsFrage(const QString& was);

    // Deletes every pupil of the year group through the pupil table with
    // AutomaticDelete set; a failure raises "Löschen von Schüler <nr>: ...".
    static void AlleSchuelerLoeschen(TDM& dm, TFortschritt* fortschritt);
    // Sets the year group's pupil-number counter back to its start.
    static void SchuelerNrZuruecksetzen(TDM& dm);
    // Reads the pupil datasets again after a rolled-back unit of work.
    static void DatenNeuLesen(TDM& dm);
    // The message of a caught exception.
    static QString FehlerText(const std::exception& e);

private:
    bool SchreibeSchueler(const TElXSchuelerTreeItem& item);
    void schuelerSpalten(const TElXSchuelerTreeItem& item);
    void SchreibeSprachen(const TElXSchuelerTreeItem& item);
    int startJahr(const TKolViSFremdsprache& f) const;

    TDM& m_dm;
    const TKolViSUebersetzung& m_uebers;
    TKolViSImportOptionen m_opt;
    TFehlerSammler& m_fehler;
    TFortschritt* m_fortschritt;
};

} // namespace orvik
