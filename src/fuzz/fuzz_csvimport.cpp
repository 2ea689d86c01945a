// The CSV import's reader: encoding, separator, lines and fields.
#include "exchange/csvimport/csvleser.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The same bytes are decoded with the flag off and on, so both settings see the whole input.
    for (const bool utf8 : {false, true}) {
        orvik::TCSVKodierung kodierung = orvik::TCSVKodierung::Ansi;
        const QString text = orvik::TCSVLeser::Dekodiere(bytes, utf8, kodierung);
        const QStringList zeilen = orvik::TCSVLeser::Zeilen(text);
        // Without lines, value(0) gives an empty text, so the separator search has to cope with
        // that too. The access to trenner[0] below relies on the size test.
        const QString trenner = orvik::TCSVLeser::TrennzeichenAusZeile(zeilen.value(0));
        if (trenner.size() != 1)
            __builtin_trap(); // one character always
        for (const QString& zeile : zeilen) {
            for (const QString& feld : orvik::TCSVLeser::Felder(zeile, trenner[0]))
                (void)orvik::TCSVLeser::FeldText(feld, trenner[0]);
        }
        (void)orvik::TCSVLeser::Kodiere(text, kodierung);
    }
    return 0;
}
