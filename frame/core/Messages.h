#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Every text the class library shows, kept together.
namespace Messages {

inline constexpr std::string_view ResourceNotFound = "%s リソースが見つかりません";
inline constexpr std::string_view StreamReadError = "ストリームからの読み取りエラー";
inline constexpr std::string_view StreamWriteError = "読み取り専用のストリームには書き込めません";
inline constexpr std::string_view InvalidBitmap = "ビットマップイメージが不正です";
inline constexpr std::string_view JpegError = "JPEG エラー #%d";
inline constexpr std::string_view OutOfResources = "システムリソースが足りません";
inline constexpr std::string_view OSError = "システムエラー。コード：%d.\n%s";
inline constexpr std::string_view ApplicationErrorCaption = "アプリケーション エラー";
// An exception of a type the class library does not know, named by its type.
inline constexpr std::string_view UnknownException = "%s 型の例外が発生しました";
inline constexpr std::string_view ExceptionAt = "%s がモジュール %s の %p で発生しました。";
inline constexpr std::string_view LayoutError = "%s の %d 行 %d 列: %s";
inline constexpr std::string_view NoDisplay = "cannot open a display (%s): set DISPLAY to a running X server";
inline constexpr std::string_view NoPlatform = "cannot start the display platform \"%s\": %s";
inline constexpr std::string_view ShallowDisplay =
    "cannot draw on this display: it has %d bits per pixel, at least %d are needed";

// When resources run out: the box's text, and the lines that end a start that cannot go on.
inline constexpr std::string_view OutOfMemory = "メモリが足りません";
inline constexpr std::string_view NoThreads = "the toolkit cannot start its threads (%s)";
inline constexpr std::string_view TooLittleMemory =
    "too little address space left for the window: %d MB more are needed (ulimit -v)";
inline constexpr std::string_view TooFewDescriptors =
    "too few file descriptors: %d may be open, at least %d are needed (ulimit -n)";

// Fills %s, %d and %p (eight upper-case hexadecimal digits) from the arguments in order.
struct Arg {
    Arg(std::string_view s) : text(s) {}
    Arg(const char* s) : text(s) {}
    Arg(const std::string& s) : text(s) {}
    Arg(int n) : number(n), isNumber(true) {}
    Arg(std::uintptr_t p) : number(static_cast<long long>(p)), isNumber(true) {}
    std::string_view text;
    long long number = 0;
    bool isNumber = false;
};
std::string Format(std::string_view pattern, std::initializer_list<Arg> args);

} // namespace Messages
