// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "SavedEnvironment.h"
#include "frame/startup/AuthorityFile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks which X authority files are refused at start-up, and with what message. The fixture gives
// each test a temporary folder for the files and names the environment variables that choose among
// them. The test first builds one file of each kind, then for each case clears those variables,
// sets the ones the case gives and runs the check, so no case sees the settings of the one before.
class AuthorityFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QByteArray Path(const char* name) const { return QFile::encodeName(folder_.filePath(name)); }

    const SavedEnvironment saved_{"XAUTHORITY", "HOME", "QT_QPA_PLATFORM"};
    QTemporaryDir folder_;
};

TEST_F(AuthorityFileTest, OnlyAFileTheXLibraryCouldReadToItsEndPasses)
{
    QFile small(folder_.filePath("small"));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write(QByteArray(300, 'a'));
    small.close();
    // Sparse: the size counts, not the blocks.
    QFile large(folder_.filePath("large"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // One byte over the limit, so the smallest size that must be refused.
    ASSERT_TRUE(large.resize(qint64(LargestAuthorityFileKB) * 1024 + 1));
    large.close();
    ASSERT_EQ(mkfifo(Path("fifo").constData(), 0600), 0);
    // This folder serves twice: as a folder named where a file is expected, and as a home folder
    // whose .Xauthority is a FIFO. It has to exist before that FIFO can be made inside it.
    ASSERT_EQ(mkdir(Path("home").constData(), 0700), 0);
    ASSERT_EQ(mkfifo(Path("home/.Xauthority").constData(), 0600), 0);

    struct Case {
        const char* name;
        // std::nullopt leaves the variable unset, which is not the same as the empty name that one
        // case sets.
        std::optional<QByteArray> xauthority;
        std::optional<QByteArray> home;
        const char* platform;
        std::string refusedPath; // empty: passes
    };
    const std::string kb = std::to_string(LargestAuthorityFileKB);
    // A missing file passes, as the check turns away just what exists and could block or never
    // end. The named file is small and good in the case where the home folder holds a FIFO, so it
    // passes only if the home folder is not looked at.
    const Case cases[] = {
        {"a small file", Path("small"), std::nullopt, nullptr, ""},
        {"no such file", Path("missing"), std::nullopt, nullptr, ""},
        {"an empty name", "", std::nullopt, nullptr, ""},
        {"endless", "/dev/zero", std::nullopt, nullptr, "/dev/zero"},
        {"a FIFO", Path("fifo"), std::nullopt, nullptr, Path("fifo").toStdString()},
        {"a folder", Path("home"), std::nullopt, nullptr, Path("home").toStdString()},
        {"too large", Path("large"), std::nullopt, nullptr, Path("large").toStdString()},
        {"the home folder's FIFO", std::nullopt, Path("home"), nullptr, Path("home/.Xauthority").toStdString()},
        {"the named one wins over the home folder's", Path("small"), Path("home"), nullptr, ""},
        {"X11 asked for by name", "/dev/zero", std::nullopt, "xcb", "/dev/zero"},
        {"another platform reads none", "/dev/zero", std::nullopt, "wayland", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saved_.Clear();
        if (c.xauthority)
            qputenv("XAUTHORITY", *c.xauthority);
        if (c.home)
            qputenv("HOME", *c.home);
        if (c.platform)
            qputenv("QT_QPA_PLATFORM", c.platform);
        const Verdict verdict = CheckAuthorityFile();
        // Fatal, because the message below can be compared only when both sides agree that there
        // is a refusal.
        ASSERT_EQ(verdict.has_value(), !c.refusedPath.empty());
        if (verdict) {
            // The line ends in XAUTHORITY even where the path came from HOME, since that is the
            // variable with which a user can name another file.
            EXPECT_EQ(verdict->line, "the X authority file " + c.refusedPath + " is not a regular file of at most " +
                                         kb + " kB (XAUTHORITY)");
        }
    }
}

} // namespace
