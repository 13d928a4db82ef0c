// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <exception>
#include <string>
#include <string_view>

// Appends "." when the text's last character comes after "." in code order.
QString WithClosingPeriod(const QString& text);

// Whether the error is the standard library's out of memory (std::bad_alloc).
bool IsOutOfMemory(std::exception_ptr error) noexcept;
// Whether it is the class library's EOutOfResources (memory refused for pixels).
bool IsOutOfResources(std::exception_ptr error) noexcept;

// What a box tells of an exception of any type: a class library exception by
// its class name and message; any other by the name of its type, with its
// message where it has one and else a message naming the type; running out of
// memory as the class library's EOutOfMemory.
struct ExceptionReport {
    std::string className;
    std::string message;
    // Code that raised it, known for the class library's own exceptions.
    const void* address = nullptr;
};
ExceptionReport DescribeException(std::exception_ptr error);
