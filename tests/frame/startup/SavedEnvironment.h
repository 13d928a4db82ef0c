// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// Unsets the variables a test changes and gives the caller's back at its end.
class SavedEnvironment {
public:
    SavedEnvironment(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qunsetenv(name);
        }
    }
    ~SavedEnvironment()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;

    // Each variable unset again, as at the start.
    void Clear() const
    {
        for (const auto& entry : saved_)
            qunsetenv(entry.first);
    }

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};
