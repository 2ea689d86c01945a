#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvik {

class NotificationReceiver;
class TGlobalDM;

// The work behind the year-group administration windows: create, copy,
// anonymise and delete year groups on the server. Problems are collected as
// error rows (entered number or table, text); the window shows them.
class TJahrgangVerwaltung {
public:
    struct Hooks {
        // Yes/No questions; the delete confirmation has No as default. No hook: No.
        std::function<bool(const QString&)> question;
        // Sets the time point of the open year group (through the check driver).
        std::function<void(int zeitpunkt)> changeAktZP;
    };
    enum class Ergebnis { Ok, Existiert, Fehler, Abgelehnt };

    static const char* const ExistiertMessage;
    static const char* const FehlerWiederOeffnenMessage;

    TJahrgangVerwaltung(TGlobalDM& global, Hooks hooks = {});

    // A new year group n based on the current one (or on n - 1, or empty).
    // `ausser` is the window left out of the notifications.
    Ergebnis NeuerJahrgang(int n, bool kurskarteiBeibehalten, NotificationReceiver* ausser = nullptr);
    // The current year group copied to n (> 3000) and anonymised.
    Ergebnis Anonymisieren(int n, NotificationReceiver* ausser = nullptr);
    // Drops year group n after the questions; true when dropped.
    bool JahrgangLoeschen(int n, NotificationReceiver* ausser = nullptr);
    // ("Eintrittsjahr 2019", 2019) for every year-group database on the server.
    QList<QPair<QString, int>> LoeschListe();

    const QList<QStringList>& Fehler() const { return m_fehler; }
    static QStringList Vornamen();
    static QStringList Nachnamen();
    // The abbreviations for teachers (surname, first name) in surname order.
    static QStringList Kuerzel(const QList<QPair<QString, QString>>& lehrer);

private:
    void bereinigeKopie(int n, bool kurskarteiBeibehalten);
    void anonymisiere();

    TGlobalDM& m_global;
    Hooks m_hooks;
    QList<QStringList> m_fehler;
};

} // namespace orvik
