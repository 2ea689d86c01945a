/*
 * Checks that Currency parses decimal text into an integer count of ten-thousandths and writes it
 * back without trailing zeros.
 */
#include "domain/currency.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace orvik;

TEST(Currency, TextFormsRoundTrip)
{
    struct Case { const char* text; std::int64_t raw; const char* written; };
    // 12.5 is stored as 125000. A fifth decimal is rounded, so 1.23456 becomes 12346. INT64_MAX is
    // the upper limit, and one ten-thousandth more is rejected below.
    const Case cases[] = {
        {"12.5", 125000, "12.5"}, {"12.50", 125000, "12.5"}, {"3", 30000, "3"},
        {"-0.0001", -1, "-0.0001"}, {".5", 5000, "0.5"}, {"1.23456", 12346, "1.2346"},
        {"922337203685477.5807", INT64_MAX, "922337203685477.5807"},
    };
    for (const Case& c : cases) {
        const auto v = Currency::fromString(QString::fromLatin1(c.text));
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->raw(), c.raw) << c.text;
        EXPECT_EQ(v->toString(), QString::fromLatin1(c.written));
    }
    for (const char* bad : {"", "-", ".", "1e3", "1.2.3", "12,5", "922337203685477.5808"})
        EXPECT_FALSE(Currency::fromString(QString::fromLatin1(bad))) << bad;
}
