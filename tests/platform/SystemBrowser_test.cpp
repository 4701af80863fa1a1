#include "platform/qt/SystemBrowser.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts a folder of our own first on PATH for the length of a test, and gives it back after.
class SystemBrowserTest : public testing::Test {
protected:
    SystemBrowserTest() : savedPath(qgetenv("PATH")) {}
    ~SystemBrowserTest() override { qputenv("PATH", savedPath); }

    // Installs a stand-in xdg-open that writes its argument count and its arguments one per
    // line, then marks itself done. Only shell built-ins run, so it needs nothing else on PATH.
    void installStandIn() {
        const QString script = QStringLiteral("#!/bin/sh\n"
                                              "printf '%s\\n' \"$#\" \"$@\" > '%1'\n"
                                              ": > '%2'\n")
                                   .arg(logFile(), doneFile());
        QFile file(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin.path()) + ":" + savedPath);
    }

    // What the stand-in was handed for one address, as raw bytes.
    std::string launch(const std::string& address) {
        QFile::remove(logFile());
        QFile::remove(doneFile());
        browser.open(address);
        if (!QTest::qWaitFor([&] { return QFile::exists(doneFile()); }, 10000)) {
            return "(xdg-open was not started)";
        }
        QFile log(logFile());
        return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : "(no log)";
    }

    QString logFile() const { return work.filePath(QStringLiteral("arguments.log")); }
    QString doneFile() const { return work.filePath(QStringLiteral("done")); }

    QByteArray savedPath;
    QTemporaryDir bin;
    QTemporaryDir work;
    platform::SystemBrowser browser;
};

TEST_F(SystemBrowserTest, AddressReachesXdgOpenAsOneArgumentByteForByte) {
    installStandIn();
    const std::string trap = work.filePath(QStringLiteral("ran")).toStdString();
    for (const std::string& address : std::vector<std::string>{
             "https://www.ravoz.example/ravoz-free-heart-attack-risk-calculator/"
             "ssd.php?page=home-page",
             "https://h.example/ssd.php?page=diroder-refer-a-friend&taf1=Ann Lee&taf2=a@b.example",
             "https://h.example/?x=$(touch " + trap + ")",
             "https://h.example/?x=`touch " + trap + "`",
             "https://h.example/?x=1; touch " + trap + " ;",
             "https://h.example/?x='quoted' \"double\" | touch " + trap + " > " + trap,
             "https://h.example/?name=Zo\xc3\xab  two  blanks\\",
             // As long as a referral address gets.
             "https://h.example/?taf1=" + std::string(2048 - 24, 'x'),
         }) {
        EXPECT_EQ(launch(address), "1\n" + address + "\n") << address;
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(trap)));
}

TEST_F(SystemBrowserTest, OnlyWebAddressesAreHandedOn) {
    installStandIn();
    for (const std::string address : {"--help", "/etc/passwd", "file:///etc/passwd", ""}) {
        browser.open(address);
    }
    // Nothing may start: a fixed wait, far longer than the stand-in takes to run.
    QTest::qWait(500);
    EXPECT_FALSE(QFile::exists(doneFile()));
    EXPECT_EQ(launch("HTTP://h.example/"), "1\nHTTP://h.example/\n");
}

TEST_F(SystemBrowserTest, WithoutXdgOpenNothingHappens) {
    qputenv("PATH", QFile::encodeName(bin.path()));
    QElapsedTimer clock;
    clock.start();
    EXPECT_NO_THROW(browser.open("https://h.example/ssd.php?page=donate"));
    EXPECT_LT(clock.elapsed(), 2000);
    QApplication::processEvents();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

} // namespace
