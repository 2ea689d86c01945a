#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

namespace orvik {

class TGlobalDM;

// Shown after start-up until the main window exists: the connection works,
// and which year groups the server holds.
class TConnectedWindow : public QWidget {
    Q_OBJECT
public:
    explicit TConnectedWindow(TGlobalDM& dm, QWidget* parent = nullptr);

    QLabel* lblVerbindung;
    QListWidget* lstJahrgaenge;
};

} // namespace orvik
