#pragma once

#include "testfiles.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvik::testing {

// A test with a temporary folder of its own; paths are relative to it.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    QString path(const QString& rel) const { return tmp.filePath(rel); }
    void write(const QString& rel, const QByteArray& data) const { ASSERT_TRUE(writeFile(path(rel), data)); }
    QByteArray read(const QString& rel) const { return readFile(path(rel), "<missing>"); }
    bool exists(const QString& rel) const { return QFileInfo::exists(path(rel)); }

    QTemporaryDir tmp;
};

} // namespace orvik::testing
