/*
 * Tests the INI-backed settings store against files in a fresh temporary folder for each test.
 * Each store is built on a folder path and keeps one <application>.ini file there per application
 * name, with sections written as plain [section] headers. The tests check byte-exact round trips
 * of every Latin-1 code and of keys QSettings would treat as group paths, value replacement,
 * case-sensitive keys and empty reads for missing entries. They also expect SettingsError for
 * folders that cannot be written, for damaged or non-text contents and for names that are empty or
 * leave the folder.
 */
#include "platform/qt/QtSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::QtSettingsStore;
using platform::SettingsError;

namespace {

// One-byte string for a code 0 to 255; code(255) is the single byte 0xFF.
std::string code(int value) {
    return std::string(1, static_cast<char>(static_cast<unsigned char>(value)));
}

class SettingsStoreTest : public testing::Test {
protected:
    // Path of name inside the test's temporary folder; name may contain slashes, as in
    // copy/App.ini.
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    // ASSERT_TRUE only returns from this helper on failure, so the calling test keeps running.
    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QFile::WriteOnly));
        file.write(bytes);
    }
    // Empty when the file cannot be opened, so a missing file compares equal to empty contents.
    QByteArray fileBytes(const QString& name) const {
        QFile file(path(name));
        return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Created for each test and removed with its contents when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(SettingsStoreTest, EveryLatin1CodeComesBackInKeysAndValues) {
    std::string all;
    for (int c = 0; c <= 255; ++c) {
        all += code(c);
    }
    // Values that INI quoting, escaping or QVariant typing would touch.
    const std::vector<std::string> values = {all,
                                             " leading and trailing ",
                                             "@Variant(QString)",
                                             "@@",
                                             "a,b",
                                             "x;y=z",
                                             "\"q\"",
                                             "\\",
                                             "\\x41",
                                             "true",
                                             "1",
                                             "\r\n"};
    // Keys that QSettings alone would fold together as paths of nested groups.
    const std::vector<std::string> pathLikeKeys = {"xy",   "/xy",  "xy/",   "a/b",
                                                   "a//b", "a\\b", "a\\\\b"};
    {
        // The writing store lives only in this block, so it is gone before its file is copied.
        QtSettingsStore store(folder.path());
        for (int c = 0; c <= 255; ++c) {
            // Key c maps to c, 'k', 255-c, so code 0 gets the three bytes 0x00, 'k', 0xFF and no
            // two keys share a value.
            store.write("App", "Settings", code(c), code(c) + "k" + code(255 - c));
        }
        store.write("App", "Settings", all, all);
        for (const std::string& key : pathLikeKeys) {
            store.write("App", "Settings", key, "value of " + key);
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            store.write("App", "Settings", "value" + std::to_string(i), values[i]);
        }
    }
    // Read a copy under another name: QSettings would serve the original from its own cache
    // instead of parsing the file again.
    ASSERT_TRUE(QDir(folder.path()).mkdir("copy"));
    ASSERT_TRUE(QFile::copy(path("App.ini"), path("copy/App.ini")));
    QtSettingsStore store(path("copy"));
    for (int c = 0; c <= 255; ++c) {
        EXPECT_EQ(store.read("App", "Settings", code(c)), code(c) + "k" + code(255 - c))
            << "key code " << c;
    }
    EXPECT_EQ(store.read("App", "Settings", all), all);
    for (const std::string& key : pathLikeKeys) {
        EXPECT_EQ(store.read("App", "Settings", key), "value of " + key);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(store.read("App", "Settings", "value" + std::to_string(i)), values[i]) << i;
    }
}

TEST_F(SettingsStoreTest, KeepsOneFilePerApplicationWithPlainSectionsAndReplacesValues) {
    // The folder does not exist yet: reading from it gives an empty string, and writing creates
    // the folders and App.ini.
    QtSettingsStore store(path("not/yet/there"));
    EXPECT_EQ(store.read("App", "Settings", "missing"), "");

    store.write("App", "Settings", "key", "first");
    store.write("App", "Settings", "key", "second");
    store.write("App", "Other", "key", "other section");
    store.write("Another", "Settings", "key", "other application");

    EXPECT_EQ(store.read("App", "Settings", "key"), "second");
    EXPECT_EQ(store.read("App", "Other", "key"), "other section");
    EXPECT_EQ(store.read("Another", "Settings", "key"), "other application");
    // Keys are case-sensitive, so Key finds nothing beside key.
    EXPECT_EQ(store.read("App", "Settings", "Key"), "");
    EXPECT_TRUE(fileBytes("not/yet/there/App.ini").contains("[Settings]\nkey=second\n"));
}

TEST_F(SettingsStoreTest, StoreThatCannotBeWrittenReportsIt) {
    writeFile("file", "a plain file, not a folder");
    // A folder under a plain file can never be created.
    QtSettingsStore underFile(path("file/config"));
    EXPECT_EQ(underFile.read("App", "Settings", "key"), "");
    EXPECT_THROW(underFile.write("App", "Settings", "key", "value"), SettingsError);
    // What could not be saved is not read back as if it had been.
    EXPECT_THROW(underFile.read("App", "Settings", "key"), SettingsError);

    ASSERT_TRUE(QDir(folder.path()).mkdir("App.ini")); // a folder where the file should be
    QtSettingsStore store(folder.path());
    // A folder named App.ini makes reading fail as well as writing.
    EXPECT_THROW(store.read("App", "Settings", "key"), SettingsError);
    EXPECT_THROW(store.write("App", "Settings", "key", "value"), SettingsError);
}

TEST_F(SettingsStoreTest, DamagedContentsAreReportedAndLeftAlone) {
    QtSettingsStore store(folder.path());
    // An unclosed section header, a control byte and an unmatched quote.
    const QByteArray unparsable = "[Settings\n\x01 garbage \"\nkey=kept\n";
    writeFile("Damaged.ini", unparsable);
    EXPECT_THROW(store.read("Damaged", "Settings", "key"), SettingsError);
    EXPECT_THROW(store.write("Damaged", "Settings", "key", "new"), SettingsError);
    // Neither the failed read nor the failed write changes a byte of the damaged file.
    EXPECT_EQ(fileBytes("Damaged.ini"), unparsable);

    // Readable files whose value is no Latin-1 text.
    writeFile("List.ini", "[Settings]\nkey=a, b\n");
    // a, b reads back as a list, which is no single text value.
    EXPECT_THROW(store.read("List", "Settings", "key"), SettingsError);
    // The UTF-8 bytes of a character beyond Latin-1.
    writeFile("Wide.ini", "[Settings]\nkey=\xe2\x82\xac\n");
    EXPECT_THROW(store.read("Wide", "Settings", "key"), SettingsError);
}

TEST_F(SettingsStoreTest, NamesThatWouldLeaveTheFolderOrAreEmptyAreRefused) {
    QtSettingsStore store(path("inner"));
    for (const char* application : {"", ".", "..", "../App", "a/b"}) {
        EXPECT_THROW(store.write(application, "Settings", "key", "value"), SettingsError)
            << application;
    }
    // An empty key is refused too.
    EXPECT_THROW(store.write("App", "Settings", "", "value"), SettingsError);
    EXPECT_FALSE(QFile::exists(path("App.ini")));
}

} // namespace
