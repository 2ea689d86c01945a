// Ini files: reading every key of every section, writing one back.
#include "fuzzfile.h"
#include "platform/settings/inifile.h"
#include "platform/settings/settingserror.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile scratch;
    const QString file = scratch.write(data, size);
    orvik::TIniFile ini(file);
    for (const QString& section : {QStringLiteral("Lokal"), QStringLiteral("Anmeldung"), QString()}) {
        for (const QString& key : ini.ReadSection(section)) {
            // One key is read as text, as a number and as a date, whatever its value looks like.
            // No exception is caught here, so one that escapes ends the run.
            ini.ReadString(section, key, QString());
            ini.ReadInteger(section, key, 0);
            ini.ReadDateTime(section, key, QDateTime());
        }
    }
    ini.WriteString(QStringLiteral("Lokal"), QStringLiteral("Neu"), QStringLiteral("Wert"));
    try {
        ini.UpdateFile();
    } catch (const orvik::ESettingsError&) {
    }
    // A second TIniFile is built on the same path, so the value does not come from the first
    // object's memory.
    if (orvik::TIniFile(file).ReadString(QStringLiteral("Lokal"), QStringLiteral("Neu"), QString()) != QLatin1String("Wert"))
        __builtin_trap(); // a written value reads back
    return 0;
}
