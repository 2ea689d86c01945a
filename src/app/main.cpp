#include <QCoreApplication>
#include <QTextStream>

// Orvik's program block. The start-up sequence grows with the shell.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Orvik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVIK_VERSION));
    QTextStream(stdout) << "Orvik " << QCoreApplication::applicationVersion() << "\n";
    return 0;
}
