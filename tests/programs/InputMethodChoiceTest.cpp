// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// The input-method choice on a program's own window binding: the Unit1.h on
// the include path is Vistrel's or Quillon's.
#include "Unit1.h"
#include "frame/startup/Environment.h"

#include <gtest/gtest.h>

#include <QtGlobal>

namespace {

TEST(ProgramInputMethod, IsLoadedOnlyWhereTheMainWindowTakesTypedText)
{
    qputenv("QT_IM_MODULE", "ibus");
    PrepareEnvironment(TForm1::ClassBinding().Classes().AnyTakesTypedText());
    EXPECT_EQ(qgetenv("QT_IM_MODULE"), TAKES_TYPED_TEXT ? "ibus" : "none");
}

} // namespace
