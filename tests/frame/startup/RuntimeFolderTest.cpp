// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/RuntimeFolder.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Offers real folders and a file, with set permissions, in different orders and checks which one
// is picked. Missing paths, an empty name, a plain file and a folder open to others are passed
// over, and with nothing left the result is empty.
TEST(RuntimeFolder, TheFirstCandidateThatIsTheUsersAloneIsTaken)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const auto path = [&root](const char* name) { return QFile::encodeName(root.filePath(name)); };
    ASSERT_EQ(mkdir(path("shared"), 0755), 0);
    // The umask can narrow mkdir's mode: 077 would turn 0755 into 0700 and make this folder
    // private.
    ASSERT_EQ(chmod(path("shared"), 0755), 0);
    ASSERT_EQ(mkdir(path("private"), 0700), 0);
    ASSERT_EQ(mkdir(path("private2"), 0700), 0);
    QFile file(root.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // With mode 0700, only not being a folder can rule the file out.
    ASSERT_EQ(chmod(path("file"), 0700), 0);

    struct Case {
        std::vector<QByteArray> candidates;
        std::optional<QByteArray> taken;
    };
    const std::vector<Case> cases{
        {{path("missing"), "", path("file"), path("shared"), path("private"), path("private2")}, path("private")},
        {{path("private2"), path("private")}, path("private2")},
        {{path("shared"), path("missing"), path("file")}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runtime_folder::FirstPrivate(c.candidates), c.taken);
}

} // namespace
