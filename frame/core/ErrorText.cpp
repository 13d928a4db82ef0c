// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/core/ErrorText.h"

#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <new>
#include <typeinfo>

namespace {

// The type as the source writes it ("int", "std::runtime_error").
std::string TypeName(const std::type_info* type)
{
    if (!type)
        return "?";
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? readable.get() : type->name();
}

} // namespace

QString WithClosingPeriod(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Code order of the last character: a low surrogate closes a character beyond
    // U+FFFF, which comes after "." as every surrogate does.
    return text.back() > u'.' ? text + u'.' : text;
}

namespace {

template <class E>
bool Is(std::exception_ptr error) noexcept
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const E&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

bool IsOutOfMemory(std::exception_ptr error) noexcept
{
    return Is<std::bad_alloc>(error);
}

bool IsOutOfResources(std::exception_ptr error) noexcept
{
    return Is<EOutOfResources>(error);
}

ExceptionReport DescribeException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return {e.ClassName(), e.what(), e.Address()};
    } catch (const std::bad_alloc&) {
        return {"EOutOfMemory", std::string(Messages::OutOfMemory)};
    } catch (const std::exception& e) {
        return {TypeName(&typeid(e)), e.what()};
    } catch (...) {
        const std::string type = TypeName(abi::__cxa_current_exception_type());
        return {type, Messages::Format(Messages::UnknownException, {type})};
    }
}
