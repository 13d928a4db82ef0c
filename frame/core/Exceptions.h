// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>
#include <string>

// Base of every error the frame reports: a class name and a UTF-8 message.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message);

    std::string Message() const { return what(); }
    virtual const char* ClassName() const { return "Exception"; }
    // Code address where the exception was constructed, for the last-chance box.
    const void* Address() const { return address_; }

private:
    const void* address_;
};

// Declares an exception class that only adds its own class name.
#define FRAME_EXCEPTION(Name, Base)                                   \
    class Name : public Base {                                        \
    public:                                                           \
        using Base::Base;                                             \
        const char* ClassName() const override { return #Name; }      \
    }

// Silent: reaches the frame but shows no box.
FRAME_EXCEPTION(EAbort, Exception);
FRAME_EXCEPTION(EResNotFound, Exception);
FRAME_EXCEPTION(EStreamError, Exception);
FRAME_EXCEPTION(EReadError, EStreamError);
FRAME_EXCEPTION(EInvalidGraphic, Exception);
FRAME_EXCEPTION(EOutOfResources, Exception);
FRAME_EXCEPTION(EOSError, Exception);
