#pragma once

#include <QString>
#include <QStringList>

class QObject;

namespace orvik {

class TGlobalDM;

// Orvik's start-up up to the connected global data module.
class TStartup {
public:
    // The first argument without enclosing double quotes; when it starts
    // with "/RegKey:" (any letter case) the rest replaces the per-user
    // registry key. True when the key was replaced.
    static bool ApplyRegKeyArgument(const QStringList& arguments);

    // Connects the window layer to the data layer's questions (wizard,
    // messages, administrative login).
    static void InstallWindowHooks();

    // The progress window "Bitte warten..." of the data layer: text and
    // position (0..100); ProgressClose hides it.
    static void Progress(const QString& text, int position);
    static void ProgressClose();

    // Creates the global data module (the setup wizard runs when needed);
    // null when the program has to end (the message was shown).
    static TGlobalDM* CreateGlobalDM(QObject* owner);
};

} // namespace orvik
