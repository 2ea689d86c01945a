#pragma once

#include "platform/crypto/cryptokeys.h"
#include "platform/settings/options.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/settings/specialfolders.h"
#include "platform/settings/zeqini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// Every folder of the installation below one temporary folder, the per-user
// registry in it too, and all program-wide state reset.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        using orvik::TSpecialFolders;
        TSpecialFolders::Reset();
        TSpecialFolders::SetPath(TSpecialFolders::sfCommonAppData, path("common"));
        TSpecialFolders::SetPath(TSpecialFolders::sfAppData, path("user"));
        TSpecialFolders::SetPath(TSpecialFolders::sfPersonal, path("docs"));
        TSpecialFolders::SetPath(TSpecialFolders::sfDesktop, path("desktop"));
        TSpecialFolders::SetPath(TSpecialFolders::sfDownloads, path("downloads"));
        TSpecialFolders::SetSystemConfigFolders({path("etc") + u'/'});
        TSpecialFolders::SetProgramFile(path("opt/zeq/sevrano/orvik"));
        TSpecialFolders::SetArguments({});
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path("registry"));
        resetState();
    }
    void TearDown() override
    {
        resetState();
        orvik::TSpecialFolders::Reset();
    }
    static void resetState()
    {
        orvik::FreeSevranoInfoData();
        orvik::FreeOptions();
        orvik::resetCryptoKeys();
        orvik::SetProgramInstallArt(0);
        orvik::TZeqIni::ResetSearchFolders();
        orvik::TZeqIni::SetFileChooser({});
    }
    QString path(const QString& rel) const { return tmp.filePath(rel); }
    void write(const QString& rel, const QByteArray& data) const
    {
        QDir().mkpath(QFileInfo(path(rel)).path());
        QFile f(path(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QByteArray read(const QString& rel) const
    {
        QFile f(path(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    bool exists(const QString& rel) const { return QFileInfo::exists(path(rel)); }

    QTemporaryDir tmp;
};
