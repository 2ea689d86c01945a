#include "gradetool/mainform.h"
#include "platform/util/deutschezeitformate.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    orvik::DeutscheZeitformate();
    QApplication app(argc, argv);
    // the file dialogs and standard buttons in German, as in Orvik
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qt;
    if (qt.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    // year-group folders beside the program as well as in the current directory,
    // so that a double-click that starts elsewhere still finds them
    orvik::TMainForm form({QDir::currentPath(), QCoreApplication::applicationDirPath()});
    form.show();
    return app.exec();
}
