/*
 * Captures messages during widget tests: while a RecordedMessages object lives, it logs what the
 * presenter is asked to show and replies from a queue the test fills beforehand, and its
 * destructor puts the earlier presenter back. A widget's picture can also be saved beside the test
 * program.
 */
#pragma once

#include "gradetool/telvarmessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <ostream>

// Stays in the global namespace beside QString, because gtest finds PrintTo by argument-dependent
// lookup.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace orvik::testing {

// Records Telvar's message boxes and answers its questions in turn (Yes when none are left).
class RecordedMessages {
public:
    RecordedMessages()
        : m_previous(TelvarMessages::presenter())
    {
        TelvarMessages::presenter() = [this](TelvarMessages::Kind kind, const QString& text) {
            shown << text;
            kinds << kind;
            // Other kinds return true without using up an answer, so the queue holds replies to
            // questions only.
            if (kind != TelvarMessages::Question || answers.empty())
                return true;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        };
    }
    ~RecordedMessages() { TelvarMessages::presenter() = m_previous; }

    QStringList shown;
    QList<TelvarMessages::Kind> kinds;
    std::deque<bool> answers;

private:
    TelvarMessages::Presenter m_previous;
};

inline void screenshot(QWidget& w, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + name, "PNG"));
}

} // namespace orvik::testing
