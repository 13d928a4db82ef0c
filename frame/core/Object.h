// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

// Root of the class library's objects: what a handler receives as Sender.
class TObject {
public:
    virtual ~TObject() = default;
    virtual const char* ClassName() const = 0;
};

// An event bound to a handler of the window class.
using TNotifyEvent = std::function<void(TObject* Sender)>;
