#pragma once

#include <QString>
#include <new>
#include <stdexcept>

namespace orvik {

// Base of the program's errors: a German message for the user.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toUtf8().toStdString()), m_message(message)
    {
    }
    ~Exception() override = default;

    QString message() const { return m_message; }

    // What a user reads for any error: ours as it stands, the library's
    // std::bad_alloc in German, any other one's own text.
    static QString textOf(const std::exception& e)
    {
        if (auto* ours = dynamic_cast<const Exception*>(&e))
            return ours->message();
        if (dynamic_cast<const std::bad_alloc*>(&e))
            return QStringLiteral("Für diese Aktion reicht der Arbeitsspeicher nicht aus. Die Aktion wurde "
                                  "abgebrochen; schließen Sie andere Programme oder wählen Sie weniger Daten aus "
                                  "und versuchen Sie es erneut. (std::bad_alloc)");
        return QString::fromUtf8(e.what());
    }

private:
    QString m_message;
};

} // namespace orvik
