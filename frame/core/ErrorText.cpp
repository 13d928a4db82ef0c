#include "frame/core/ErrorText.h"

#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"

#include <QList>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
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
    const QList<uint> codes = text.right(2).toUcs4();
    return codes.back() > u'.' ? text + u'.' : text;
}

ExceptionReport DescribeException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return {e.ClassName(), e.what(), e.Address()};
    } catch (const std::exception& e) {
        return {TypeName(&typeid(e)), e.what()};
    } catch (...) {
        const std::string type = TypeName(abi::__cxa_current_exception_type());
        return {type, Messages::Format(Messages::UnknownException, {type})};
    }
}
