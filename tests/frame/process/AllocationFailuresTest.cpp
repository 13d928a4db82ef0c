// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/process/AllocationFailures.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <string>

namespace {

// Checks that the newest watch answers a failed allocation and that the earlier handler returns
// once both watches have ended. A new_handler is a plain function without captures, so Before
// reaches the test's record through this pointer, which must be set before Before can run.
std::string* calls = nullptr;

void Before()
{
    *calls += "before ";
}

TEST(AllocationFailures, TheLastRegisteredAnswersAndOnceAllHaveEndedInEitherOrderTheOldHandlerIsBack)
{
    std::string called;
    calls = &called;
    const std::new_handler outside = std::set_new_handler(Before);
    for (const bool firstEndsFirst : {true, false}) {
        SCOPED_TRACE(firstEndsFirst ? "first ends first" : "last ends first");
        called.clear();
        std::optional<AllocationFailureWatch> first(std::in_place, [&] { called += "first "; });
        std::optional<AllocationFailureWatch> second(std::in_place, [&] { called += "second "; });
        // Calling the installed handler directly stands in for a failed allocation.
        std::get_new_handler()();
        (firstEndsFirst ? first : second).reset();
        std::get_new_handler()();
        (firstEndsFirst ? second : first).reset();
        std::get_new_handler()();
        EXPECT_EQ(called, firstEndsFirst ? "second second before " : "second first before ");
    }
    // Taken out before the pointer is cleared, as Before writes through it.
    std::set_new_handler(outside);
    calls = nullptr;
}

} // namespace
