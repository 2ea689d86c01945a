#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QMenu;
class QObject;

namespace orvik {

// The query submenus of "Be&richte", built from folders of query files
// whenever the menu opens: folders first, then files, each group in locale
// caption order.
class THauptmenueAbfragen {
public:
    enum class Art { Benutzer, Standard, Abitur };

    static const char* const AbiturOrdner;
    static const char* const Benutzerdefiniert;

    // One generated entry: a folder with its entries, or a query file.
    struct Knoten {
        QString caption;
        bool ordner = false;
        QString pfad; // the file opened (the user's copy for Abitur preparation)
        QList<Knoten> kinder;
    };

    // The entries of a folder. `ausgeschlossen` is a folder name skipped at
    // every depth; for Abitur preparation a copy at the corresponding place
    // below `benutzerOrdner` is taken instead of the standard file.
    static QList<Knoten> Lese(const QString& ordner, Art art, const QString& ausgeschlossen,
                              const QString& standardOrdner = {}, const QString& benutzerOrdner = {});
    // Sort order of generated entries: folders first, then by caption.
    static bool Vorher(const Knoten& a, const Knoten& b);

    // Fills the submenu with the entries; the paths are appended to `pfade`
    // and each entry's data is its index there. Generated entries are enabled
    // only when `aktiv` (there is a query editor to open them).
    static void Fuelle(QMenu* menu, const QList<Knoten>& knoten, QStringList& pfade, bool aktiv,
                       const QObject* empfaenger, const std::function<void(int)>& oeffnen);

    // Rebuilds the three submenus of the menu bar from the query folders.
    struct Menues {
        QMenu* benutzer = nullptr;
        QMenu* abitur = nullptr;
        QMenu* abiturKopie = nullptr;
        QMenu* standard = nullptr;
    };
    struct Listen {
        QStringList* userReports = nullptr;
        QStringList* abiReports = nullptr;
        QStringList* standardReports = nullptr;
    };
    static void Aufbauen(const Menues& menues, const Listen& listen, const QString& benutzerOrdner,
                         const QString& standardOrdner, bool aktiv,
                         const std::function<void(Art, int)>& oeffnen);
};

} // namespace orvik
