#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

class QFrame;
class QLabel;

namespace orvik {

class TZeqButtonCheck;

// The about box ("Info"): program picture, version, data version and file
// date of the program, and the credit links.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // of the running program; the data version through DatenVersionReader
    explicit TAboutBox(QWidget* parent = nullptr);
    // version "major.minor.release.build", the year-group setting
    // "DatenVersionMySQL", the program file whose date is shown
    TAboutBox(const QString& version, int datenVersion, const QString& programFile, QWidget* parent = nullptr);

    // reads the year-group setting "DatenVersionMySQL" (default 1); set by
    // the program once its settings store is up
    static std::function<int()> DatenVersionReader;

    void FormCreate(const QString& version, int datenVersion, const QString& programFile);
    void JvLinkLabel1LinkClick(int linkNumber);
    // the project page behind a link number; empty for others
    static QUrl LinkUrl(int linkNumber);

    QFrame* Panel;
    QLabel* Image1;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Datum;
    QLabel* Datenversion;
    QLabel* JvLinkLabel1;
    TZeqButtonCheck* OKButton;

private:
    void build();
    void centreInPanel(QLabel* label);
};

} // namespace orvik
