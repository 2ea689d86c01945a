#pragma once

namespace orvik {

// Application notifications: sent synchronously, without parameters, to the
// components of the application (see ApplicationComponents).
constexpr int msgQueryCloseJahrgang = 2024;
constexpr int msgCloseJahrgang = 2025;
constexpr int msgOpenJahrgang = 2026;
constexpr int msgJahrgangChanged = 2027;
constexpr int msgDialogHook2028 = 2028; // hook of the dialog base only; never sent
constexpr int msgZeitpunktChanged = 2034;
constexpr int msgSchuelerDataChanged = 2035;
constexpr int msgCheckStaendeChanged = 2036;
constexpr int msgBelBeruecksichtigungChanged = 2037;
constexpr int msgSchuelerFilterChanged = 2038;
constexpr int msgCheckAlleSchueler = 2039;
constexpr int msgQueryCloseForPPEditor = 2044;
constexpr int msgCloseForPPEditor = 2045;
constexpr int msgPPEditorClosed = 2046;
constexpr int msgKWStateChanged = 2054;
constexpr int msgQueryCloseKW = 2055;
constexpr int msgCloseKW = 2056;
constexpr int msgUpdateKW = 2064;

// Commands to the main window.
constexpr int cmdOpenJahrgang = 2124;
constexpr int cmdShowSchueler = 2125;
constexpr int cmdShowKurswahl = 2126;
constexpr int cmdShowKurs = 2127;
constexpr int cmdShowLeiste = 2128;
constexpr int cmdShowWahlUebers = 2129;
constexpr int cmdAllgEinstellungen = 2130;

} // namespace orvik
