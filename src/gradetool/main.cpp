#include "gradetool/mainform.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // year-group folders beside the program as well as in the current directory,
    // so that a double-click that starts elsewhere still finds them
    orvik::TMainForm form({QDir::currentPath(), QCoreApplication::applicationDirPath()});
    form.show();
    return app.exec();
}
