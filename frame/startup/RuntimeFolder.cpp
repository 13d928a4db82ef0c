// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime_folder {

// Picks a private folder for XDG_RUNTIME_DIR: FolderToUse lists the candidates by preference and
// FirstPrivate returns the first that passes, or nothing.
std::optional<QByteArray> FirstPrivate(const std::vector<QByteArray>& candidates)
{
    for (const QByteArray& folder : candidates) {
        struct stat status {};
        // The mask 07777 takes in the setuid, setgid and sticky bits, so 0700 passes but 01700 and
        // 0750 do not.
        if (!folder.isEmpty() && stat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
            status.st_uid == geteuid() && (status.st_mode & 07777) == S_IRWXU)
            return folder;
    }
    return std::nullopt;
}

std::optional<QByteArray> FolderToUse()
{
    // A variable set to an empty value also ends here.
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return std::nullopt;
    const uid_t user = geteuid();
    const passwd* entry = getpwuid(user);
    const QByteArray name = entry ? QByteArray(entry->pw_name) : QByteArray();
    // The toolkit's own fallback, made by an earlier start.
    const QByteArray fallback = QFile::encodeName(QDir::tempPath()) + "/runtime-" + name;
    // An unset HOME gives an empty entry, which FirstPrivate skips.
    return FirstPrivate({"/run/user/" + QByteArray::number(user), qgetenv("HOME"), fallback});
}

} // namespace runtime_folder
