// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

// What assistive technology reads from a widget: its role, name and value.
struct Announced {
    QAccessible::Role role;
    QString name;
    QString value;
};

inline Announced AnnouncedFor(QWidget& widget)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&widget);
    if (!a)
        return {QAccessible::NoRole, {}, {}};
    return {a->role(), a->text(QAccessible::Name), a->text(QAccessible::Value)};
}
